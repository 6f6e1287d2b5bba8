// The three documents of the news check, as a hostile server might send them.

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "recorder/ui/NewsDocuments.h"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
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
  Require(news.noticeLink.empty() || news.noticeLink.starts_with("http://"));
  // Whatever the shell may be given holds only URL characters.
  constexpr std::string_view URL_CHARACTERS =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~:/?#[]@!$&'()*+,;=%";
  Require(!IsWebAddress(text) || text.find_first_not_of(URL_CHARACTERS) == text.npos);
  for (const CNewsItem& item : news.newsItems) {
    for (const std::string& field : {item.title, item.link, item.pubDate}) {
      Require(!field.empty() && field.size() <= news.MAX_ITEM_FIELD);
    }
  }
  return 0;
}
