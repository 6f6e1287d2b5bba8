#pragma once

#include <array>
#include <cstdint>

// What the writer and the reader of the palette section (FrameFormat.h) share.

constexpr int PAL16_ENTRIES = 16;
constexpr int PAL16_SYMBOL_BITS = 12;
constexpr int PAL16_SECTION_SIZE = PAL16_ENTRIES * PAL16_SYMBOL_BITS / 8;

constexpr int PAL256_ENTRIES = 256;
constexpr uint8_t PAL256_STEP_GOES_ON = 255;
constexpr int PAL256_PARTIAL_STEP = 254;

using CPaletteCodes = std::array<uint16_t, PAL256_ENTRIES>;
