#include "recorder/ui/NewsDocuments.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <iterator>
#include <optional>
#include <utility>

namespace {

constexpr size_t MAX_VERSION_TEXT = 7;
constexpr size_t YEAR_DIGITS = 4;
constexpr size_t MAX_MONTH_TEXT = 15;
constexpr size_t MAX_DAY_TEXT = 7;
constexpr int FIRST_YEAR = 2000;
constexpr int LAST_YEAR = 3000;

// What follows the first occurrence of the tag.
std::optional<std::string_view> After(std::string_view text, std::string_view tag) {
  const size_t at = text.find(tag);
  return at == text.npos ? std::nullopt : std::optional(text.substr(at + tag.size()));
}

// The text up to the first `stop`, whole.
std::string_view Until(std::string_view text, char stop) { return text.substr(0, text.find(stop)); }

// Removes up to `count` characters from the front and returns them.
std::string_view Take(std::string_view& text, size_t count) {
  const std::string_view front = text.substr(0, count);
  text.remove_prefix(front.size());
  return front;
}

std::optional<int> NumberBetween(std::string_view field, int least, int most) {
  const long number = std::strtol(std::string(field).c_str(), nullptr, 10);
  return number >= least && number <= most ? std::optional(static_cast<int>(number)) : std::nullopt;
}

std::optional<CNoticeDate> TakeDate(std::string_view& text) {
  const auto year = NumberBetween(Take(text, YEAR_DIGITS), FIRST_YEAR, LAST_YEAR);
  Take(text, 1);
  const auto month = NumberBetween(Take(text, text.find_first_of("- /")).substr(0, MAX_MONTH_TEXT), 1, 12);
  Take(text, 1);
  const auto day =
      NumberBetween(Take(text, text.find_first_not_of("0123456789")).substr(0, MAX_DAY_TEXT), 1, 31);
  return year && month && day ? std::optional(CNoticeDate{*year, *month, *day}) : std::nullopt;
}

constexpr std::string_view WHITE_SPACE = " \t\n\v\f\r";

// Feeds often set a link on a line of its own, or end it with a space.
std::string_view Trimmed(std::string_view text) {
  const size_t first = text.find_first_not_of(WHITE_SPACE);
  if (first == text.npos) return {};
  return text.substr(first, text.find_last_not_of(WHITE_SPACE) + 1 - first);
}

// A link in running text ends at white space, and a mark at its end belongs to the sentence: "Read more at
// http://host/news.html." A closing bracket stays when the link opened one for it, as in a wiki's addresses.
std::string_view LinkInText(std::string_view text) {
  constexpr std::string_view SENTENCE_MARKS = ".,;:!?)";
  std::string_view link = text.substr(0, text.find_first_of(WHITE_SPACE));
  const auto opened = std::ranges::count(link, '(');
  auto closed = std::ranges::count(link, ')');
  while (!link.empty() && SENTENCE_MARKS.find(link.back()) != SENTENCE_MARKS.npos) {
    if (link.back() == ')' && closed-- <= opened) break;
    link.remove_suffix(1);
  }
  return link;
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view lowerCasePrefix) {
  return std::ranges::equal(text.substr(0, lowerCasePrefix.size()), lowerCasePrefix,
                            [](unsigned char a, char b) { return std::tolower(a) == b; });
}

// A web address is checked by its grammar, one part at a time.
constexpr std::string_view UNRESERVED = "-._~";  // Besides letters and digits.
constexpr std::string_view SUB_DELIMITERS = "!$&'()*+,;=";
// In path, query and fragment. Browsers take the brackets and the bar there as they stand.
constexpr std::string_view PATH_EXTRA = ":@/?[]|";
constexpr size_t MOST_PORT_DIGITS = 5;
constexpr long LAST_PORT = 65535;

bool IsOneOf(char c, std::string_view set) { return set.find(c) != set.npos; }

// By ASCII alone, whatever the locale.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsHexDigit(char c) { return IsDigit(c) || IsOneOf(c, "abcdefABCDEF"); }
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
int HexValue(char c) { return IsDigit(c) ? c - '0' : (c | ('a' - 'A')) - 'a' + 10; }

// What a title or a link may get from an escape: printable ASCII, the tab and the line breaks.
bool IsShowable(char32_t c) { return (c >= ' ' && c <= '~') || c == '\t' || c == '\n' || c == '\r'; }

// A title shows a question mark where it cannot show a character. A link gets a byte that no web address
// holds, so that the link check refuses it, as it refuses the character itself.
constexpr char UNSHOWN_IN_TITLE = '?';
constexpr char UNSHOWN_IN_LINK = '\x7F';

constexpr std::pair<std::string_view, char> NAMED_ESCAPES[] = {
    {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};

// The character of a numeric escape at the front of the text ("&#38;" or "&#x26;"), and the escape's length.
// None when the text begins with no such escape; one of more than 16 digits is taken for none. A number past
// the last code point stays past it.
std::optional<std::pair<char32_t, size_t>> NumericEscape(std::string_view text) {
  constexpr char32_t PAST_UNICODE = 0x110000;
  constexpr size_t MOST_DIGITS = 16;
  if (!text.starts_with("&#")) return std::nullopt;
  const bool hex = text.starts_with("&#x");
  const size_t firstDigit = hex ? 3 : 2;
  text = text.substr(0, firstDigit + MOST_DIGITS + 1);
  size_t at = firstDigit;
  char32_t value = 0;
  for (; at < text.size() && (hex ? IsHexDigit(text[at]) : IsDigit(text[at])); ++at) {
    value = std::min<char32_t>(value * (hex ? 16 : 10) + HexValue(text[at]), PAST_UNICODE);
  }
  if (at == firstDigit || at == text.size() || text[at] != ';') return std::nullopt;
  return std::pair(value, at + 1);
}

// The text with XML's named and numeric escapes decoded, once, as far as its first `limit` characters. An
// escape of a character that is not showable (NUL, a control character, or one past ASCII, which the ANSI
// text cannot be sure to show) becomes `unshown`. An '&' that begins no escape stays as it is.
std::string DecodedXml(std::string_view text, char unshown, size_t limit) {
  std::string decoded;
  while (!text.empty() && decoded.size() < limit) {
    decoded += Take(text, std::min(text.find('&'), limit - decoded.size()));
    if (text.empty() || decoded.size() == limit) break;
    if (const auto numeric = NumericEscape(text)) {
      decoded += IsShowable(numeric->first) ? static_cast<char>(numeric->first) : unshown;
      Take(text, numeric->second);
      continue;
    }
    const auto* named = std::ranges::find_if(
        NAMED_ESCAPES, [&](const auto& escape) { return text.starts_with(escape.first); });
    if (named == std::end(NAMED_ESCAPES)) {
      decoded += Take(text, 1);
    } else {
      decoded += named->second;
      Take(text, named->first.size());
    }
  }
  return decoded;
}

// True when the text is made only of unreserved characters, sub-delimiters, the characters of `extra`, and
// '%' with two hexadecimal digits. These are all printable ASCII, and none is a space, a double quote, an
// angle bracket or a backslash. The apostrophe, a sub-delimiter, stays: the browser's command line quotes
// with double quotes only.
bool IsMadeOf(std::string_view text, std::string_view extra) {
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '%') {
      if (i + 2 >= text.size() || !IsHexDigit(text[i + 1]) || !IsHexDigit(text[i + 2])) return false;
      i += 2;
    } else if (!IsLetter(c) && !IsDigit(c) && !IsOneOf(c, UNRESERVED) && !IsOneOf(c, SUB_DELIMITERS) &&
               !IsOneOf(c, extra)) {
      return false;
    }
  }
  return true;
}

