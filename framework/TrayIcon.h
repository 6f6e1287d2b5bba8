#pragma once

#include <windows.h>

#include <shellapi.h>

// An icon in the notification area, shown for the life of the object. Mouse messages on it reach `window` as
// the lParam of `message`.
class CTrayIcon {
 public:
  CTrayIcon(HWND window, UINT message, int iconId, const char* tip);
  ~CTrayIcon() { Shell_NotifyIconA(NIM_DELETE, &m_data); }
  CTrayIcon(const CTrayIcon&) = delete;
  CTrayIcon& operator=(const CTrayIcon&) = delete;

  void SetIcon(int iconId) { Notify(NIM_MODIFY, iconId); }

 private:
  void Notify(DWORD action, int iconId);

  NOTIFYICONDATAA m_data{};
};
