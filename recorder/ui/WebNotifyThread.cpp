#include "recorder/ui/WebNotifyThread.h"

#include "recorder/capture/StringTab.h"
#include "recorder/ui/HttpRequest.h"
#include "recorder/ui/UserSettings.h"

CWebNotifyThread theWebNotifyThread;

namespace {

constexpr DWORD REPLY_POLL_MS = 50;

constexpr char YEAR_VALUE[] = "LastNotifyYear";
constexpr char MONTH_VALUE[] = "LastNotifyMonth";
constexpr char DAY_VALUE[] = "LastNotifyDate";

CNoticeDate LastNoticeOpened() {
  const auto read = [](const char* name) { return static_cast<int>(ReadRegDword(INFO_KEY, name, 0)); };
  return {read(YEAR_VALUE), read(MONTH_VALUE), read(DAY_VALUE)};
}

}  // namespace

void RememberNoticeOpened() {
  SYSTEMTIME today;
  GetLocalTime(&today);
  WriteRegDword(INFO_KEY, YEAR_VALUE, today.wYear);
  WriteRegDword(INFO_KEY, MONTH_VALUE, today.wMonth);
  WriteRegDword(INFO_KEY, DAY_VALUE, today.wDay);
}

void CWebNotifyThread::Start(HWND listener) {
  m_listener = listener;
  CreateThread();
}

bool CWebNotifyThread::InitInstance() {
  if (const auto text = HttpGet(theStringTab.GetString("xmlpath"))) {
    if (ParseVersionXml(*text) && OffersNewVersion()) m_listener.Post(WM_WEBNOTIFY_RESULT, WN_NEW_VERSION);
  }
  if (const auto text = HttpGet(theStringTab.GetString("notifypath"))) {
    if (ParseNotice(*text, LastNoticeOpened())) m_listener.Post(WM_WEBNOTIFY_RESULT, WN_NOTICE);
  }
  if (const auto text = HttpGet(theStringTab.GetString("blogrss"))) {
    if (ParseNewsFeed(*text)) m_listener.Post(WM_WEBNOTIFY_RESULT, WN_NEWS_ITEMS);
  }
  return true;
}

std::optional<std::string> CWebNotifyThread::HttpGet(const std::string& url) const {
  if (IsEnding()) return std::nullopt;
  auto reply = StartHttpGet(url);
  while (Rest(REPLY_POLL_MS)) {
    if (reply.wait_for(std::chrono::seconds(0)) == std::future_status::ready) return reply.get();
  }
  return std::nullopt;
}
