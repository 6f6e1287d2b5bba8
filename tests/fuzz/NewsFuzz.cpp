// The three documents of the news check, as a hostile server might send them.

#include <algorithm>
#include <cctype>
#include <charconv>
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

// A dotted IPv4 address is four numbers 0 to 255 that read back as they were written: no leading zero, sign,
// space or other dot.
bool IsDottedQuad(std::string_view text) {
  std::string written;
  const char* at = text.data();
  const char* const end = text.data() + text.size();
  for (int part = 0; part < 4; ++part) {
    if (part > 0 && (at == end || *at++ != '.')) return false;
    unsigned number = 256;
    const auto [next, fault] = std::from_chars(at, end, number);
    if (fault != std::errc() || number > 255) return false;
    written += (part > 0 ? "." : "") + std::to_string(number);
    at = next;
  }
  return at == end && written == text;
}

// The text forms of an IPv6 address, read in one pass: groups of one to four hexadecimal digits between
// single colons, and one "::" at most, which stands for one group or more; eight groups in all, of which a
// dotted IPv4 address at the end takes two. No zone.
bool IsIpv6Text(std::string_view literal) {
  constexpr int ALL_GROUPS = 8;
  int groups = 0;
  bool gap = literal.starts_with("::");
  size_t at = gap ? 2 : 0;
  while (at < literal.size()) {
    const size_t end = std::min(literal.find(':', at), literal.size());
    const std::string_view field = literal.substr(at, end - at);
    if (end == literal.size() && IsDottedQuad(field)) {
      groups += 2;
    } else if (field.empty() || field.size() > 4 ||
               field.find_first_not_of("0123456789abcdefABCDEF") != field.npos) {
      return false;
    } else {
      ++groups;
    }
    if (end == literal.size()) break;
    at = end + 1;
    if (at == literal.size()) return false;  // One colon at the end.
    if (literal[at] == ':') {
      if (gap) return false;
      gap = true;
      ++at;
    }
  }
  return gap ? groups < ALL_GROUPS : groups == ALL_GROUPS;
}

// What the shell may be given, checked in a way of its own: the address as a whole, not part by part. Only
// URL characters and the bar (so no control byte, space, double quote, angle bracket, backslash or
// non-ASCII), an http or https scheme, and a host. A bracketed host is an IPv6 address.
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
    const size_t end = host.find(']');
    return end != host.npos && IsIpv6Text(host.substr(1, end - 1));
  }
  return !host.empty() && !host.starts_with(':');
}

constexpr std::string_view WHITE = " \t\n\v\f\r";

bool HasWhiteSpaceAround(std::string_view link) {
  return !link.empty() && (WHITE.find(link.front()) != WHITE.npos || WHITE.find(link.back()) != WHITE.npos);
}

// A link is whole where the input holds it: some place where it is followed by the end or by one of `ends`.
// A link that the input does not hold as it stands was decoded, and is not looked at.
bool IsWholeWhereItStands(std::string_view text, std::string_view link, std::string_view ends) {
  size_t at = text.find(link);
  if (link.empty() || at == text.npos) return true;
  for (; at != text.npos; at = text.find(link, at + 1)) {
    const size_t after = at + link.size();
    if (after == text.size() || ends.find(text[after]) != ends.npos) return true;
  }
  return false;
}

// A notice's link ends where its sentence goes on: at white space, before a closing mark, and before a ')'
// only when it opened no '(' for it.
bool EndsLikeANoticeLink(std::string_view link) {
  if (link.find_first_of(WHITE) != link.npos) return false;
  if (link.empty()) return true;
  if (link.back() == ')') return std::ranges::count(link, '(') >= std::ranges::count(link, ')');
  return std::string_view(".,;:!?").find(link.back()) == std::string_view::npos;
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

  // Links are never cut: a notice's link is followed by white space or a mark of its sentence, and a feed's
  // (where no escape may have changed it) by white space or the next tag.
  Require(EndsLikeANoticeLink(news.noticeLink));
  Require(news.noticeLink.empty() || news.noticeLink.starts_with("http://"));
  Require(IsWholeWhereItStands(text, news.noticeLink, std::string(WHITE) + ".,;:!?)"));
  if (text.find('&') == text.npos) {
    for (const CNewsItem& item : news.newsItems) {
      Require(IsWholeWhereItStands(text, item.link, std::string(WHITE) + "<"));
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
