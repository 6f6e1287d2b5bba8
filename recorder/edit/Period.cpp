/*
 * Formats an object's time span for display; both texts expect an end that is not before the
 * start, as the unsigned difference would wrap.
 */
#include "recorder/edit/Period.h"

#include "base/Format.h"
#include "recorder/capture/StringTab.h"

std::string CPeriod::Text() const {
  return Format("%u:%02u - %u:%02u  %.1f(s)", MinutesOf(start), SecondsOf(start), MinutesOf(end),
                SecondsOf(end), (end - start) / 100.0);
}

std::string CPeriod::InfoText() const {
  // The string table's text must take six unsigned values and then a double, in this order.
  return Format(theStringTab.GetString("periodinfo"), MinutesOf(start), SecondsOf(start), HundredthsOf(start),
                MinutesOf(end), SecondsOf(end), HundredthsOf(end), (end - start) / 100.0);
}
