#pragma once

#include <optional>
#include <string>

#include "framework/WinThread.h"
#include "framework/Window.h"
#include "recorder/ui/NewsDocuments.h"

inline constexpr UINT WM_WEBNOTIFY_RESULT = WM_USER + 0x537;

// The wParam of WM_WEBNOTIFY_RESULT.
enum WebNotifyCode : WPARAM { WN_NEW_VERSION = 1, WN_NOTICE = 2, WN_NEWS_ITEMS = 3 };

// Asks the update host once for a new version, a notice and news. Every failure is silent.
//
// A document's fields may be read once its message has arrived; the thread never writes them again.
class CWebNotifyThread : private CWinThread, public CNewsDocuments {
 public:
  ~CWebNotifyThread() override { Stop(); }

  void Start(HWND listener);
  // Does not wait for a server.
  void Stop() { EndThread(); }

 private:
  bool InitInstance() override;
  std::optional<std::string> HttpGet(const std::string& url) const;

  CWindow m_listener;
};

extern CWebNotifyThread theWebNotifyThread;

// From now on only a notice dated after today is offered.
void RememberNoticeOpened();
