#include <gtest/gtest.h>

#include "recorder/ui/NewsDocuments.h"

namespace {

TEST(VersionFile, OffersOnlyAVersionAboveOurs) {
  const std::pair<std::string, bool> cases[] = {{"3.4", false},      {"3.41", true}, {"3.4.1", false},
                                                {"10", true},        {"", false},    {"nan", false},
                                                {"3.4000009", false}};
  for (const auto& [version, offered] : cases) {
    CNewsDocuments news;
    EXPECT_TRUE(news.ParseVersionXml("<a><Program_Version>" + version + "</Program_Version></a>"));
    EXPECT_EQ(news.OffersNewVersion(), offered) << version;
  }
  EXPECT_FALSE(CNewsDocuments().ParseVersionXml("<html>404 Not Found</html>"));
}

TEST(VersionFile, FindsTheChangesAnywhere) {
  CNewsDocuments news;
  EXPECT_TRUE(news.ParseVersionXml("<Program_Change_Info>Faster.\nSmaller.</x><Program_Version>3.5"));
  EXPECT_EQ(news.version, 3.5);
  EXPECT_EQ(news.changeText, "Faster.\nSmaller.");
}

TEST(Notice, IsNewOnlyWithAValidDateAfterTheLastOneOpened) {
  for (const char* date : {"2013-08-22", "2013/8/22", "2013 09 01", "2014.1-1", "3000-12-31"}) {
    EXPECT_TRUE(CNewsDocuments().ParseNotice(date, {2013, 8, 21})) << date;
  }
  for (const char* date : {"2013-08-21", "2013-07-31", "2012-12-31"}) {
    EXPECT_FALSE(CNewsDocuments().ParseNotice(date, {2013, 8, 21})) << date;
  }
  for (const char* date : {"1999-12-31", "3001-01-01", "2013-13-01", "2013-08-00", "2013-08-32",
                           "2013-4294967297-1", "2013-08", "2013", "20", ""}) {
    EXPECT_FALSE(CNewsDocuments().ParseNotice(date, {})) << date;
  }
}

TEST(Notice, YieldsItsTextAndItsFirstHttpLink) {
  const struct {
    const char *document, *text, *link;
  } cases[] = {{"2013-08-21\r\n\nHello\r\n", "Hello\r\n", ""},
               {"2013-08-21 See http://a/b?c\r\nhttp://d", " See http://a/b?c\r\nhttp://d", "http://a/b?c"},
               {"2013-08-21\nfile://c:/run.exe", "file://c:/run.exe", ""}};
  for (const auto& [document, text, link] : cases) {
    CNewsDocuments news;
    EXPECT_TRUE(news.ParseNotice(document, {}));
    EXPECT_EQ(news.noticeText, text);
    EXPECT_EQ(news.noticeLink, link);
  }
}

TEST(NewsFeed, ListsTheCompleteItems) {
  CNewsDocuments news;
  EXPECT_TRUE(news.ParseNewsFeed(
      "<title>Channel</title><link>http://home</link>"
      "<item><title>One</title><link>http://1</link><pubDate>Wed, 21 Aug 2013 10:00 +0000</pubDate></item>"
      "<item><title></title><link>http://untitled</link><pubDate>Thu</pubDate></item>"
      "<item><pubDate>Fri</pubDate><title>Two</title><link>http://2</link></item>"
      "<item><title>Undated</title><link>http://3</link></item>"));
  const std::vector<CNewsItem> expected{{"One", "http://1", "Wed, 21 Aug 2013 10:00 "},
                                        {"Two", "http://2", "Fri"}};
  EXPECT_EQ(news.newsItems, expected);
}

TEST(NewsDocuments, CutEveryFieldAtItsLimit) {
  const std::string flood(9000, 'x');
  CNewsDocuments news;
  news.ParseVersionXml("<Program_Version>" + flood + "<Program_Change_Info>" + flood);
  news.ParseNotice("2020-01-01\nhttp://" + flood, {});
  news.ParseNewsFeed("<item><title>" + flood + "<link>" + flood + "<pubDate>" + flood);
  EXPECT_EQ(news.changeText.size(), 511u);
  EXPECT_EQ(news.noticeText.size(), 4095u);
  EXPECT_EQ(news.noticeLink.size(), 511u);
  const std::string field(251, 'x');
  EXPECT_EQ(news.newsItems, (std::vector<CNewsItem>{{field, field, field}}));
}

TEST(WebAddress, IsAWellFormedHttpOrHttpsAddressAndNothingElse) {
  const std::pair<std::string_view, bool> cases[] = {
      {"http://a", true},
      {"https://a", true},
      {"HTTP://a", true},
      {"http://host.example/download.htm?FromREKALO", true},
      {"http://host/Blog/?feed=rss2&cat=4#top", true},
      {"http://user:word@host:8080/a;b=c/%7Ename/(1)*,!$'+", true},
      {"http://[::1]:80/", true},
      {"http://10.0.0.1/a?b=/c?d", true},
      {"", false},
      {"http:/", false},
      {"http://", false},
      {"http:///path", false},
      {"http://?q", false},
      {"http://user@/", false},
      {"httpx://a", false},
      {" http://a", false},
      {"ftp://a", false},
      {"file://c:/a.exe", false},
      {"\\\\host\\a.exe", false},
      {"calc", false},
      {"http://a b", false},
      {"http://a/\" --new-window calc", false},
      {"http://a/b\"", false},
      {"http://a/b\tc", false},
      {"http://a/b\r", false},
      {"http://a/\x7F", false},
      {{"http://a/\0b", 11}, false},
      {"http://a/caf\xC3\xA9", false},
      {"http://a/b\\c", false},
      {"http://a/<b>", false},
      {"http://a/{b}|c^d`e", false},
      {"http://a/[b]", false},
      {"http://a/b#c#d", false},
      {"http://a/%", false},
      {"http://a/%4", false},
      {"http://a/%zz", false},
      {"http://a:/", false},
      {"http://a:8o/", false},
      {"http://a:65536/", false},
      {"http://[::1/", false},
      {"http://[a.b]x/", false},
      {"http://u@v@a/", false},
  };
  for (const auto& [link, good] : cases) EXPECT_EQ(IsWebAddress(link), good) << link;
}

}  // namespace
