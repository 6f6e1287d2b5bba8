/*
 * Gives the file from OpenProgramFile to the one player window, shows that window modelessly and
 * returns what Run returns.
 */
#include <windows.h>

#include "framework/Process.h"
#include "framework/WinApp.h"
#include "player/PlayerWindow.h"

namespace {

class CPlayerApp : public CWinApp {
 public:
  CPlayerApp() : CWinApp("Rekalo Player") {}

 private:
  bool InitInstance() override { return m_window.CreateModeless(nullptr); }

  CPlayerWindow m_window{OpenProgramFile()};
};

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, char*, int) { return CPlayerApp().Run(); }
