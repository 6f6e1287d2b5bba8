#pragma once

#include "scv2/BlockView.h"
#include "scv2/CoeffCodec.h"

// Draws the photo blocks of a frame. Each 8x8 block of the section (CoeffCodec.h, in the order of
// PhotoSamples.h) is multiplied by its steps (QuantTables.h) and transformed (Dct.h). Then, with 128 taken
// off Cb and Cr, or 0 for both in a section without chroma, and clamped only at the end:
//
//   blue = Y + (1814 Cb >> 10)     green = Y + (-352 Cb - 714 Cr >> 10)     red = Y + (1436 Cr >> 10)
class CImgBlockDecoder {
 public:
  // False when the section is damaged or holds fewer blocks. Throws std::bad_alloc.
  bool DecodeSection(ByteSpan section, int quality, size_t blockCount);
  // Draws the next of those blocks.
  void DecodeDctBlock(CBlockView pixels);

 private:
  void DecodeSamples(CDctBlock& samples, EComponent component);

  CQuantTables m_tables;
  CCoeffCodec m_codec;
};
