#pragma once

// The codec's colour arithmetic.
//
// A colour code has 12 bits: luma / 4 in the top six, then the class of Cb and the class of Cr in three each.
// A class is a sign (4 = negative) and one of the magnitudes 4, 16, 32 and 64. When both classes are 0, the
// colour is grey.

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "imaging/Pixel.h"

// A pixel as one word, 0xAARRGGBB.
using CColor = uint32_t;

constexpr CColor OPAQUE_BLACK = 0xFF000000;
constexpr int COLOR_CODES = 4096;

inline CColor ColorOf(const CPixel& pixel) {
  CColor color;
  std::memcpy(&color, &pixel, sizeof color);
  return color;
}
inline void SetColor(CPixel& pixel, CColor color) {
  std::memcpy(static_cast<void*>(&pixel), &color, sizeof color);
}

constexpr int Red(CColor color) { return color >> 16 & 0xFF; }
constexpr int Green(CColor color) { return color >> 8 & 0xFF; }
constexpr int Blue(CColor color) { return color & 0xFF; }
constexpr CColor Opaque(int red, int green, int blue) { return OPAQUE_BLACK | red << 16 | green << 8 | blue; }
constexpr CColor OpaqueClamped(int red, int green, int blue) {
  return Opaque(std::clamp(red, 0, 255), std::clamp(green, 0, 255), std::clamp(blue, 0, 255));
}

constexpr int Gray(CColor color) { return (3 * Red(color) + 6 * Green(color) + Blue(color)) / 10; }

// From RGB to YCbCr, with 10 fraction bits.
constexpr int COLOR_FRACTION_BITS = 10;
constexpr int LUMA_FROM_RED = 306;
constexpr int LUMA_FROM_GREEN = 601;
constexpr int LUMA_FROM_BLUE = 117;
constexpr int CB_FROM_BLUE = 579;
constexpr int CR_FROM_RED = 730;

constexpr int Luma(CColor color) {
  return (LUMA_FROM_RED * Red(color) + LUMA_FROM_GREEN * Green(color) + LUMA_FROM_BLUE * Blue(color)) >>
         COLOR_FRACTION_BITS;
}
// These two lie within -128..127.
constexpr int Cb(CColor color) { return (Blue(color) - Luma(color)) * CB_FROM_BLUE >> COLOR_FRACTION_BITS; }
constexpr int Cr(CColor color) { return (Red(color) - Luma(color)) * CR_FROM_RED >> COLOR_FRACTION_BITS; }

constexpr int ChromaClass(int chroma) {
  const int magnitude = chroma < 0 ? -chroma : chroma;
  return (chroma < 0 ? 4 : 0) + (magnitude > 9) + (magnitude > 23) + (magnitude > 48);
}

constexpr uint16_t MakeCode(int lumaQuarter, int cbClass, int crClass) {
  return static_cast<uint16_t>(lumaQuarter << 6 | cbClass << 3 | crClass);
}

constexpr uint16_t ColorToCode(CColor color) {
  return MakeCode(Luma(color) / 4, ChromaClass(Cb(color)), ChromaClass(Cr(color)));
}

constexpr CColor CodeToColor(int code) {
  constexpr int CLASS_VALUES[] = {4, 16, 32, 64, -4, -16, -32, -64};
  const int luma = (code >> 6) * 4;
  if (code % 64 == 0) return Opaque(luma, luma, luma);
  const int cb = CLASS_VALUES[code >> 3 & 7], cr = CLASS_VALUES[code & 7];
  return OpaqueClamped(luma + (1436 * cr >> COLOR_FRACTION_BITS),
                       luma + ((-352 * cb - 731 * cr) >> COLOR_FRACTION_BITS),
                       luma + (1812 * cb >> COLOR_FRACTION_BITS));
}

constexpr uint16_t PixelToRgb565(CColor color) {
  return static_cast<uint16_t>((color >> 8 & 0xF800) | (color >> 5 & 0x07E0) | (color >> 3 & 0x001F));
}
// The lost bits come back as zeros.
constexpr CColor Rgb565ToPixel(int symbol) {
  return Opaque(symbol >> 8 & 0xF8, symbol >> 3 & 0xFC, symbol << 3 & 0xF8);
}
