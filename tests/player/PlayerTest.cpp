#include <windows.h>

#include <commctrl.h>
#include <gmock/gmock.h>

#include "framework/Handles.h"
#include "imaging/ImageDrawing.h"
#include "player/Resource.h"
#include "recorder/export/ExeWriter.h"
#include "tests/capture/Tone.h"
#include "tests/export/TestMovie.h"
#include "tests/support/Driver.h"

namespace {

constexpr char TITLE[] = "A short tour";
constexpr char DESCRIPTION[] = "Every kind of edit & sound,\r\nin thirteen seconds.";
constexpr CSize MOVIE_SIZE{316, 236};

// A saved movie, alone in its folder.
class Player : public testing::Test {
 protected:
  void Save(const CTestMovie& movie, bool maximized = false) {
    const CExeOptions options{TITLE, DESCRIPTION, maximized, QUALITY_BEST};
    ASSERT_TRUE(SaveExe(m_path, ProductPath(PLAYER_STUB_NAME), movie.Source(), options, [](int) {}));
  }

  // The window is found by its title, which is the movie's own, so by default this also checks
  // that the title was read from the file.
  void Run(const char* title = TITLE) {
    m_program.emplace(m_path, m_folder.Path(), SW_HIDE);
    m_window = m_program->AwaitDialog(title);
  }

  void AwaitText(int id, const std::string& text) const {
    Await(text, [&] { return m_window.Item(id).Text() == text; });
  }

  // As a drag of the thumb does.
  void Seek(uint32_t time) const {
    // Setting the position by message doesn't tell the parent window, so the notifications of a
    // drag are sent by hand: the thumb moves, then it is let go.
    m_window.Item(IDC_POSITION).Send(TBM_SETPOS, TRUE, time);
    for (const WPARAM action : {TB_THUMBTRACK, TB_ENDTRACK}) m_window.Send(WM_HSCROLL, action);
  }

  // The window is wider than this movie, which therefore shows at its own size in the middle.
  void AwaitPicture(const std::string& what, const std::function<bool(const CQxImage&)>& shows) const {
    Await(what, [&] {
      // With a client area 500 wide the picture starts (500 - 316) / 2 = 92 pixels in, at the very
      // top.
      const CPoint origin = m_window.ToScreen({(m_window.ClientRect().right - MOVIE_SIZE.cx) / 2, 0});
      CQxImage screen;
      CQxImage picture;
      // Captured anew at each try, since the player may still be drawing. The movie's part is then
      // cut out row by row, so that the checks can use the movie's own coordinates.
      CaptureDesktop(screen);
      picture.Create(MOVIE_SIZE.cx, MOVIE_SIZE.cy);
      for (int y = 0; y < MOVIE_SIZE.cy; ++y)
        std::copy_n(screen.Row(origin.y + y) + origin.x, MOVIE_SIZE.cx, picture.Row(y));
      return shows(picture);
    });
  }

