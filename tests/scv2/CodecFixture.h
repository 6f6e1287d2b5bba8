#pragma once

#include <gtest/gtest.h>

#include "scv2/SCV2Decoder.h"
#include "scv2/SCV2Encoder.h"
#include "tests/scv2/FrameParts.h"
#include "tests/scv2/Scene.h"
#include "tests/support/TestSupport.h"

// An encoder feeding a decoder.
class CCodecFixture : public testing::Test {
 protected:
  // Codes `source` with `params`, after which delta frames follow.
  CFrameParts Send() {
    encoder.SetParams(params);
    params.keyFrame = false;
    EXPECT_TRUE(encoder.Encode(source, frame));
    EXPECT_TRUE(decoder.Decode(frame, decoded));
    return TakeApart(frame);
  }
  // As one row of blocks, unless the columns are given.
  CFrameParts Send(const std::vector<CTile>& tiles, int columns = 0) {
    PutTiles(source, columns ? columns : static_cast<int>(tiles.size()), tiles);
    return Send();
  }
  CFrameParts SendKey(int colorMode, const std::vector<CTile>& tiles, int columns = 0) {
    params.colorMode = colorMode;
    params.keyFrame = true;
    return Send(tiles, columns);
  }

  Bytes Types() const { return decoder.GetBlockMap(); }
  size_t CountOf(uint8_t type) const {
    const Bytes types = Types();
    return std::count(types.begin(), types.end(), type);
  }
  CTile Shown(int block) const { return TileAt(decoded, block); }

  CSCV2Params params{.colorMode = SCV2_MODE_RGB565, .quality = 98};
  CSCV2Encoder encoder;
  CSCV2Decoder decoder;
  CQxImage source, decoded;
  Bytes frame;
};

// What RGB565 leaves of a tile.
inline CTile AsRgb565(CTile tile) {
  for (CColor& color : tile) color &= 0xFFF8FCF8;
  return tile;
}

inline Bytes Repeated(const Bytes& piece, int times) {
  Bytes all;
  while (times-- > 0) CByteWriter(all).Put(piece);
  return all;
}