// 0 to 255 in decimal, without leading zeros.
bool IsIpv4(std::string_view text) {
  for (int part = 0; part < 4; ++part) {
    const std::string_view number = Take(text, part < 3 ? text.find('.') : text.npos);
    if (number.empty() || number.size() > 3 || !std::ranges::all_of(number, IsDigit) ||
        (number.size() > 1 && number[0] == '0') ||
        std::strtol(std::string(number).c_str(), nullptr, 10) > 255)
      return false;
    if (part < 3 && !text.starts_with('.')) return false;
    Take(text, 1);
  }
  return text.empty();
}

// The 16-bit groups of one side of a "::", each one to four hexadecimal digits; a dotted IPv4 address may
// stand for the last two. None when a group is malformed or empty.
std::optional<int> CountIpv6Groups(std::string_view side, bool ipv4Last) {
  if (side.empty()) return 0;
  int groups = 0;
  while (true) {
    const size_t colon = side.find(':');
    const std::string_view group = side.substr(0, colon);
    if (colon == side.npos && ipv4Last && group.find('.') != group.npos)
      return IsIpv4(group) ? std::optional(groups + 2) : std::nullopt;
    if (group.empty() || group.size() > 4 || !std::ranges::all_of(group, IsHexDigit)) return std::nullopt;
    ++groups;
    if (colon == side.npos) return groups;
    side.remove_prefix(colon + 1);
  }
}

// The text form of an IPv6 address: eight groups, or fewer with one "::" standing for the rest.
bool IsIpv6(std::string_view text) {
  constexpr int ALL_GROUPS = 8;
  const size_t gap = text.find("::");
  if (gap == text.npos) return CountIpv6Groups(text, true) == ALL_GROUPS;
  const auto before = CountIpv6Groups(text.substr(0, gap), false);
  const auto after = CountIpv6Groups(text.substr(gap + 2), true);
  return before && after && *before + *after < ALL_GROUPS;
}

