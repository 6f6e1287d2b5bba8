#include "framework/TrayIcon.h"

#include "framework/Resources.h"

CTrayIcon::CTrayIcon(HWND window, UINT message, int iconId, const char* tip) {
  m_data.cbSize = sizeof m_data;
  m_data.hWnd = window;
  m_data.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
  m_data.uCallbackMessage = message;
  lstrcpynA(m_data.szTip, tip, sizeof m_data.szTip);
  Notify(NIM_ADD, iconId);
}

void CTrayIcon::Notify(DWORD action, int iconId) {
  m_data.hIcon = IconResource(iconId, {GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON)});
  Shell_NotifyIconA(action, &m_data);
}
