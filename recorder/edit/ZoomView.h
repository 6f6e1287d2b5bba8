#pragma once

#include <algorithm>
#include <cstdint>

#include "base/Geometry.h"

// How far a zoom has come: 0 shows the whole frame, this shows the zoom rectangle.
constexpr int ZOOM_ALPHA_FULL = 255;

// The part of the frame that is shown at `alpha` on the way to `zoom`. It has the frame's aspect ratio and
// lies inside the frame. Any rectangle will do: one that misses the frame gives the whole frame.
constexpr CRect ZoomedViewRect(const CRect& zoom, int alpha, CSize frame) {
  const CRect whole{0, 0, frame.cx, frame.cy};
  const CRect goal = zoom.Intersection(whole);
  if (goal.IsEmpty()) return whole;

  const int64_t weight = std::clamp(alpha, 0, ZOOM_ALPHA_FULL);
  const auto between = [weight](int32_t from, int32_t to) {
    return static_cast<int32_t>((to * weight + from * (ZOOM_ALPHA_FULL - weight)) / ZOOM_ALPHA_FULL);
  };
  CRect view{between(0, goal.left), between(0, goal.top), between(frame.cx, goal.right),
             between(frame.cy, goal.bottom)};

  // Grows one side about its middle, then pushes it back inside 0..limit.
  const auto grow = [](int32_t& low, int32_t& high, int64_t wanted, int32_t limit) {
    const auto length = static_cast<int32_t>(std::min<int64_t>(wanted, limit));
    low = std::clamp(low - (length - (high - low)) / 2, 0, limit - length);
    high = low + length;
  };
  const int64_t byWidth = int64_t{view.Width()} * frame.cy;
  const int64_t byHeight = int64_t{view.Height()} * frame.cx;
  if (byWidth > byHeight) {
    grow(view.top, view.bottom, byWidth / frame.cx, frame.cy);
  } else {
    grow(view.left, view.right, byHeight / frame.cy, frame.cx);
  }
  return view;
}
