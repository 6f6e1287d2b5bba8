// The three documents of the news check, as a hostile server might send them.

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "recorder/ui/NewsDocuments.h"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

// What the shell may be given, checked in a way of its own: the address as a whole, not part by part. Only
// URL characters and the bar (so no control byte, space, double quote, angle bracket, backslash or
// non-ASCII), an http or https scheme, and a host. A bracketed host has the colons an IPv6 address needs, and
// one "::" at most.
bool IsHarmlessAddress(std::string_view link) {
  constexpr std::string_view ALLOWED =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~:/?#[]@!$&'()*+,;=%|";
  if (link.find_first_not_of(ALLOWED) != link.npos) return false;
  std::string lower(link.substr(0, 8));
  std::ranges::transform(lower, lower.begin(), [](unsigned char c) { return std::tolower(c); });
  const size_t schemeEnd = lower.starts_with("http://") ? 7 : lower.starts_with("https://") ? 8 : 0;
  if (schemeEnd == 0) return false;
  std::string_view host = link.substr(schemeEnd);
  host = host.substr(0, host.find_first_of("/?#"));
  if (const size_t at = host.rfind('@'); at != host.npos) host.remove_prefix(at + 1);
  if (host.starts_with('[')) {
    const std::string_view literal = host.substr(1, host.find(']') - 1);
    const auto colons = std::ranges::count(literal, ':');
    return colons >= 2 && colons <= 7 && literal.find("::") == literal.rfind("::") &&
           literal.find(":::") == literal.npos;
  }
  return !host.empty() && !host.starts_with(':');
}

bool HasWhiteSpaceAround(std::string_view link) {
  constexpr std::string_view WHITE = " \t\r\n";
  return !link.empty() && (WHITE.find(link.front()) != WHITE.npos || WHITE.find(link.back()) != WHITE.npos);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  CNewsDocuments news;
  news.ParseVersionXml(text);
  news.ParseNotice(text, {});
  news.ParseNewsFeed(text);

  Require(news.changeText.size() <= news.MAX_CHANGE_TEXT && news.noticeText.size() <= news.MAX_NOTICE_TEXT);
  Require(news.noticeLink.size() <= news.MAX_NOTICE_LINK);
  for (const CNewsItem& item : news.newsItems) {
    for (const std::string& field : {item.title, item.link, item.pubDate}) {
      Require(!field.empty() && field.size() <= news.MAX_ITEM_FIELD);
    }
  }

  // The links that the Save page and the link list may open, and then the input itself taken as a link.
  std::vector<std::string_view> links{news.noticeLink};
  for (const CNewsItem& item : news.newsItems) links.push_back(item.link);
  for (const std::string_view link : links) Require(!HasWhiteSpaceAround(link));
  links.push_back(text);
  for (const std::string_view link : links) Require(!IsWebAddress(link) || IsHarmlessAddress(link));
  return 0;
}
