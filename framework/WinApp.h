#pragma once

#include "framework/FrameWnd.h"

// The application: start-up, the message loop and the last stop for commands. There is at most one.
class CWinApp : public CCmdTarget {
 public:
  explicit CWinApp(const char* title) : m_title(title) { m_current = this; }
  ~CWinApp() override { m_current = nullptr; }

  // InitInstance, the message loop, ExitInstance. Returns the process's exit code.
  int Run();

  static CWinApp* Current() { return m_current; }
  // The default caption of message boxes.
  static const char* Title() { return m_current ? m_current->m_title : ""; }
  // Null while there is none.
  static CWindow MainWindow();
  // The owner for a new dialog: the dialog in front, else the main window.
  static CWindow ActiveWindow();

 protected:
  // False ends the program before the message loop.
  virtual bool InitInstance() = 0;
  // Also after a failed InitInstance.
  virtual void ExitInstance() {}

  void SetMainWindow(CFrameWnd* frame) { m_mainWindow = frame; }

 private:
  static inline CWinApp* m_current = nullptr;
  const char* m_title;
  CFrameWnd* m_mainWindow = nullptr;
};

// Handles every message that is waiting, so that the windows stay alive during long work. False when the
// program is to end; the request stays in the queue for the main loop.
bool PumpMessages();
