/*
 * Records from the screen with the real program and checks what reaches its files. ReadStream
 * walks the records of a working file or a saved executable and decodes the frames, while
 * ColorsOfAvi and StrongestFrequency let ffmpeg and sox read an AVI. Both readings reduce the
 * picture to a list of plain colours, which the tests compare with what the stage has shown.
 * AwaitRecorded and AwaitPause watch the working file, so that a test goes on only when its last
 * step has taken effect there.
 */
#include <gtest/gtest.h>

#include <set>

#include "base/File.h"
#include "base/Format.h"
#include "recorder/capture/RecordStream.h"
#include "scv2/SCV2Decoder.h"
#include "tests/support/Stage.h"
#include "tests/support/Wizard.h"

namespace {

using namespace std::chrono_literals;

constexpr CRect STAGE = CRect::At(200, 150, 328, 200);
constexpr COLORREF BLUE = RGB(0, 0, 255);
constexpr COLORREF RED = RGB(255, 0, 0);
constexpr COLORREF GREEN = RGB(0, 255, 0);
constexpr int TONE_HZ = 660;

// Absorbs the losses of colour conversion and compression: each channel goes to 0 up to 127 and to
// 255 above, so (240, 12, 9) counts as RED.
COLORREF NearestPrimary(int red, int green, int blue) {
  return RGB(red > 127 ? 255 : 0, green > 127 ? 255 : 0, blue > 127 ? 255 : 0);
}

// What a working file or a self-playing executable holds.
struct CStreamContents {
  CStreamHeader header;
  std::vector<COLORREF> colors;  // Of the stage's upper half, as they follow each other.
  std::set<std::pair<int, int>> cursorPositions;
  int soundRecords = 0;
  // Set only when the records end exactly at the end of the range and every frame could be
  // decoded.
  bool whole = false;
};

// Also reads a file that is still being written; the result then covers the records so far. A
// missing payload or a malformed header or cursor word throws from value().
CStreamContents ReadStream(const std::string& path, uint64_t begin = 0, uint64_t end = UINT64_MAX) {
  CStreamContents contents;
  CFile file(path, "rb");
  CRecordReader reader(file, begin, end);
  CSCV2Decoder decoder;
  CQxImage frame;
  while (const std::optional<CStreamRecord> record = reader.Next()) {
    const Bytes payload = reader.Payload(*record).value();
    if (record->Kind() == RECORD_HEADER) contents.header = ReadStreamHeader(payload).value();
    if (record->Kind() == RECORD_AUDIO) ++contents.soundRecords;
    if (record->Kind() == RECORD_CURSOR) {
      const CPoint position = CCursorState::FromWord(ReadCursorWord(payload).value()).position;
      contents.cursorPositions.emplace(position.x, position.y);
    }
    if (record->IsFrame()) {
      // Returns with `whole` still false.
      if (!decoder.Decode(payload, frame)) return contents;
      // The top left pixel belongs to the stage's upper half, which has no noise.
      const CPixel pixel = frame.Row(0)[0];
      const COLORREF color = NearestPrimary(pixel.red, pixel.green, pixel.blue);
      // Only changes are kept: frames in blue, blue, green give {BLUE, GREEN}.
      if (contents.colors.empty() || contents.colors.back() != color) contents.colors.push_back(color);
    }
  }
  contents.whole = reader.Position() == reader.End();
  return contents;
}

std::vector<COLORREF> ColorsOfAvi(const std::string& path) {
  // Cuts 2 by 2 pixels at (8, 8) out of each frame and scales them to a single one, so that a
  // frame yields three bytes on the output.
  const std::string pixels = RunOnHost("ffmpeg -v quiet -i " + HostPath(path) +
                                       " -vf crop=2:2:8:8,scale=1:1 -f rawvideo -pix_fmt rgb24 -")
                                 .output;
  std::vector<COLORREF> colors;
  // An incomplete last pixel is left out: of 7 bytes, the loop reads those from 0 and from 3, and
  // stops at 6.
  for (size_t i = 0; i + 2 < pixels.size(); i += 3) {
    const auto channel = [&](size_t offset) { return static_cast<uint8_t>(pixels[i + offset]); };
    colors.push_back(NearestPrimary(channel(0), channel(1), channel(2)));
  }
  colors.erase(std::unique(colors.begin(), colors.end()), colors.end());
  return colors;
}

double StrongestFrequency(const std::string& path) {
  // sox prints lines of frequency and amplitude. Sorting them by the second column puts the
  // strongest last, and atof reads the frequency at its start; without such a line the result is
  // 0.
  return std::atof(RunOnHost("ffmpeg -v quiet -i " + HostPath(path) +
                             " -f wav - | sox -t wav - -n stat -freq 2>&1" +
                             " | grep '^[0-9]' | sort -gk2 | tail -1")
                       .output.c_str());
}

// A paused recording is the only one that writes nothing, although the stage keeps changing.
void AwaitPause(const CWizard& wizard) {
  Await("the recording to pause", [&] {
    const auto size = [&] { return CFile(wizard.WorkingFile(), "rb").Size(); };
    const uint64_t before = size();
    // Any change of size within two seconds means that the recording still runs, and Await tries
    // again.
    return !WaitUntil([&] { return size() != before; }, 2s);
  });
}

// Members are destroyed in reverse order: the wizard first, then the stage, and the folder with
// their files last.
class Recording : public testing::Test {
 protected:
  void AwaitRecorded(COLORREF color) {
    Await("the colour to be recorded", [&] {
      const std::vector<COLORREF> colors = ReadStream(wizard.WorkingFile()).colors;
      return !colors.empty() && colors.back() == color;
    });
  }

