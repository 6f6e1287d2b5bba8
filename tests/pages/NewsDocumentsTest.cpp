#include <gtest/gtest.h>

#include "recorder/ui/NewsDocuments.h"

void PrintTo(const CNewsItem& item, std::ostream* out) {
  *out << testing::PrintToString(item.title) << " " << testing::PrintToString(item.link) << " "
       << testing::PrintToString(item.pubDate);
}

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

// Feeds often put a line break or spaces around the link text; only what lies inside counts.
TEST(NewsFeed, TrimsWhiteSpaceAroundALinkAndNothingInside) {
  const std::pair<std::string, std::string> cases[] = {
      {"http://host/1", "http://host/1"},
      {"\r\n\t http://host/1?ids[]=2 \t\r\n", "http://host/1?ids[]=2"},
      {" http://a b\t", "http://a b"},
  };
  for (const auto& [link, stored] : cases) {
    CNewsDocuments news;
    news.ParseNewsFeed("<item><title>T</title><link>" + link + "</link><pubDate>Fri</pubDate></item>");
    ASSERT_EQ(news.newsItems.size(), 1u) << link;
    EXPECT_EQ(news.newsItems[0].link, stored);
  }
  CNewsDocuments blank;
  blank.ParseNewsFeed("<item><title>T</title><link> \r\n\t</link><pubDate>Fri</pubDate></item>");
  EXPECT_TRUE(blank.newsItems.empty());
}

std::string Repeated(std::string_view text, size_t count) {
  std::string repeated;
  for (size_t i = 0; i < count; ++i) repeated += text;
  return repeated;
}

// A link that was cut short would open some other page, so it is stored whole or not at all.
TEST(NewsFeed, KeepsALinkOnlyWhenItFitsWhole) {
  const std::string fits = "http://h/" + std::string(242, 'x');
  const std::pair<std::string, std::string> cases[] = {
      {fits, fits},
      {"\n      " + fits + "\n    ", fits},
      {"http://h/" + Repeated("&amp;", 242), "http://h/" + std::string(242, '&')},
      {fits + "y", ""},
      {"http://h/" + Repeated("&amp;", 243), ""},
      {"http://h/a" + Repeated("&#32;", 300) + "b", ""},
  };
  for (const auto& [link, stored] : cases) {
    CNewsDocuments news;
    news.ParseNewsFeed("<item><title>T</title><link>" + link + "</link><pubDate>Fri</pubDate></item>");
    const std::vector<CNewsItem> expected =
        stored.empty() ? std::vector<CNewsItem>{} : std::vector<CNewsItem>{{"T", stored, "Fri"}};
    EXPECT_EQ(news.newsItems, expected) << link;
  }
}

TEST(NewsFeed, DecodesTheEscapesOfTitlesAndLinks) {
  const struct {
    std::string title, link, shownTitle, storedLink;
  } cases[] = {
      {"Q&amp;A: &lt;b&gt; &quot;x&quot; &apos;y&apos;", "http://h/?a=1&amp;b=2", "Q&A: <b> \"x\" 'y'",
       "http://h/?a=1&b=2"},
      {"&#38;&#x26;&#0000065;&#x4a;&#x4A;", "http://h/&#x3f;q=&#49;", "&&AJJ", "http://h/?q=1"},
      // Decoded once, and what is no escape stays as it is.
      {"&amp;lt; &nbsp; & &#; &#x; &#38 &#X26; &AMP; &#-38; &#00000000000000038;", "http://h/&amp;amp;",
       "&lt; &nbsp; & &#; &#x; &#38 &#X26; &AMP; &#-38; &#00000000000000038;", "http://h/&amp;"},
      {"1&#9;2&#10;3&#13;4", "&#32;http://h/&#x0A;", "1\t2\n3\r4", "http://h/"},
      // No NUL, no control character, and nothing that an ANSI text may show as something else.
      {"a&#0;b&#7;c&#127;d&#233;e&#8217;f&#x110000;g&#9999999999999999;h&#xFFFFFFFFFFFFFFFF;i", "http://h/",
       "a?b?c?d?e?f?g?h?i", "http://h/"},
      {Repeated("&amp;", 300), "http://h/", std::string(251, '&'), "http://h/"},
  };
  for (const auto& [title, link, shownTitle, storedLink] : cases) {
    CNewsDocuments news;
    news.ParseNewsFeed("<item><title>" + title + "</title><link>" + link + "</link><pubDate>Fri</pubDate>");
    EXPECT_EQ(news.newsItems, (std::vector<CNewsItem>{{shownTitle, storedLink, "Fri"}})) << title;
  }
}

// The link check sees the decoded text, so an escape cannot smuggle past it what it refuses.
TEST(NewsFeed, ChecksALinkAsDecoded) {
  for (const char* link : {"http://h/&lt;b&gt;", "http://h/&quot;&#32;--new-window", "http://h/a&#x20;b",
                           "http://h/a&#9;b", "http://h/a&#10;b", "http://h/a&#0;b", "http://h/a&#127;",
                           "http://h/caf&#233;", "http://h/&#92;x", "http://h/a&#8217;"}) {
    CNewsDocuments news;
    news.ParseNewsFeed(std::string("<item><title>T</title><link>") + link + "</link><pubDate>Fri</pubDate>");
    ASSERT_EQ(news.newsItems.size(), 1u) << link;
    EXPECT_FALSE(IsWebAddress(news.newsItems[0].link)) << link;
  }
}

