#include <windows.h>

#include "framework/Process.h"
#include "framework/WinApp.h"
#include "player/PlayerWindow.h"

namespace {

class CPlayerApp : public CWinApp {
 public:
  CPlayerApp() : CWinApp("Rekalo Player") {}

 private:
  // The window is a dialog with a message loop of its own.
  bool InitInstance() override {
    CPlayerWindow(ProgramPath()).DoModal();
    return false;
  }
};

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, char*, int) { return CPlayerApp().Run(); }
