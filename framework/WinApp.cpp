#include "framework/WinApp.h"

#include <commctrl.h>

namespace {

// The frame's accelerators come first, then the windows from the target outwards.
bool PreTranslate(MSG& message) {
  if (!message.hwnd) return false;
  const HWND root = GetAncestor(message.hwnd, GA_ROOT);
  auto* const frame = dynamic_cast<CFrameWnd*>(CWnd::FromHandle(root));
  if (frame && frame->TranslateAccelerators(message)) return true;
  for (HWND handle = message.hwnd; handle; handle = handle == root ? nullptr : GetParent(handle)) {
    CWnd* const window = CWnd::FromHandle(handle);
    if (window && window->PreTranslateMessage(message)) return true;
  }
  return false;
}

void Handle(MSG& message) {
  if (PreTranslate(message)) return;
  TranslateMessage(&message);
  DispatchMessageA(&message);
}

}  // namespace

int CWinApp::Run() {
  const INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);

  MSG message{};
  if (InitInstance()) {
    while (GetMessageA(&message, nullptr, 0, 0) > 0) Handle(message);
  }
  ExitInstance();
  return static_cast<int>(message.wParam);
}

CWindow CWinApp::MainWindow() {
  return m_current && m_current->m_mainWindow ? CWindow(*m_current->m_mainWindow) : CWindow();
}

CWindow CWinApp::ActiveWindow() {
  if (const HWND active = GetActiveWindow()) return active;
  const CWindow main = MainWindow();
  return main ? GetLastActivePopup(main) : nullptr;
}

bool PumpMessages() {
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(message.wParam));
      return false;
    }
    Handle(message);
  }
  return true;
}
