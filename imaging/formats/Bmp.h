#pragma once

#include "imaging/formats/Raster.h"

// A BMP file is "BM", the file's size, 4 reserved bytes and the offset of the rows; an information header
// that begins with its own size; channel masks or a colour table; and the rows, each padded to 4 bytes. The
// bottom row comes first unless the height is negative.

struct CBmpInfo {
  uint64_t Stride() const { return (static_cast<uint64_t>(width) * bitCount + 31) / 32 * 4; }

  uint32_t size = 40;
  int32_t width = 0;
  int32_t height = 0;
  uint16_t planes = 1;
  uint16_t bitCount = 24;
  uint32_t compression = 0;
  uint32_t rowBytes = 0;
  uint32_t pixelsPerMetreX = 0;
  uint32_t pixelsPerMetreY = 0;
  uint32_t colorsUsed = 0;
  uint32_t colorsImportant = 0;
};

constexpr uint32_t BMP_FILE_HEADER_SIZE = 14;

// `count` entries, 256 at most, of `entrySize` bytes that begin with blue, green and red.
CPalette ReadBmpPalette(CByteReader& in, size_t count, size_t entrySize);

// One whole stored row of 1, 2, 4, 8 or 24 bits.
void UnpackBmpRow(ByteSpan row, int bitCount, const CPalette& palette, std::span<CPixel> pixels);

// An uncompressed file of 24 bits.
Bytes MakeBmpFile(const CQxImage& image, uint32_t pixelsPerMetreX, uint32_t pixelsPerMetreY);
