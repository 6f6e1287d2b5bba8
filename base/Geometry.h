#pragma once

#include <algorithm>
#include <cstdint>

struct CPoint {
  int32_t x = 0;
  int32_t y = 0;

  bool operator==(const CPoint&) const = default;
};

struct CSize {
  int32_t cx = 0;
  int32_t cy = 0;

  bool operator==(const CSize&) const = default;
};

// Right and bottom are exclusive. Width and Height wrap for sides 2^31 apart, so a rectangle from a file is
// cut down with Intersection before anything is measured.
struct CRect {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;

  static constexpr CRect At(int32_t x, int32_t y, int32_t width, int32_t height) {
    return {x, y, x + width, y + height};
  }

  constexpr int32_t Width() const { return static_cast<int32_t>(int64_t{right} - left); }
  constexpr int32_t Height() const { return static_cast<int32_t>(int64_t{bottom} - top); }
  constexpr bool IsEmpty() const { return right <= left || bottom <= top; }
  constexpr bool Contains(CPoint p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }

  constexpr CRect Moved(int32_t dx, int32_t dy) const {
    return {left + dx, top + dy, right + dx, bottom + dy};
  }
  constexpr CRect Deflated(int32_t dx, int32_t dy) const {
    return {left + dx, top + dy, right - dx, bottom - dy};
  }
  constexpr CRect Normalized() const {
    return {std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
  }

  // All zero when the two do not overlap.
  constexpr CRect Intersection(const CRect& other) const {
    const CRect common{std::max(left, other.left), std::max(top, other.top), std::min(right, other.right),
                       std::min(bottom, other.bottom)};
    return common.IsEmpty() ? CRect{} : common;
  }

  // An empty rectangle adds nothing.
  constexpr CRect Union(const CRect& other) const {
    if (other.IsEmpty()) return IsEmpty() ? CRect{} : *this;
    if (IsEmpty()) return other;
    return {std::min(left, other.left), std::min(top, other.top), std::max(right, other.right),
            std::max(bottom, other.bottom)};
  }

  bool operator==(const CRect&) const = default;
};

constexpr CPoint CenterOf(const CRect& rect) {
  return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}