TEST(Notice, EndsItsLinkAtWhiteSpaceAndLeavesAClosingMarkOutside) {
  const std::pair<std::string, std::string> cases[] = {
      {"See http://h/a\tand more", "http://h/a"},
      {"See http://h/a\vb", "http://h/a"},
      {"See http://h/a\fb", "http://h/a"},
      {"Read more at http://h/news/21.html.", "http://h/news/21.html"},
      {"Read more at http://h/news/21.html.\r\nThanks", "http://h/news/21.html"},
      {"(see http://h/a).", "http://h/a"},
      {"Really? http://h/a?!", "http://h/a"},
      {"Go to http://h/?q=a: now", "http://h/?q=a"},
      {"http://h/a;", "http://h/a"},
      {"http://h/a,b;c:d!e?f.g http://x", "http://h/a,b;c:d!e?f.g"},
      {"http://h/Foo_(bar)", "http://h/Foo_(bar)"},
      {"(http://h/Foo_(bar)).", "http://h/Foo_(bar)"},
      {"http://.", "http://"},
  };
  for (const auto& [body, link] : cases) {
    CNewsDocuments news;
    EXPECT_TRUE(news.ParseNotice("2013-08-21\n" + body, {}));
    EXPECT_EQ(news.noticeLink, link) << body;
    EXPECT_EQ(news.noticeText, body);
  }
}

TEST(Notice, KeepsItsLinkOnlyWhenItFitsWhole) {
  const std::string fits = "http://" + std::string(504, 'x');
  const std::pair<std::string, std::string> cases[] = {
      {"See " + fits, fits},
      {"See " + fits + ".", fits},
      {"See " + fits + "x", ""},
      // The text is cut, but a link that begins inside it is taken whole.
      {std::string(4087, 'x') + " http://h/page", "http://h/page"},
  };
  for (const auto& [body, link] : cases) {
    CNewsDocuments news;
    EXPECT_TRUE(news.ParseNotice("2013-08-21\n" + body, {}));
    EXPECT_EQ(news.noticeLink, link) << body.size();
  }
}

TEST(Notice, TrimsWhiteSpaceAroundItsLink) {
  CNewsDocuments news;
  EXPECT_TRUE(news.ParseNotice("2013-08-21\nSee http://host/page?a=b|c\t\r\nThanks", {}));
  EXPECT_EQ(news.noticeLink, "http://host/page?a=b|c");
  EXPECT_TRUE(IsWebAddress(news.noticeLink));
}

TEST(NewsDocuments, CutEveryTextAtItsLimitButNoLink) {
  const std::string flood(9000, 'x');
  CNewsDocuments news;
  news.ParseVersionXml("<Program_Version>" + flood + "<Program_Change_Info>" + flood);
  news.ParseNotice("2020-01-01\nhttp://" + flood, {});
  news.ParseNewsFeed("<item><title>" + flood + "<link>http://h/<pubDate>" + flood + "<item><title>T<link>" +
                     flood + "<pubDate>Fri");
  EXPECT_EQ(news.changeText.size(), 511u);
  EXPECT_EQ(news.noticeText.size(), 4095u);
  EXPECT_EQ(news.noticeLink, "");
  const std::string field(251, 'x');
  EXPECT_EQ(news.newsItems, (std::vector<CNewsItem>{{field, "http://h/", field}}));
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
      {"http://host/list?ids[]=1&ids[]=2", true},
      {"http://host/css?family=Roboto|Open+Sans", true},
      {"http://host/[b]/c|d#e[f]", true},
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
      {"http://a[b]/", false},
      {"http://a|b/", false},
      {"http://u[1]@a/", false},
      {"http://a/b#c#d", false},
      {"http://a/%", false},
      {"http://a/%4", false},
      {"http://a/%zz", false},
      {"http://a:/", false},
      {"http://a:8o/", false},
      {"http://a:65536/", false},
      {"http://[::1/", false},
      {"http://[::1]]/", false},
      {"http://[a.b]x/", false},
      {"http://u@v@a/", false},
  };
  for (const auto& [link, good] : cases) EXPECT_EQ(IsWebAddress(link), good) << link;
}

TEST(WebAddress, TakesABracketedHostOnlyAsAnIpv6Address) {
  const std::pair<std::string_view, bool> cases[] = {
      {"::1", true},
      {"::", true},
      {"2001:db8::1", true},
      {"2001:DB8:0:0:8:800:200C:417A", true},
      {"1:2:3:4:5:6:7:8", true},
      {"1:2:3:4:5:6:7::", true},
      {"::2:3:4:5:6:7:8", true},
      {"1::8", true},
      {"::ffff:1.2.3.4", true},
      {"::1.2.3.4", true},
      {"1:2:3:4:5:6:255.255.255.255", true},
      {"", false},
      {":", false},
      {":::", false},
      {"1::2::3", false},
      {"12345::", false},
      {"1:2:3:4:5:6:7:8:9", false},
      {"1:2:3:4:5:6:7", false},
      {"1:2:3:4::5:6:7:8", false},
      {"1:2:3:4:5:6:7:8::", false},
      {"g::1", false},
      {":1::", false},
      {"1::2:", false},
      {"1.2.3.4", false},
      {"1.2.3.4::", false},
      {"::1.2.3.4:5", false},
      {"1:2:3:4:5:6:7:1.2.3.4", false},
      {"::1.2.3", false},
      {"::1.2.3.4.5", false},
      {"::1.2.3.4.", false},
      {"1:2:3:4:5:6:1.2.3.4.", false},
      {"::256.1.1.1", false},
      {"::01.1.1.1", false},
      {"::1..1.1", false},
      {"::1%25eth0", false},
      {"v1.fe", false},
  };
  for (const auto& [literal, good] : cases) {
    EXPECT_EQ(IsWebAddress("http://[" + std::string(literal) + "]/"), good) << literal;
    EXPECT_EQ(IsWebAddress("http://[" + std::string(literal) + "]:8080/"), good) << literal;
  }
}

}  // namespace