  // Blue, then red during a pause, then green.
  void RecordWithAPause() {
    wizard.StartRecording();
    MoveMouse({STAGE.left + 100, STAGE.top + 50});
    Await("the mouse to be recorded", [&] {
      // Positions in the stream count from the corner of the recorded area: the screen's (300,
      // 200) less the stage's (200, 150) is (100, 50).
      return ReadStream(wizard.WorkingFile()).cursorPositions.contains({100, 50});
    });
    // Blue must be in the file before the pause, or the expected list would lack its first colour.
    AwaitRecorded(BLUE);
    PressKeys({VK_F9});
    AwaitPause(wizard);
    stage.SetColor(RED);
    CWizard::RecordFor(1s);
    // Green comes before F9, since a frame taken right after the pause would otherwise still be
    // red.
    stage.SetColor(GREEN);
    PressKeys({VK_F9});
    AwaitRecorded(GREEN);
    CWizard::RecordFor(1s);
  }

  CTempFolder temp;
  CStage stage{STAGE, BLUE};
  CWizard wizard{temp};
};

TEST_F(Recording, BothKindsOfOutputHoldTheWindowAndTheSoundWithoutThePause) {
  // The tone runs in the background, because RunOnHost waits for its command. 600 seconds outlast
  // the recording.
  RunOnHost(Format("(sox -n -r 44100 -t wav - synth 600 sine %d vol 0.5 | paplay -d microphone) &", TONE_HZ));
  Press(wizard.Page(IDW_PAGE_CAPTURE), IDC_INCLUDE_AUDIO);
  Press(wizard.Page(IDW_PAGE_CAPTURE), IDC_FPS_4);
  wizard.PickWindow(stage.Window());
  RecordWithAPause();
  wizard.StopRecording(IDC_AFTER_SAVE_NOW);

  const std::string exe = temp.Path("movie.exe");
  Type(wizard.Page(IDW_PAGE_SAVE), IDC_TITLE, "A first movie");
  wizard.SaveMovie(exe);
  const Bytes stub = BytesOfFile(ProductPath("Player.exe"));
  const Bytes saved = BytesOfFile(exe);
  ASSERT_GT(saved.size(), stub.size() + 4);
  EXPECT_TRUE(std::equal(stub.begin(), stub.end(), saved.begin()));
  // The executable is the player, then the stream, then four bytes with the player's length. The
  // stream therefore lies between stub.size() and saved.size() - 4.
  EXPECT_EQ(CByteReader(ByteSpan(saved).last(4)).U32(), stub.size());
  const CStreamContents movie = ReadStream(exe, stub.size(), saved.size() - 4);
  EXPECT_TRUE(movie.whole);
  EXPECT_EQ(movie.header.title, "A first movie");
  EXPECT_EQ(movie.header.width, 328u);
  EXPECT_EQ(movie.header.height, 200u);
  // Red was shown only during the pause, so its absence proves that the pause was left out.
  EXPECT_EQ(movie.colors, (std::vector{BLUE, GREEN}));
  EXPECT_TRUE(movie.cursorPositions.contains({100, 50}));
  EXPECT_GT(movie.soundRecords, 0);
  EXPECT_TRUE(CFile(exe + ".svp", "rb").IsOpen());
  // The saved movie is started by the program, in a window that bears its title.
  Await("the movie to play", [] { return CWindow(FindWindowA(nullptr, "A first movie")).IsVisible(); });

  const std::string avi = temp.Path("movie.avi");
  wizard.SaveMovie(avi);
  EXPECT_EQ(
      RunOnHost("ffprobe -v error -of csv=p=0 -show_entries stream=width,height,sample_rate " + HostPath(avi))
          .output,
      "328,200\n8000\n");  // The movie's own size, not that of its whole blocks.
  EXPECT_EQ(ColorsOfAvi(avi), (std::vector{BLUE, GREEN}));
  EXPECT_NEAR(StrongestFrequency(avi), TONE_HZ, 10);

  // Declining the question has to leave the program running, or the Close that follows would fail.
  Press(wizard.Page(IDW_PAGE_SAVE), IDCANCEL);
  wizard.Answer("Exit the program, are you sure?", IDNO);
  EXPECT_EQ(wizard.Close(), 0u);
  EXPECT_FALSE(CFile(temp.Path("tembrioauto.svp"), "rb").IsOpen());
}

TEST_F(Recording, TheTrayIconStopsADraggedAreaAndExitAsksNothing) {
  const CWindow page = wizard.Page(IDW_PAGE_CAPTURE);
  const CRect client = page.ClientRect();
  // A point inside the page, given as a share of its size, so that the drag fits whatever the page
  // measures.
  const CPoint from = page.ToScreen({client.right / 20, client.bottom / 5});
  const std::string before = page.Item(IDC_INFO).Text();
  DragMouse(from, {from.x + client.right / 4, from.y + client.bottom / 4});
  CSize area;
  Await("the dragged area", [&] {
    // The starred fields skip the first size in the text, so two values are assigned: "1024x768,
    // Sel. 256x192" gives 256 and 192. The bounds keep out a tiny area and the whole screen.
    return std::sscanf(page.Item(IDC_INFO).Text().c_str(), "%*dx%*d, Sel. %dx%d", &area.cx, &area.cy) == 2 &&
           area.cx > 64 && area.cx < GetSystemMetrics(SM_CXSCREEN);
  });
  PressKeys({VK_F9});  // Means nothing before the recording.
  wizard.StartRecording();

  Await("the tray icon to stop the recording", [&] {
    const CWindow tray = FindWindowA(nullptr, "Wine System Tray");
    if (tray.IsVisible())
      ClickMouse(tray.ToScreen({tray.ClientRect().bottom / 2, tray.ClientRect().bottom / 2}));
    return WaitUntil([&] { return wizard.Frame().IsVisible(); }, 2s);
  });
  Press(wizard.AwaitDialog(CWizard::AFTER_RECORD_TITLE), IDC_AFTER_EXIT);
  EXPECT_EQ(wizard.AwaitExit(), 0u);

  const CStreamContents recorded = ReadStream(wizard.WorkingFile());
  EXPECT_TRUE(recorded.whole);
  EXPECT_EQ(recorded.header.width, static_cast<uint32_t>(area.cx));
  EXPECT_EQ(recorded.header.height, static_cast<uint32_t>(area.cy));
  EXPECT_EQ(recorded.soundRecords, 0);
  EXPECT_FALSE(CFile(temp.Path("tembrioauto.svp"), "rb").IsOpen());
  EXPECT_FALSE(CFile(temp.Path("tembrioauto.rec"), "rb").IsOpen()) << "The recording would be offered again";
}

TEST_F(Recording, SurvivesTheWindowThatASecondCopyBringsUp) {
  wizard.PickWindow(stage.Window());
  wizard.StartRecording();
  // The second copy shares the folder with the first and must end by itself, with the recording
  // still going on.
  EXPECT_EQ(CWizard(temp).AwaitExit(), 0u);
  const uint64_t recorded = CFile(wizard.WorkingFile(), "rb").Size();
  // Neither the button nor the command may do anything during a recording. A new start would cut
  // the file short, and a file dialog would disable the main window.
  Press(wizard.Page(IDW_PAGE_CAPTURE), IDOK);
  wizard.Command(ID_FILE_LOAD_PROJECT);
  EXPECT_TRUE(wizard.Frame().IsEnabled());
  EXPECT_GE(CFile(wizard.WorkingFile(), "rb").Size(), recorded);

  wizard.Frame().Post(WM_CLOSE);
  wizard.Answer("Exit the program, are you sure?", IDYES);
  EXPECT_EQ(wizard.AwaitExit(), 0u);
  EXPECT_TRUE(ReadStream(wizard.WorkingFile()).whole);
}

TEST_F(Recording, IsRecoveredAfterACrashAndCannotBeClosedWhileItIsSaved) {
  const std::string autoSave = temp.Path("tembrioauto.svp");
  wizard.RecordAndEdit(stage.Window(), 1s);
  Await("the auto-save", [&] { return CFile(autoSave, "rb").IsOpen(); });
  wizard.Kill();
  // Without the working file, the recording can come back only from the auto-save.
  ASSERT_TRUE(DeleteFileA(wizard.WorkingFile().c_str()));

  // A recovery that cannot write the working file keeps the auto-save where later ones leave it alone.
  ASSERT_TRUE(CreateDirectoryA(wizard.WorkingFile().c_str(), nullptr));
  CWizard hindered(temp);
  hindered.Answer("recover it?", IDYES);
  hindered.Answer("Can not write file");
  hindered.Answer("It is kept as");
  EXPECT_EQ(hindered.Close(), 0u);
  const std::string kept = temp.Path("tembrioauto 1.svp");
  ASSERT_TRUE(CFile(kept, "rb").IsOpen());
  ASSERT_TRUE(RemoveDirectoryA(wizard.WorkingFile().c_str()));

  CWizard restarted(temp);
  restarted.LoadProject(kept);
  Press(restarted.Page(IDW_PAGE_EDIT), IDC_FRAME_OPTIMIZE);
  Await("the thumbnails", [&] { return CWizard::ShowsThumbnail(restarted.Page(IDW_PAGE_OPTIMIZE), 0); });
  Press(restarted.Page(IDW_PAGE_OPTIMIZE), IDC_NEXT);
  Press(restarted.Page(IDW_PAGE_EDIT), IDOK);

  // The codec dialog holds the save open for as long as the test likes.
  const std::string avi = temp.Path("movie.avi");
  const CWindow codecDialog = restarted.BeginAvi(avi);
  // Not waited for, as the frame may handle it only after the dialog. None of these requests may
  // close the program or open a window.
  SendNotifyMessageA(restarted.Frame(), WM_CLOSE, 0, 0);
  for (const int id : {ID_APP_EXIT, ID_FILE_SAVE_PROJECT, ID_FILE_LOAD_PROJECT, ID_APP_ABOUT})
    restarted.Command(id);
  // The main window and the codec dialog.
  EXPECT_EQ(restarted.Windows().size(), 2u);
  Press(codecDialog, IDOK);
  restarted.AwaitSaved();

  // The stage stayed blue, so the recovered recording must show nothing else.
  EXPECT_EQ(ColorsOfAvi(avi), std::vector{BLUE});
  EXPECT_EQ(restarted.Close(), 0u);
  EXPECT_FALSE(CFile(autoSave, "rb").IsOpen());
}

}  // namespace
