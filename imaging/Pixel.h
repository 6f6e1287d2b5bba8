#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "imaging/QxApi.h"

// As a little-endian word, 0xAARRGGBB. Besides opacity, alpha serves as a scratch channel.
// Inline members are exported only when they are marked one by one.
class CPixel {
 public:
  CPixel() = default;
  constexpr CPixel(uint8_t b, uint8_t g, uint8_t r, uint8_t a) : blue(b), green(g), red(r), alpha(a) {}
  CPixel(const CPixel&) = default;
  QX_API CPixel& operator=(const CPixel&) = default;

  // Alpha takes no part in comparisons and arithmetic.
  QX_API int operator==(CPixel other) const {
    return blue == other.blue && green == other.green && red == other.red;
  }
  QX_API int operator!=(CPixel other) const { return !operator==(other); }
  // The sum of the channels' distances, 0 to 765.
  QX_API int operator-(CPixel other) const {
    return std::abs(red - other.red) + std::abs(green - other.green) + std::abs(blue - other.blue);
  }
  QX_API void operator+=(int n) { Add(n); }
  QX_API void operator-=(int n) { Add(-int64_t{n}); }

  // Also stores the grey value in alpha.
  QX_API uint8_t GetGray() { return alpha = GetGray2(); }
  QX_API uint8_t GetGray2() const { return static_cast<uint8_t>((6 * green + 3 * red + blue) / 10); }

  CPixel Opaque() const { return {blue, green, red, 255}; }

  uint8_t blue;
  uint8_t green;
  uint8_t red;
  uint8_t alpha;

 private:
  void Add(int64_t n) {
    for (uint8_t* channel : {&red, &green, &blue})
      *channel = static_cast<uint8_t>(std::clamp<int64_t>(*channel + n, 0, 255));
  }
};
static_assert(sizeof(CPixel) == 4);
