#include "imaging/ColorSpaces.h"

#include <cmath>

namespace {

constexpr int NEUTRAL = 128;
constexpr uint8_t HUE_OF_GRAY = 170;

// Counting in thousandths is exact, so no grey is truncated to the level below it.
uint8_t FromThousandths(int value) { return static_cast<uint8_t>(std::clamp(value / 1000, 0, 255)); }

// `part` of `whole` as the nearest of 0 to 255.
uint8_t Share(int part, int whole) { return static_cast<uint8_t>((part * 255 + whole / 2) / whole); }

}  // namespace

CPixel RgbToYuv(CPixel rgb) {
  const uint8_t y = FromThousandths(299 * rgb.red + 587 * rgb.green + 114 * rgb.blue);
  const uint8_t u = FromThousandths(565 * (rgb.blue - y) + 1000 * NEUTRAL);
  const uint8_t v = FromThousandths(713 * (rgb.red - y) + 1000 * NEUTRAL);
  return {v, u, y, rgb.alpha};
}

CPixel YuvToRgb(CPixel yuv) {
  const int y = 1000 * yuv.red;
  const int u = yuv.green - NEUTRAL;
  const int v = yuv.blue - NEUTRAL;
  return {FromThousandths(y + 1770 * u), FromThousandths(y - 344 * u - 714 * v),
          FromThousandths(y + 1403 * v), yuv.alpha};
}

CPixel RgbToHsl(CPixel rgb) {
  const auto [least, most] = std::minmax({rgb.red, rgb.green, rgb.blue});
  const int sum = most + least;
  const int chroma = most - least;
  const uint8_t lightness = Share(sum, 2 * 255);
  if (chroma == 0) return {lightness, 0, HUE_OF_GRAY, rgb.alpha};

  // The colour circle is six times the chroma long, and starts at red.
  const int circle = 6 * chroma;
  const int angle = most == rgb.red     ? (circle + rgb.green - rgb.blue) % circle
                    : most == rgb.green ? 2 * chroma + rgb.blue - rgb.red
                                        : 4 * chroma + rgb.red - rgb.green;
  return {lightness, Share(chroma, std::min(sum, 2 * 255 - sum)), Share(angle, circle), rgb.alpha};
}

CPixel HslToRgb(CPixel hsl) {
  const double lightness = hsl.blue;
  const double reach = hsl.green / 255.0 * std::min(lightness, 255 - lightness);
  // A channel is at its fullest within a sixth of the circle from its own hue, and at its least beyond two.
  const auto channel = [&](int ownSixth) {
    const double distance = std::abs(std::remainder(hsl.red * 6 / 255.0 - ownSixth, 6));
    return static_cast<uint8_t>(std::lround(lightness + reach * std::clamp(3 - 2 * distance, -1.0, 1.0)));
  };
  return {channel(4), channel(2), channel(0), hsl.alpha};
}