  // The folder comes first because m_path is made from it. It is also destroyed last, after
  // m_program, whose file lies in it.
  CTempFolder m_folder;
  const std::string m_path = m_folder.Path("my movie.exe");
  std::optional<CProgram> m_program;
  CWindow m_window;
};

TEST_F(Player, PlaysTheSoundToTheEndAndSeeksToEveryEdit) {
  Save(CEditedMovie());
  // Has to exist before the player starts, or the beginning of the sound would be missed.
  const CSpeakers speakers;
  Run();
  // The ampersand must arrive as it is, and the line break comes back as a single \n.
  EXPECT_EQ(m_window.Item(IDC_DESCRIPTION).Text(), "Every kind of edit & sound,\nin thirteen seconds.");
  AwaitText(IDC_TIME, "00:13 / 00:13");
  // The button says "Play" again only when playing is over, so the sound read below is complete.
  AwaitText(IDC_PLAY, "Play");

  // What each quarter of a second holds, without repeats: the recorded tone, the delay, the narration.
  std::string course;
  const Bytes sound = speakers.Heard();
  constexpr size_t QUARTER = 5600;
  // What is left at the end and is shorter than a quarter is not looked at.
  for (size_t at = 0; at + QUARTER <= sound.size(); at += QUARTER) {
    const CTone tone = ToneIn(ByteSpan(sound).subspan(at, QUARTER));
    if (tone.seconds == 0) course += '-';
    // Nearly the whole quarter must hold the tone. A quarter where a tone begins or ends adds no
    // letter at all, neither a dash nor a tone's, which is why the pattern below allows gaps.
    if (tone.seconds > 0.24 && std::abs(tone.hertz - RECORDED_TONE) < 20) course += 'r';
    if (tone.seconds > 0.24 && std::abs(tone.hertz - NARRATED_TONE) < 40) course += 'n';
  }
  // Four letters are a second: at least one second of the recorded tone, one and a half of
  // silence, the recorded tone again, and a second of narration.
  EXPECT_THAT(course, testing::ContainsRegex("rrrr.*------.*rrrr.*nnnn"));

  const auto isWhite = [](const CQxImage& picture, const CRect& area) {
    return LevelOf(picture, area) > 235;
  };
  Seek(CLICK_SPAN.start + 10);
  AwaitPicture("the first second", [](const CQxImage& p) { return FrameNumberOf(p) == 3 && ShowsSecret(p); });
  Screenshot("player");
  Seek(350);
  AwaitPicture("the picture and the mosaic", [&](const CQxImage& p) {
    return FrameNumberOf(p) == 18 && isWhite(p, CEditedMovie::IMAGE_AREA) && !ShowsSecret(p);
  });
  Seek(600);
  AwaitPicture("the callout", [](const CQxImage& p) {
    return FrameNumberOf(p) == 23 && LevelOf(p, CEditedMovie::CALLOUT_AREA) < 20;
  });
  Seek(900);
  // The white image fills the zoomed picture, apart from a margin of 20 pixels that is left out.
  AwaitPicture("the zoom", [&](const CQxImage& p) { return isWhite(p, p.Bounds().Deflated(20, 20)); });

  // A click on the bar goes straight there, and playing goes on from it.
  const CRect bar = m_window.Item(IDC_POSITION).WindowRect();
  ClickMouse({bar.left + bar.Width() / 4, CenterOf(bar).y});
  // Accepts 241 to 359, which leaves room for the bar's own margins beside the track.
  Await("a jump", [&] { return std::abs(m_window.Item(IDC_POSITION).Send(TBM_GETPOS) - 300) < 60; });
  Press(m_window, IDC_PLAY);
  AwaitText(IDC_PLAY, "Pause");
  // 400 lies beyond every position accepted for the jump, so only playing can have brought the
  // thumb there.
  Await("playing", [&] { return m_window.Item(IDC_POSITION).Send(TBM_GETPOS) > 400; });
  EXPECT_EQ(m_window.Item(IDC_NOTICE).Text(), "");
  m_window.Post(WM_CLOSE);
  EXPECT_EQ(m_program->AwaitExit(), 0u);
}

TEST_F(Player, GoesOnPlayingAfterATurnOfTheWheel) {
  Save(CTestMovie({.duration = 3005}));
  Run();
  AwaitText(IDC_PLAY, "Pause");
  // A turn of the wheel sends this without the TB_ENDTRACK that ends a drag, so the player must
  // not wait for one before it goes on.
  m_window.Send(WM_HSCROLL, TB_THUMBPOSITION);
  const LRESULT position = m_window.Item(IDC_POSITION).Send(TBM_GETPOS);
  Await("playing", [&] { return m_window.Item(IDC_POSITION).Send(TBM_GETPOS) > position; });
}

TEST_F(Player, FindsItsMovieUnderANameFromAnotherCodePage) {
  Save(CTestMovie({.duration = 105}));
  const std::wstring path(m_path.begin(), m_path.end());
  // Two Chinese characters and a Cyrillic letter, which the Western code page can't express. The
  // file can then be reached only through the wide functions, so Run, which takes a narrow path,
  // is of no use here.
  const std::wstring foreignPath = path + L"\u6620\u753B\u0416.exe";
  ASSERT_TRUE(MoveFileW(path.c_str(), foreignPath.c_str()));
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION started;
  ASSERT_TRUE(CreateProcessW(foreignPath.c_str(), nullptr, nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                             &startup, &started));
  const CKernelHandle process(started.hProcess);
  const CKernelHandle thread(started.hThread);
  // The title comes from the movie, so a window that bears it shows that the program could open
  // its own file.
  EXPECT_TRUE(WaitUntil([] { return FindWindowA(nullptr, TITLE) != nullptr; }));
  TerminateProcess(process.get(), 0);
  // A running program's file can't be deleted, so the process must be gone before DeleteFileW.
  WaitForSingleObject(process.get(), INFINITE);
  DeleteFileW(foreignPath.c_str());
}

TEST_F(Player, SaysWhenThereIsNoMovie) {
  const Bytes stub = BytesOfFile(ProductPath(PLAYER_STUB_NAME));
  WriteBytesToFile(m_path, stub);
  // Without a movie there is no title to show, and the window has the player's own name.
  Run("Rekalo Player");
  AwaitText(IDC_NOTICE, "There is no movie in this file.");
  EXPECT_FALSE(m_window.Item(IDC_PLAY).IsEnabled());
  Screenshot("player-empty");
}

TEST_F(Player, PlaysWhatIsIntactOfADamagedMovie) {
  Save(CTestMovie({.duration = 305, .hasSound = true}));
  const Bytes whole = BytesOfFile(m_path);
  // The cut takes the end of the movie, so the time below stops at two seconds instead of three,
  // but the title is still found.
  WriteBytesToFile(m_path, ByteSpan(whole).first(whole.size() - 1000));
  Run();
  AwaitText(IDC_NOTICE, "This movie is damaged. Only what is intact is played.");
  AwaitText(IDC_TIME, "00:02 / 00:02");
  Screenshot("player-damaged");
}

TEST_F(Player, PlaysMaximizedWithoutASoundDevice) {
  // There are no speakers in this test although the movie has sound. The time must reach the end
  // all the same.
  Save(CTestMovie({.duration = 205, .hasSound = true, .hasCursor = true}), true);
  Run();
  AwaitText(IDC_TIME, "00:02 / 00:02");
  Await("a maximized window", [&] { return IsZoomed(m_window); });
  Screenshot("player-maximized");
}

}  // namespace
