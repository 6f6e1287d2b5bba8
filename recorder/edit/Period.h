#pragma once

#include <cstdint>
#include <string>

// The fields of a time in centiseconds, as a clock shows them.
constexpr unsigned MinutesOf(uint32_t time) { return time / 6000; }
constexpr unsigned SecondsOf(uint32_t time) { return time % 6000 / 100; }
constexpr unsigned HundredthsOf(uint32_t time) { return time % 100; }

// The span of an object while it is being edited, in centiseconds.
struct CPeriod {
  static constexpr uint32_t HALF_SECOND = 50;
  static constexpr uint32_t SECOND = 100;

  // "0:05 - 1:05  60.5(s)"
  std::string Text() const;
  // "From 0(m):05:00 to 1(m):05:50, 60.5 seconds."
  std::string InfoText() const;

  // Whether a step is offered. The end stays after the start, and before the end of the movie.
  bool CanStartEarlier() const { return start > SECOND; }
  bool CanShorten(uint32_t step) const { return uint64_t{start} + step < end; }
  bool CanEndLater(uint32_t step, uint32_t duration) const { return uint64_t{end} + step < duration; }

  // The end never comes within the first half second.
  void EndEarlier(uint32_t step) {
    if (end > step + HALF_SECOND) end -= step;
  }

  uint32_t start = 0;
  uint32_t end = 0;
};
