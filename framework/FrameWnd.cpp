#include "framework/FrameWnd.h"

#include "framework/Resources.h"
#include "framework/WinApp.h"

bool CFrameWnd::LoadFrame(int resourceId, CSize size) {
  const char* const resource = MAKEINTRESOURCEA(resourceId);
  m_accelerators = LoadAcceleratorsA(ProgramInstance(), resource);
  m_loaded = CreateEx(0, WS_OVERLAPPEDWINDOW, CRect::At(0, 0, size.cx, size.cy), nullptr,
                      LoadMenuA(ProgramInstance(), resource));
  SetIcons(resourceId);
  return m_loaded;
}

const CCmdTarget::CCommand* CFrameWnd::OnCmdMsg(int id, int code) const {
  const CCommand* const own = CWnd::OnCmdMsg(id, code);
  return own || !CWinApp::Current() ? own : CWinApp::Current()->OnCmdMsg(id, code);
}

bool CFrameWnd::TranslateAccelerators(MSG& message) {
  return m_accelerators && TranslateAcceleratorA(m_handle, m_accelerators, &message);
}

LRESULT CFrameWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  const bool isSystemMenu = HIWORD(lParam) != 0;
  if (message == WM_INITMENUPOPUP && !isSystemMenu) EnableMenuItems(reinterpret_cast<HMENU>(wParam));
  // After a failed creation the request to quit would close the message box that reports it.
  if (message == WM_NCDESTROY && m_loaded) PostQuitMessage(0);
  return CWnd::WindowProc(message, wParam, lParam);
}

void CFrameWnd::EnableMenuItems(HMENU menu) {
  for (int position = 0; position < GetMenuItemCount(menu); ++position) {
    const int id = static_cast<int>(GetMenuItemID(menu, position));
    if (id <= 0) continue;  // A separator or a submenu.
    const CCommand* const command = OnCmdMsg(id, BN_CLICKED);
    EnableMenuItem(menu, position,
                   MF_BYPOSITION | (command && command->isEnabled() ? MF_ENABLED : MF_GRAYED));
  }
}
