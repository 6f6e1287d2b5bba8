#pragma once

#include <optional>

#include "framework/WinApp.h"
#include "recorder/ui/MainFrame.h"
#include "recorder/ui/SingleInstance.h"

// The recorder from start-up to exit.
class CPellowApp : public CWinApp {
 public:
  CPellowApp();

 private:
  bool InitInstance() override;
  void ExitInstance() override;
  void OnAppAbout();

  CSingleInstance m_singleInstance;
  std::optional<CMainFrame> m_frame;
};
