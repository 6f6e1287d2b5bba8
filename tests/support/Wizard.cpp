/*
 * Drives the recorder through its windows as a user would, and waits for a visible effect where a
 * step takes time. The calls follow the order of the wizard: PickWindow and StartRecording need
 * the Record page, StopRecording answers the dialog that comes after it, and the save steps need
 * the Save page. Frame looks the main window up once and keeps it for later calls. A WM_NULL that
 * is sent, not posted, returns only when the program's thread handles messages again.
 */
#include "tests/support/Wizard.h"

#include <thread>

#include "base/File.h"

namespace {

// An earlier request to stop is ignored.
constexpr uint64_t FIRST_BLOCK_BYTES = 10000;

bool CoversScreen(CWindow window) { return window.WindowRect() == CWindow(GetDesktopWindow()).WindowRect(); }

// The picker draws a green frame just inside what has been chosen.
bool ShowsPickedFrame(CWindow picker, const CRect& area) {
  // The picker answers after it has finished the message in hand, so the pixel is not read in the
  // middle of its work.
  picker.Send(WM_NULL);
  const HDC screen = GetDC(nullptr);
  // The left edge at half the height lies on the frame, well away from the corners.
  const COLORREF color = GetPixel(screen, area.left, CenterOf(area).y);
  ReleaseDC(nullptr, screen);
  return color == RGB(0, 0xC0, 0);
}

}  // namespace

bool CWizard::ShowsThumbnail(CWindow optimizePage, int cell) {
  constexpr int CELL_WIDTH = 90;  // Layout units.
  constexpr int PICTURE_HEIGHT = 80;
  constexpr COLORREF BLANK = RGB(0xC8, 0xC8, 0xC8);
  const CWindow strip = optimizePage.Item(IDW_FRAME_LIST);
  strip.Send(WM_NULL);
  // The middle of the cell's picture: cell 1 gives 1 * 90 + 45 = 135 across and 40 down, in layout
  // units, before Scale.
  const CPoint middle = strip.ToScreen(Scale(CPoint{cell * CELL_WIDTH + CELL_WIDTH / 2, PICTURE_HEIGHT / 2}));
  const HDC screen = GetDC(nullptr);
  const COLORREF color = GetPixel(screen, middle.x, middle.y);
  ReleaseDC(nullptr, screen);
  return color != BLANK && color != RGB(255, 255, 255);
}

CWindow CWizard::Frame() {
  if (!m_frame)
    m_frame = AwaitWindow("the main window", [](CWindow window) { return window.Item(IDW_CHILD_VIEW); });
  return m_frame;
}

CWindow CWizard::Page(int id) {
  const CWindow page = Frame().Item(IDW_CHILD_VIEW).Item(id);
  // The predicate ignores the window it is offered and asks only about the page.
  AwaitWindow("page " + std::to_string(id), [&](CWindow) { return page.IsVisible(); });
  return page;
}

void CWizard::Command(int id) {
  // A command may open a modal dialog, and a plain send would not return until that closes. The
  // WM_NULL behind it is answered once the command is done or its dialog pumps messages.
  SendNotifyMessageA(Frame(), WM_COMMAND, id, 0);
  Frame().Send(WM_NULL);
}

void CWizard::PickWindow(CWindow window) {
  const CRect area = window.WindowRect();
  Press(Page(IDW_PAGE_CAPTURE), IDC_SELECT_AREA);
  const CWindow picker = AwaitWindow("the picker", CoversScreen);
  // Posted like the Enter below, which would overtake a real click and leave it to the Record page.
  Await("the picker to take the window", [&] {
    MoveMouse(CenterOf(area));
    for (const UINT message : {WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP}) picker.Post(message);
    return ShowsPickedFrame(picker, area);
  });
  Screenshot("picker");
  picker.Post(WM_KEYDOWN, VK_RETURN);
  AwaitClosed(picker);
}

void CWizard::StartRecording() {
  // The size of an older file would satisfy the wait for the first block at once.
  DeleteFileA(m_workingFile.c_str());
  Press(Page(IDW_PAGE_CAPTURE), IDOK);
  const CWindow countdown = AwaitDialog("Are you ready?");
  Screenshot("countdown");
  AwaitClosed(countdown);
  Await("the first block of the recording",
        [&] { return CFile(m_workingFile, "rb").Size() >= FIRST_BLOCK_BYTES; });
}

void CWizard::RecordFor(std::chrono::milliseconds length) { std::this_thread::sleep_for(length); }

void CWizard::StopRecording(int buttonId) {
  // A press that comes too early has no effect, so F10 is pressed again whenever the main window
  // has not appeared within two seconds.
  Await("F10 to stop the recording", [&] {
    PressKeys({VK_F10});
    return WaitUntil([&] { return Frame().IsVisible(); }, std::chrono::seconds(2));
  });
  const CWindow dialog = AwaitDialog(AFTER_RECORD_TITLE);
  Screenshot("after-record");
  Press(dialog, buttonId);
  AwaitClosed(dialog);
}

CWindow CWizard::RecordAndEdit(CWindow window, std::chrono::milliseconds length) {
  PickWindow(window);
  StartRecording();
  RecordFor(length);
  StopRecording();
  const CWindow page = Page(IDW_PAGE_EDIT);
  AwaitControl(page, IDC_PLAY_PAUSE);
  return page;
}

void CWizard::LoadProject(const std::string& path) {
  Command(ID_FILE_LOAD_PROJECT);
  ChooseFile(path);
  Frame().Send(WM_NULL);
}

void CWizard::SaveProject(const std::string& path) {
  Command(ID_FILE_SAVE_PROJECT);
  ChooseFile(path);
  Await("the project file", [&] { return CFile(path, "rb").IsOpen(); });
}

void CWizard::BeginSave(int kindId, const std::string& path) {
  const CWindow page = Page(IDW_PAGE_SAVE);
  Press(page, kindId);
  Type(page, IDC_PATH, path);
  Press(page, IDC_SAVE_NOW);
}

CWindow CWizard::BeginAvi(const std::string& path) {
  BeginSave(IDC_KIND_AVI, path);
  return AwaitWindow("the codec dialog", [](CWindow window) { return window.Item(IDOK); });
}

void CWizard::AwaitSaved() {
  const CWindow button = Page(IDW_PAGE_SAVE).Item(IDC_SAVE_NOW);
  // The button is disabled during a save, so its being enabled again marks the end. Call this only
  // after a save has begun.
  AwaitWindow("the end of the save", [&](CWindow) { return button.IsEnabled(); });
  Frame().Send(WM_NULL);
}

void CWizard::SaveMovie(const std::string& path) {
  if (path.ends_with(".avi")) {
    Press(BeginAvi(path), IDOK);
  } else {
    BeginExe(path);
  }
  AwaitSaved();
}

DWORD CWizard::Close() {
  // The question is expected only away from the Record page. It must be decided before WM_CLOSE is
  // posted, since the window may be gone afterwards.
  const bool asks = !Frame().Item(IDW_CHILD_VIEW).Item(IDW_PAGE_CAPTURE).IsVisible();
  Frame().Post(WM_CLOSE);
  if (asks) Answer("Exit the program, are you sure?", IDYES);
  return AwaitExit();
}
