/*
 * Gives access to the 16x16 blocks of a picture in place, and fills or copies them a vector at a
 * time. A CBlockView owns no pixels: it must not outlive its picture, and its pointer arithmetic
 * checks no bounds.
 */
#pragma once

#include "imaging/QxImage.h"
#include "scv2/Color.h"
#include "scv2/FrameFormat.h"
#include "scv2/Simd.h"

// How many whole blocks a picture holds.
struct CBlockGrid {
  int columns = 0;
  int rows = 0;

  static CBlockGrid Of(uint32_t width, uint32_t height) {
    // Partial blocks are dropped: 100x50 pixels give 6 columns and 3 rows, which cover 96x48.
    return {static_cast<int>(width / SCV2_BLOCK_SIZE), static_cast<int>(height / SCV2_BLOCK_SIZE)};
  }
  int Count() const { return columns * rows; }

  bool operator==(const CBlockGrid&) const = default;
};

constexpr int VECTOR_PIXELS = sizeof(__m128i) / sizeof(CPixel);

// The 16x16 pixels of a block, in place.
struct CBlockView {
  CPixel* topLeft;
  ptrdiff_t stride;  // In pixels.

  // The first block of an image.
  static CBlockView Of(CQxImage& image) { return {image.Row(0), image.Width()}; }

  // Negative steps lead left or up, so the caller must know that such a block exists.
  CBlockView Neighbor(int across, int down = 0) const {
    return {Row(down * SCV2_BLOCK_SIZE) + across * SCV2_BLOCK_SIZE, stride};
  }
  CPixel* Row(int y) const { return topLeft + y * stride; }
  // The index counts row by row within the block: 35 is x = 3 in row 2.
  CPixel& Pixel(int index) const { return Row(index / SCV2_BLOCK_SIZE)[index % SCV2_BLOCK_SIZE]; }
};

inline void FillBlock(CBlockView block, CColor color) {
  for (int y = 0; y < SCV2_BLOCK_SIZE; ++y) {
    UNROLLED for (int x = 0; x < SCV2_BLOCK_SIZE; x += VECTOR_PIXELS) Store(block.Row(y) + x, Every32(color));
  }
}

inline void CopyBlock(CBlockView target, CBlockView source) {
  for (int y = 0; y < SCV2_BLOCK_SIZE; ++y) {
    UNROLLED for (int x = 0; x < SCV2_BLOCK_SIZE; x += VECTOR_PIXELS)
        Store(target.Row(y) + x, Load(source.Row(y) + x));
  }
}
