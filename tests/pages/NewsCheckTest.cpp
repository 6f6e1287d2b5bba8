// The news thread and the link list, with the real WinInet and the real shell.

#include <gtest/gtest.h>

#include "framework/WinApp.h"
#include "recorder/ui/HttpRequest.h"
#include "recorder/ui/LinkList.h"
#include "recorder/ui/WebNotifyThread.h"
#include "tests/pages/Web.h"
#include "tests/support/Driver.h"

namespace {

constexpr char FEED[] = "<item><title>One</title><link>http://one</link><pubDate>Mon</pubDate></item>";

class CListener : public CWnd {
 public:
  CListener() {
    MapMessage(WM_WEBNOTIFY_RESULT, [this](WPARAM code, LPARAM) { m_codes.push_back(code); });
    CreateEx(0, WS_POPUP, CRect::At(0, 0, 400, 300), nullptr, nullptr);
  }

  std::vector<WPARAM> AwaitResults() {
    Await("the news", [&] { return PumpMessages() && !m_codes.empty() && m_codes.back() == WN_NEWS_ITEMS; });
    return std::exchange(m_codes, {});
  }

 private:
  std::vector<WPARAM> m_codes;
};

TEST(NewsCheck, ReportsWhatIsNewAndANoticeOnlyUntilItIsOpened) {
  const CWebServer server(
      {{VERSION_PATH, "<Program_Version>3.5<"}, {NOTICE_PATH, "2020-02-03\nHi"}, {FEED_PATH, FEED}});
  CListener listener;
  CWebNotifyThread first;
  first.Start(listener);
  EXPECT_EQ(listener.AwaitResults(), (std::vector<WPARAM>{WN_NEW_VERSION, WN_NOTICE, WN_NEWS_ITEMS}));
  EXPECT_EQ(first.version, 3.5);
  EXPECT_EQ(first.noticeText, "Hi");
  EXPECT_EQ(first.newsItems.size(), 1u);

  RememberNoticeOpened();
  CWebNotifyThread second;
  second.Start(listener);
  EXPECT_EQ(listener.AwaitResults(), (std::vector<WPARAM>{WN_NEW_VERSION, WN_NEWS_ITEMS}));
}

TEST(NewsCheck, EndsWhileAServerKeepsItWaiting) {
  const CWebServer server({});
  CWebNotifyThread thread;
  thread.Start(nullptr);
  Await("the request", [&] { return !server.Requests().empty(); });
  thread.Stop();
  EXPECT_EQ(server.Requests(), std::vector<std::string>{VERSION_PATH});
}

TEST(HttpGet, CutsALongReplyAndFailsQuietly) {
  {
    const CWebServer server({{"/long", std::string(70000, 'x')}, {"/binary", std::string("ab\0cd", 5)}});
    EXPECT_EQ(StartHttpGet("http://host.invalid/long").get(), std::string(65535, 'x'));
    EXPECT_EQ(StartHttpGet("http://host.invalid/binary").get(), "ab");
  }
  EXPECT_EQ(StartHttpGet("no address").get(), std::nullopt);
}

TEST(LinkList, OpensTheClickedRowButOnlyAWebAddress) {
  CBrowser browser({"http", "hostile"});
  CListener parent;
  CLinkList list;
  ASSERT_TRUE(list.Create(parent, 1, WS_VISIBLE, CRect::At(0, 0, 200, 20 + 2 * 16)));
  list.SetItems({{"Run me", "hostile://x", "Mon"},
                 {std::string(200, 'W'), "http://host/second", "Tue"},
                 {"No room for this", "http://host/third", "Wed"}});
  parent.Show();
  list.RedrawWindowNow();
  {
    const CClientDC dc(list);
    const auto isUnderlined = [&](int x) {
      for (int y = 24; y < 32; ++y) {
        if (GetPixel(dc, x, y) == RGB(0, 0, 255)) return true;
      }
      return false;
    };
    EXPECT_TRUE(isUnderlined(150));
    EXPECT_FALSE(isUnderlined(199));
  }

  const auto click = [&](int x, int y) { list.Send(WM_LBUTTONDOWN, 0, MAKELPARAM(x, y)); };
  click(50, 8);
  click(10, 40);
  click(50, 54);
  click(50, 31);
  EXPECT_EQ(browser.NextAddress(), "http://host/second");
  click(11, 32);
  EXPECT_TRUE(browser.NextAddress().ends_with("/Blog/?cat=4"));

  // A space would split the address on the browser's command line, and what follows would be an option.
  list.SetItems({{"Spaced", "http://host/a b", "Mon"}});
  click(50, 8);
  click(11, 28);
  EXPECT_TRUE(browser.NextAddress().ends_with("/Blog/?cat=4"));
}

}  // namespace
