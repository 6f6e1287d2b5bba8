#pragma once

#include "scv2/BlockView.h"
#include "scv2/Dct.h"

// A photo block in the order of its section: the luma of its four quarters, in rows from the top, then Cb
// and Cr at half resolution.
struct CPhotoSamples {
  static constexpr int NEUTRAL_CHROMA = 128;
  static constexpr int LUMA_BLOCKS = 4;
  static constexpr int CHROMA_BLOCKS = 2;

  std::array<CDctBlock, LUMA_BLOCKS> luma;
  CDctBlock cb;
  CDctBlock cr;

  // The samples of a pixel, followed by those to its right within the quarter.
  int16_t* Luma(int x, int y) {
    return &luma[y / DCT_SIZE * 2 + x / DCT_SIZE][y % DCT_SIZE * DCT_SIZE + x % DCT_SIZE];
  }
  static int ChromaIndex(int x, int y) { return y / 2 * DCT_SIZE + x / 2; }
};
