/*
 * Drives the real program's Edit page for the tests and reads back the projects and movies it
 * saves. Tests give points in frame pixels, which OnScreen turns into screen points for the mouse
 * and for reading colours. The program repaints in its own time, so the steps wait for a visible
 * result before going on. OpenProject must come first, as it sets the wizard and the page. Open,
 * Cut and Seek share the duration, which has to match the movie in the program or Seek clicks in
 * the wrong place.
 */
#include "tests/editor/Editing.h"

#include "framework/DC.h"
#include "imaging/ImageHelpers.h"
#include "recorder/edit/PreviewGeometry.h"
#include "recorder/edit/ProjectFile.h"
#include "recorder/edit/Timeline.h"

namespace {

constexpr int COUNTER_CELL = 16;
constexpr uint32_t FRAME_INTERVAL = CRecordingPlan().frameInterval;
constexpr uint32_t STUB_SIZE_BYTES = 4;

}  // namespace

CSavedMovie::CSavedMovie(const std::string& path) {
  CFile file(path, "rb");
  // A saved movie is the player program, then the records, then 4 closing bytes. The size of the
  // installed Player.exe therefore tells where the records begin.
  CRecordReader reader(file, CFile(ProductPath("Player.exe"), "rb").Size(), file.Size() - STUB_SIZE_BYTES);
  CSCV2Decoder decoder;
  CQxImage frame;
  while (const std::optional<CStreamRecord> record = reader.Next()) {
    const Bytes payload = reader.Payload(*record).value();
    // After the loop this is the time of the last record, of whatever kind.
    duration = record->Time();
    if (record->IsFrame()) {
      const auto picture = std::make_shared<CQxImage>();
      // The decoder writes into the same frame each time, so the map needs a copy of its own for
      // every picture.
      EXPECT_TRUE(decoder.Decode(payload, frame) && picture->DuplicateFrom(&frame));
      pictures[duration] = picture;
    } else if (record->Kind() == RECORD_ZOOM) {
      zooms[duration] = ReadZoom(payload).value().area;
    } else if (record->Kind() == RECORD_AUDIO) {
      sound.insert(sound.end(), payload.begin(), payload.end());
    } else if (record->Kind() == RECORD_HEADER) {
      const bool isSlow = ReadStreamHeader(payload).value().audioCode == AUDIO_CODE_GSM_8000;
      soundFormat = {.gsm = true, .sampleRate = isSlow ? SAMPLE_RATE_8000 : SAMPLE_RATE_11025};
    }
  }
}

void Editing::Open(CRecordingPlan plan) {
  plan.size = FRAME;
  duration = plan.duration;
  const CTestMovie test(plan);
  ASSERT_TRUE(WriteProject(temp.Path("start.svp"), test.project, test.movie));
  OpenProject(temp.Path("start.svp"));
}

void Editing::OpenProject(const std::string& path) {
  // The old program is closed before another one starts on the same folder.
  if (wizard) wizard->Close();
  wizard.emplace(temp);
  wizard->LoadProject(path);
  page = wizard->Page(IDW_PAGE_EDIT);
  AwaitFrame(0);
}

CPoint Editing::OnScreen(CPoint point) const {
  const CRect client = page.ClientRect();
  // Repeats the page's own layout, with the space it leaves for the controls on the right and
  // below. If that layout changes, this must follow, or clicks and colours miss the preview.
  const CRect area{Scale(10), Scale(10), client.right - Scale(180), client.bottom - Scale(170)};
  const CPoint shown = CPreviewGeometry(FitRect(area, FRAME).Deflated(1, 1), FRAME).FrameToClient(point);
  return page.ToScreen({shown.x + 1, shown.y + 1});  // Inside the pixel, whichever way it was rounded.
}

int Editing::ShownLevel(CPoint point) const {
  const CPoint at = OnScreen(point);
  // Reads the screen itself, so it sees what is really painted, including a window that covers the
  // page.
  return GetGValue(GetPixel(CClientDC(nullptr), at.x, at.y));
}

