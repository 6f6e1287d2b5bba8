#pragma once

// The three documents of the news check. They come from the network, so every text is cut at a limit, and a
// link that does not fit its field is dropped rather than cut.
//
//   version file   <Program_Version>3.5</Program_Version> <Program_Change_Info>text</Program_Change_Info>
//   notice         a date such as 2013-08-21, then text that may hold one "http://" link
//   news feed      RSS: any number of <item>, each with <title>, <link> and <pubDate>; the title and the link
//                  with XML's escapes, "&amp;" and the like, "&#38;" and "&#x26;"

#include <compare>
#include <string>
#include <string_view>
#include <vector>

struct CNewsItem {
  std::string title;    // Decoded; '?' where an escape stood for a character beyond printable ASCII.
  std::string link;     // Decoded, and whole.
  std::string pubDate;  // Without its time zone.

  bool operator==(const CNewsItem&) const = default;
};

struct CNoticeDate {
  int year = 0;
  int month = 0;
  int day = 0;

  auto operator<=>(const CNoticeDate&) const = default;
};

// What the documents said. Each parser writes only its own fields, and none when it returns false. A feed's
// link loses the white space around it, which feeds often put there. A notice's link ends at white space,
// without a full stop, comma, semicolon, colon, exclamation or question mark or unmatched ')' at its end.
class CNewsDocuments {
 public:
  static constexpr size_t MAX_CHANGE_TEXT = 511;
  static constexpr size_t MAX_NOTICE_TEXT = 4095;
  static constexpr size_t MAX_NOTICE_LINK = 511;
  static constexpr size_t MAX_ITEM_FIELD = 251;

  bool ParseVersionXml(std::string_view text);
  bool OffersNewVersion() const { return version > PROGRAM_VERSION; }
  double version = 0;
  std::string changeText;

  // False also for a notice that is not dated after `lastOpened`.
  bool ParseNotice(std::string_view text, CNoticeDate lastOpened);
  std::string noticeText;
  std::string noticeLink;

  // Appends the items that have all three fields. Always true.
  bool ParseNewsFeed(std::string_view text);
  std::vector<CNewsItem> newsItems;

 private:
  static constexpr double PROGRAM_VERSION = 3.4;

  static CNewsItem ParseNewsItem(std::string_view text);
  static std::string CopyUntil(std::string_view source, std::string_view stops,
                               size_t limit = MAX_ITEM_FIELD);
};

// True for a well-formed absolute http or https address with a host, a bracketed host being an IPv6 address:
// every byte a URL character or a bar, and each '%' followed by two hexadecimal digits. The shell would run
// any other link from a reply as a program, and a double quote, space or control character would change the
// browser's command line.
bool IsWebAddress(std::string_view link);
