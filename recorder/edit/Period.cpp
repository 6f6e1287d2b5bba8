#include "recorder/edit/Period.h"

#include "base/Format.h"
#include "recorder/capture/StringTab.h"

namespace {

unsigned Minutes(uint32_t time) { return time / 6000; }
unsigned Seconds(uint32_t time) { return time % 6000 / 100; }
unsigned Hundredths(uint32_t time) { return time % 100; }

}  // namespace

std::string CPeriod::Text() const {
  return Format("%u:%02u - %u:%02u  %.1f(s)", Minutes(start), Seconds(start), Minutes(end), Seconds(end),
                (end - start) / 100.0);
}

std::string CPeriod::InfoText() const {
  return Format(theStringTab.GetString("periodinfo"), Minutes(start), Seconds(start), Hundredths(start),
                Minutes(end), Seconds(end), Hundredths(end), (end - start) / 100.0);
}
