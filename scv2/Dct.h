#pragma once

#include <array>
#include <cstdint>

constexpr int DCT_SIZE = 8;
constexpr int DCT_COEFFICIENTS = DCT_SIZE * DCT_SIZE;

// 8x8 samples or coefficients, row by row unless zig-zag order is named. A row of coefficients has one
// vertical frequency.
using CDctBlock = std::array<int16_t, DCT_COEFFICIENTS>;

// For each place of a block, its position in the zig-zag scan.
inline constexpr std::array<uint8_t, DCT_COEFFICIENTS> ZIGZAG_POSITION{0,  1,  5,  6,  14, 15, 27, 28,  //
                                                                       2,  4,  7,  13, 16, 26, 29, 42,  //
                                                                       3,  8,  12, 17, 25, 30, 41, 43,  //
                                                                       9,  11, 18, 24, 31, 40, 44, 53,  //
                                                                       10, 19, 23, 32, 39, 45, 52, 54,  //
                                                                       20, 22, 33, 38, 46, 51, 55, 60,  //
                                                                       21, 34, 37, 47, 50, 56, 59, 61,  //
                                                                       35, 36, 48, 49, 57, 58, 62, 63};

// And the other way round.
inline constexpr std::array<uint8_t, DCT_COEFFICIENTS> ZIGZAG_PLACE = [] {
  std::array<uint8_t, DCT_COEFFICIENTS> places{};
  for (uint8_t place = 0; place < DCT_COEFFICIENTS; ++place) places[ZIGZAG_POSITION[place]] = place;
  return places;
}();

// The transforms work in place and are scaled as in JPEG, without its level shift: the DC is 8 times the
// mean. Their roundings are part of the format. The plain forms define the results of the vector forms.

// For samples of 0..255.
void ForwardDct8x8(CDctBlock& block);
void ForwardDct8x8Plain(CDctBlock& block);

// For any coefficients. The samples are not clamped.
void InverseDct8x8(CDctBlock& block);
void InverseDct8x8Plain(CDctBlock& block);