void Editing::AwaitFrame(int frameNumber) const {
  Await("frame " + std::to_string(frameNumber), [&] {
    const CPoint ground{FRAME.cx - COUNTER_CELL, COUNTER_CELL / 2};
    // Frame 0 has no white cell, so a blank or covered preview could pass for it. This point right
    // of the counter must show the ground first.
    if (ShownLevel(ground) != GROUND_LEVEL) return false;
    for (int bit = 0; bit < COUNTER_AREA.Width() / COUNTER_CELL; ++bit) {
      const CRect cell = CRect::At(bit * COUNTER_CELL, 0, COUNTER_CELL, COUNTER_CELL);
      // The leftmost cell is the lowest bit: frame 18, binary 10010, has cells 1 and 4 white.
      if (ShowsWhite(CenterOf(cell)) != (frameNumber >> bit & 1)) return false;
    }
    return true;
  });
}

// Aims a little late: a seek ends on the last entry at or before its time.
void Editing::Seek(uint32_t time, int frameNumber) {
  const auto [width, height] = page.LayoutSize();
  const CRect bar = Scale(CRect{160, height - 129, width - 274, height - 116});
  // Rounding to a column can lose a little time. Aiming at 100 could end just before it, on frame
  // 3, while 104 is still well inside frame 4.
  ClickMouse(page.ToScreen({CTimeline(bar, duration).ColumnOf(time + 4), CenterOf(bar).y}));
  AwaitFrame(frameNumber);
}

void Editing::Drag(CPoint from, CPoint to) const {
  // The page holds the mouse capture during a drag. Waiting for it keeps the release from coming
  // before the page has taken the press.
  const auto holdsMouse = [&] {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    return GetGUIThreadInfo(GetWindowThreadProcessId(page, nullptr), &info) && info.hwndCapture == page;
  };
  PressMouse(OnScreen(from));
  Await("the drag to begin", holdsMouse);
  ReleaseMouse(OnScreen(to));
  Await("the drag to end", [&] { return !holdsMouse(); });
}

CWindow Editing::Add(int buttonId, int paneId) const {
  Press(page, buttonId);
  return AwaitControl(page, paneId);
}

void Editing::ClosePane(CWindow pane, int buttonId) const {
  Press(pane, buttonId);
  Await("the pane to close", [&] { return !pane.IsVisible(); });
  // A sent message returns only when the page's thread has handled it, so the work that hid the
  // pane is finished by then.
  page.Send(WM_NULL);
}

// For a part of the movie that no edit has moved.
void Editing::Cut(uint32_t start, uint32_t end) {
  // Takes the frame number from the time alone, for example 500 / 25 = 20, which holds only where
  // nothing before has been cut or inserted.
  Seek(start, start / FRAME_INTERVAL);
  Press(page, IDC_SET_START);
  Seek(end, end / FRAME_INTERVAL);
  Press(page, IDC_SET_END);
  Press(page, IDC_CUT_CLIP);
  wizard->Answer("Proceed?", IDYES);
  AwaitFrame(0);
  // Keeps later seeks in step with the shorter movie. An undo of the cut does not restore this;
  // the test has to.
  duration -= end - start;
}

ObjectList Editing::SavedObjects() {
  const CTempFolder folder;
  wizard->SaveProject(folder.Path("saved.svp"));
  // Waits until the program answers messages again, so that the file is not read while the save is
  // still being handled.
  wizard->Frame().Send(WM_NULL);
  CProjectState project;
  CQovPlayer movie(project);
  EXPECT_EQ(ReadProject(folder.Path("saved.svp"), folder.Path("stream"), project, movie).status,
            PROJECT_LOADED);
  return project.objects;
}

CSavedMovie Editing::Export() {
  Press(page, IDOK);
  wizard->SaveMovie(temp.Path("movie.exe"));
  return CSavedMovie(temp.Path("movie.exe"));
}
