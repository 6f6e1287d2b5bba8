#pragma once

#include <cstdint>
#include <string>

#include "base/Geometry.h"

// A bar of pixels that stands for a whole movie. Times are centiseconds.
class CTimeline {
 public:
  CTimeline(const CRect& bar, uint32_t duration) : m_bar(bar), m_duration(duration) {}

  // Times and columns beyond the bar count as its ends.
  uint32_t TimeAt(int x) const;
  int ColumnOf(uint32_t time) const { return ColumnOfShare(time, m_duration); }

  // The part of the bar that a span of time, or a percentage of work done, lights up.
  CRect SpanOf(uint32_t start, uint32_t end) const;
  CRect ProgressOf(int percent) const;

  // "01:05/12:30": a time and the duration.
  std::string PositionText(uint32_t time) const;

 private:
  int ColumnOfShare(uint32_t part, uint32_t whole) const;

  CRect m_bar;
  uint32_t m_duration;
};
