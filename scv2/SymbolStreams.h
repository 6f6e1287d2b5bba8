#pragma once

#include <algorithm>

#include "scv2/BitBuffer.h"
#include "scv2/FrameFormat.h"

// The four streams that carry the flat, two-colour and raw blocks of a frame.
struct CSymbolStreams {
  CBitBuffer colorA;
  CBitBuffer colorB;
  CBitBuffer mask;
  CBitBuffer raw;

  // Empties them, with room for a frame of that many pixels whatever its blocks are. Throws std::bad_alloc.
  void AllocStreams(size_t pixels, int colorMode) {
    const int bits = SymbolBits(colorMode);
    colorA.Init(CBitBuffer::SizeFor(pixels / SCV2_BLOCK_PIXELS, bits), bits);
    colorB.Init(CBitBuffer::SizeFor(pixels / SCV2_BLOCK_PIXELS, bits), bits);
    mask.Init(CBitBuffer::SizeFor(pixels, 1), 1);
    raw.Init(CBitBuffer::SizeFor(pixels, bits), bits);
  }
};

// How many blocks are taken together from the first of `types` on, which end with their row.
inline int RunLength(ByteSpan types) {
  const uint8_t type = types.front();
  if (type != SCV2_BLOCK_TWO_COLOR && type != SCV2_BLOCK_RAW) return 1;
  return static_cast<int>(
      std::find_if(types.begin(), types.end(), [type](uint8_t next) { return next != type; }) -
      types.begin());
}