// [user@]host[:port], with a host that is a name, an IPv4 address or a bracketed IPv6 address.
bool IsAuthority(std::string_view authority) {
  if (const size_t at = authority.rfind('@'); at != authority.npos) {
    if (!IsMadeOf(authority.substr(0, at), ":")) return false;
    authority.remove_prefix(at + 1);
  }
  std::string_view host = authority;
  const size_t colon = authority.starts_with('[') ? authority.find("]:") : authority.rfind(':');
  if (colon != authority.npos) {
    host = authority.substr(0, authority.starts_with('[') ? colon + 1 : colon);
    const std::string_view port = authority.substr(host.size() + 1);
    if (port.empty() || port.size() > MOST_PORT_DIGITS || !std::ranges::all_of(port, IsDigit) ||
        std::strtol(std::string(port).c_str(), nullptr, 10) > LAST_PORT)
      return false;
  }
  if (host.starts_with('[')) return host.ends_with(']') && IsIpv6(host.substr(1, host.size() - 2));
  return !host.empty() && IsMadeOf(host, "");
}

}  // namespace

bool CNewsDocuments::ParseVersionXml(std::string_view text) {
  const auto versionText = After(text, "<Program_Version>");
  if (!versionText) return false;
  version = std::strtod(CopyUntil(*versionText, "<", MAX_VERSION_TEXT).c_str(), nullptr);
  if (const auto changes = After(text, "<Program_Change_Info>")) {
    changeText = CopyUntil(*changes, "<", MAX_CHANGE_TEXT);
  }
  return true;
}

bool CNewsDocuments::ParseNotice(std::string_view text, CNoticeDate lastOpened) {
  const std::optional<CNoticeDate> date = TakeDate(text);
  if (!date || *date <= lastOpened) return false;
  Take(text, text.find_first_not_of("\r\n"));
  noticeText = text.substr(0, MAX_NOTICE_TEXT);
  // A link that begins in the text is taken whole, even where the text is cut.
  if (const size_t at = noticeText.find("http://"); at != noticeText.npos) {
    const std::string_view link = LinkInText(text.substr(at));
    if (link.size() <= MAX_NOTICE_LINK) noticeLink = link;
  }
  return true;
}

bool CNewsDocuments::ParseNewsFeed(std::string_view text) {
  for (auto rest = After(text, "<item>"); rest; rest = After(*rest, "<item>")) {
    CNewsItem item = ParseNewsItem(*rest);
    if (!item.title.empty() && !item.link.empty() && !item.pubDate.empty())
      newsItems.push_back(std::move(item));
  }
  return true;
}

// The searches run on past the item's end.
CNewsItem CNewsDocuments::ParseNewsItem(std::string_view text) {
  CNewsItem item;
  const auto date = After(text, "<pubDate>");
  if (!date) return item;
  item.pubDate = CopyUntil(*date, "<+");
  const auto title = After(text, "<title>");
  if (!title) return item;
  item.title = DecodedXml(Until(*title, '<'), UNSHOWN_IN_TITLE, MAX_ITEM_FIELD);
  if (const auto link = After(*title, "<link>")) {
    // A link that does not fit is dropped, as a cut one would open another page. Only what is decoded is
    // known to fit, so white space that an escape stood for is trimmed after that.
    const std::string decoded = DecodedXml(Trimmed(Until(*link, '<')), UNSHOWN_IN_LINK, MAX_ITEM_FIELD + 1);
    if (decoded.size() <= MAX_ITEM_FIELD) item.link = Trimmed(decoded);
  }
  return item;
}

std::string CNewsDocuments::CopyUntil(std::string_view source, std::string_view stops, size_t limit) {
  source = source.substr(0, limit);
  return std::string(source.substr(0, source.find_first_of(stops)));
}

bool IsWebAddress(std::string_view link) {
  for (const std::string_view scheme : {"http://", "https://"}) {
    if (!StartsWithIgnoringCase(link, scheme)) continue;
    const std::string_view rest = link.substr(scheme.size());
    const size_t pathStart = std::min(rest.find_first_of("/?#"), rest.size());
    const std::string_view tail = rest.substr(pathStart);
    const size_t fragment = std::min(tail.find('#'), tail.size());
    return IsAuthority(rest.substr(0, pathStart)) && IsMadeOf(tail.substr(0, fragment), PATH_EXTRA) &&
           IsMadeOf(tail.substr(std::min(fragment + 1, tail.size())), PATH_EXTRA);
  }
  return false;
}
