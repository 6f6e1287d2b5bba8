// One short recording through the whole wizard, for `make run` on a machine without a display.
// The argument is the movie to save, as a path of the host.

#include <cstdio>
#include <exception>

#include "tests/support/Stage.h"
#include "tests/support/Wizard.h"

namespace {

using namespace std::chrono_literals;

constexpr CRect STAGE = CRect::At(300, 200, 640, 400);

void Tour(const std::string& movie) {
  const CTempFolder temp;
  CStage stage(STAGE);
  CWizard wizard(temp);
  Press(wizard.Page(IDW_PAGE_CAPTURE), IDC_FPS_4);
  wizard.PickWindow(stage.Window());
  wizard.Frame().Send(WM_NULL);
  Screenshot("record");

  wizard.StartRecording();
  int x = STAGE.left;
  for (const COLORREF color : {RGB(15, 127, 114), RGB(245, 166, 35), RGB(229, 72, 77)}) {
    stage.SetColor(color);
    MoveMouse({x += STAGE.Width() / 4, STAGE.top + STAGE.Height() / 4});
    CWizard::RecordFor(1s);
  }
  Screenshot("recording");
  wizard.StopRecording();

  const CWindow editPage = wizard.Page(IDW_PAGE_EDIT);
  AwaitControl(editPage, IDC_PLAY_PAUSE);
  Screenshot("edit");
  Press(editPage, IDOK);
  wizard.Page(IDW_PAGE_SAVE);
  Screenshot("save");
  wizard.SaveMovie(movie);
  CWizard::RecordFor(1s);
  Screenshot("playing");
  wizard.Close();
}

}  // namespace

int main(int argumentCount, char** arguments) try {
  if (argumentCount != 2) return 2;
  Tour(LocalPath(arguments[1]));
  return 0;
} catch (const std::exception& error) {
  std::fprintf(stderr, "%s\n", error.what());
  return 1;
}
