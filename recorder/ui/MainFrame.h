#pragma once

#include <string>

#include "framework/FrameWnd.h"

// The program's one top-level window. It hosts the wizard and switches its steps, carries the menu commands,
// and passes the news of the worker threads on to the pages.
class CMainFrame : public CFrameWnd {
 public:
  void GoToEditStep();
  void GoToOptimizeStep();
  // Waits while the recording is still being parsed.
  void GoToSaveStep();

  // Runs the countdown and starts to record; tells the user when that fails.
  void StartRecording();

  // Tells the user when it fails.
  void SaveProject(const std::string& path);
};

// Exists from before the pages are created until after they are destroyed.
CMainFrame& MainFrame();
