// One short recording through the whole wizard, for `make run` on a machine without a display.
// The argument is the movie to save, as a path of the host.

#include <cstdio>
#include <exception>

#include "tests/support/Wizard.h"

namespace {

using namespace std::chrono_literals;

// Each \r arrives as a WM_CHAR of its own, which an edit control takes as the Enter key.
constexpr std::string_view SCRIPT =
    "Hello!\r\rRekalo is recording this window,\rwith the mouse and the microphone.";

CWindow OpenText(const CProgram& notepad) {
  // Waits for a top window that already has a child, since that child is the text field returned
  // below.
  const CWindow window = notepad.AwaitWindow("Notepad", [](CWindow top) { return GetWindow(top, GW_CHILD); });
  window.Move(CRect::At(300, 200, 640, 400));
  return GetWindow(window, GW_CHILD);
}

void TypeSlowly(CWindow text) {
  CPoint mouse = CenterOf(text.WindowRect());
  for (const char letter : SCRIPT) {
    text.Send(WM_CHAR, letter);
    // 75 characters move the mouse 150 pixels to the right in just under four seconds, which stays
    // inside the window of 640.
    mouse.x += 2;
    MoveMouse(mouse);
    CWizard::RecordFor(50ms);
  }
}

void Tour(const std::string& movie) {
  const CTempFolder temp;
  // Declared after the folder and before the wizard, so it outlives the wizard but not the folder.
  const CProgram notepad("C:\\windows\\notepad.exe", temp.Path());
  const CWindow text = OpenText(notepad);
  CWizard wizard(temp);
  Press(wizard.Page(IDW_PAGE_CAPTURE), IDC_FPS_4);
  Press(wizard.Page(IDW_PAGE_CAPTURE), IDC_INCLUDE_AUDIO);
  wizard.PickWindow(text);
  wizard.Frame().Send(WM_NULL);
  Screenshot("record");

  wizard.StartRecording();
  TypeSlowly(text);
  Screenshot("recording");
  wizard.StopRecording();

  const CWindow editPage = wizard.Page(IDW_PAGE_EDIT);
  AwaitControl(editPage, IDC_PLAY_PAUSE);
  Screenshot("edit");
  Press(editPage, IDOK);
  wizard.Page(IDW_PAGE_SAVE);
  Screenshot("save");
  wizard.SaveMovie(movie);
  // The saved movie needs time to appear before the screenshot.
  CWizard::RecordFor(3s);
  Screenshot("playing");
  wizard.Close();
}

}  // namespace

// Exit code 2 means a wrong number of arguments, and 1 a step that threw. Tour's objects are
// destroyed before the message is printed.
int main(int argumentCount, char** arguments) try {
  if (argumentCount != 2) return 2;
  Tour(LocalPath(arguments[1]));
  return 0;
} catch (const std::exception& error) {
  std::fprintf(stderr, "%s\n", error.what());
  return 1;
}
