/*
 * Converts between times and pixel columns by proportion, rounding down, with 64-bit products so
 * that long movies do not overflow.
 */
#include "recorder/edit/Timeline.h"

#include "base/Format.h"
#include "recorder/edit/Period.h"

uint32_t CTimeline::TimeAt(int x) const {
  if (m_bar.Width() <= 0) return 0;
  const int64_t column = std::clamp(x, m_bar.left, m_bar.right) - m_bar.left;
  // For a bar from 10 to 110 and a duration of 1000, x = 35 gives 1000 * 25 / 100 = 250, and
  // ColumnOf(250) gives 35 back.
  return static_cast<uint32_t>(m_duration * column / m_bar.Width());
}

CRect CTimeline::SpanOf(uint32_t start, uint32_t end) const {
  // An end before the start gives an empty span, not a reversed one.
  return {ColumnOf(start), m_bar.top, ColumnOf(std::max(start, end)), m_bar.bottom};
}

CRect CTimeline::ProgressOf(int percent) const {
  return {m_bar.left, m_bar.top, ColumnOfShare(percent, 100), m_bar.bottom};
}

std::string CTimeline::PositionText(uint32_t time) const {
  return Format("%02u:%02u/%02u:%02u", MinutesOf(time), SecondsOf(time), MinutesOf(m_duration),
                SecondsOf(m_duration));
}

int CTimeline::ColumnOfShare(uint32_t part, uint32_t whole) const {
  if (whole == 0) return m_bar.left;
  return m_bar.left + static_cast<int>(int64_t{m_bar.Width()} * std::min(part, whole) / whole);
}
