#pragma once

#include <array>

#include "base/ByteReader.h"
#include "base/ByteWriter.h"
#include "imaging/QxImage.h"

// What the formats have in common.

constexpr CPixel OPAQUE_BLACK(0, 0, 0, 255);
constexpr CPixel OPAQUE_WHITE(255, 255, 255, 255);

// Every byte is a valid index: entries that a file leaves out are black.
struct CPalette : std::array<CPixel, 256> {
  CPalette() { fill(OPAQUE_BLACK); }
};

inline CPixel GrayPixel(uint8_t level, uint8_t alpha = 255) { return {level, level, level, alpha}; }

inline CPixel ReadBgr(CByteReader& in) { return {in.U8(), in.U8(), in.U8(), 255}; }

inline void WriteBgr(CByteWriter& out, std::span<const CPixel> pixels) {
  for (const CPixel pixel : pixels) {
    for (const uint8_t channel : {pixel.blue, pixel.green, pixel.red}) out.U8(channel);
  }
}

// Value number `x` in a row of values of 1, 2, 4 or 8 bits, the first in the highest bits.
inline uint8_t PackedValue(ByteSpan row, size_t x, int bits) {
  const size_t perByte = 8 / bits;
  return static_cast<uint8_t>(row[x / perByte] >> (perByte - 1 - x % perByte) * bits & ((1 << bits) - 1));
}

// A value from 0 to `most`, stretched over 0 to 255.
inline uint8_t ToByteRange(uint64_t value, uint64_t most) {
  return static_cast<uint8_t>((value * 255 + most / 2) / most);
}

// Many programs write a fourth byte of zeros and do not mean transparency by it.
inline void DropUnusedAlpha(CQxImage& image) {
  const std::span<CPixel> pixels = image.Pixels();
  if (std::any_of(pixels.begin(), pixels.end(), [](CPixel pixel) { return pixel.alpha != 0; })) return;
  for (CPixel& pixel : pixels) pixel.alpha = 255;
}

inline uint32_t PixelsPerMetre(uint16_t dpi) { return (dpi * 10000u + 127) / 254; }

// For the callbacks of C libraries, through which no exception may pass.
inline bool TryAppend(Bytes& file, ByteSpan bytes) noexcept try {
  CByteWriter(file).Put(bytes);
  return true;
} catch (const std::exception&) {
  return false;
}
