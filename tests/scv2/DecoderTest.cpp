/*
 * Checks what the decoder draws, what it keeps between frames and what it refuses. Some frames are
 * built by hand as CFrameParts and serialized with PutTogether, others come from the fixture's
 * encoder and may be damaged before they are decoded. The palette and the block cache carry over
 * from one Decode call to the next, so the order of calls within a test matters.
 */
#include <functional>

#include "tests/scv2/CodecFixture.h"

namespace {

using Decoder = CCodecFixture;

CSCV2FrameHeader Header(int columns, int rows, int colorMode, bool delta = false) {
  return {.delta = delta,
          .width = static_cast<uint16_t>(columns * SCV2_BLOCK_SIZE),
          .height = static_cast<uint16_t>(rows * SCV2_BLOCK_SIZE),
          .colorMode = static_cast<uint8_t>(colorMode),
          .quality = 50};
}

// One photo block without AC coefficients.
CFrameParts DcOnlyPhoto(const Bytes& luma, const Bytes& chroma) {
  CFrameParts parts{
      .header = Header(1, 1, SCV2_MODE_RGB565), .blockMap{3, 0}, .lumaDc = luma, .chromaDc = chroma};
  // Is 0 or 1, and serves as a number below: without chroma its header counts are 0 and the tail
  // is one byte shorter.
  const uint8_t hasChroma = !chroma.empty();
  // 8 + 28 + 28 bytes, the 64 of DCT_HEADER_SIZE. PutTogether puts the DC streams right behind
  // them, so another size would shift everything that follows.
  parts.dctHeader = Joined({{1, 0, 0, 0, hasChroma, 0, 0, 0}, {1}, Bytes(27, 0), {hasChroma}, Bytes(27, 0)});
  parts.dctTail = Bytes(1 + hasChroma, 0);
  return parts;
}

TEST_F(Decoder, DrawsPhotoBlocksQuarterByQuarter) {
  // Quarters count left to right, then down: x = 8, y = 0 gives 1, and x = 0, y = 8 gives 2.
  const auto quarters = [](std::array<CColor, 4> colors) {
    return TileOf([&](int x, int y) { return colors[y / 8 * 2 + x / 8]; });
  };
  ASSERT_TRUE(decoder.Decode(PutTogether(DcOnlyPhoto({0, 32, 64, 200}, {})), decoded));
  // Luma is twice the DC byte: 32 gives 0x40, and 200 gives 400, which is clamped to 0xFF.
  EXPECT_EQ(Shown(0), quarters({0x000000, 0x404040, 0x808080, 0xFFFFFF}));

  // Cb -42 and Cr 126 add 176 to red, -74 to green and -75 to blue. Luma 300 is not clamped before that.
  ASSERT_TRUE(decoder.Decode(PutTogether(DcOnlyPhoto({0, 38, 64, 150}, {43, 127})), decoded));
  // In the last quarter green is 300 - 74 = 226. Clamping luma first would make it 255 - 74 = 181.
  EXPECT_EQ(Shown(0),
            quarters({Opaque(176, 0, 0), Opaque(252, 2, 1), Opaque(255, 54, 53), Opaque(255, 226, 225)}));
}

TEST_F(Decoder, WhatAFrameDoesNotCodeIsBlackOrStays) {
  // Block 0 has no left neighbour to copy, block 1 has no row above it, and type 9 draws nothing.
  // Only block 3 is painted, since a photo type in MONO takes a colour from colour A.
  CFrameParts parts{.header = Header(4, 1, SCV2_MODE_MONO), .blockMap{5, 6, 9, 3, 0}, .colorA{0xF0, 0}};
  // The picture becomes 72 x 19, so a strip at the right and one at the bottom belong to no block.
  parts.header.width += 8;
  parts.header.height += 3;
  for (const CColor background : {OPAQUE_BLACK, CColor{0x12345678}}) {
    // In the first round the image has no pixels yet, so black must come from the decoder. In the
    // second it already has the right size and must keep the odd colour.
    for (CPixel& pixel : decoded.Pixels()) SetColor(pixel, background);
    ASSERT_TRUE(decoder.Decode(PutTogether(parts), decoded));
    EXPECT_EQ(Shown(3), Flat(0xF0F0F0));
    const std::span pixels = decoded.Pixels();
    EXPECT_EQ(std::count_if(pixels.begin(), pixels.end(),
                            [=](CPixel pixel) { return ColorOf(pixel) == background; }),
              72 * 19 - SCV2_BLOCK_PIXELS);
  }
}

TEST_F(Decoder, UnchangedBlocksComeFromTheCacheNotFromTheImage) {
  SendKey(SCV2_MODE_RGB565, {Flat(0xF80000)});
  // The noise would stay visible if the decoder merely left an unchanged block's pixels alone.
  PutTile(decoded, 0, Noise(1));
  Send();
  EXPECT_EQ(Shown(0), Flat(0xF80000));
}

TEST_F(Decoder, ARunMayFillTheWidestRow) {
  constexpr int COLUMNS = 2047;
  // Colours take 4 bits, the high half first, so 2047 of them need 1024 bytes. The last block has
  // an even index and gets the high halves, 1 and 3. Mask bit 0x80 is the leftmost pixel, and a
  // set bit selects colour B.
  const CFrameParts parts{.header = Header(COLUMNS, 1, SCV2_MODE_GRAY),
                          .blockMap = Bytes(COLUMNS, 1),
                          .colorA = Bytes(1024, 0x12),
                          .colorB = Bytes(1024, 0x34),
                          .mask = Repeated({0x80, 0x00}, 16 * COLUMNS)};
  ASSERT_TRUE(decoder.Decode(PutTogether(parts), decoded));
  EXPECT_EQ(Shown(COLUMNS - 1), TileOf([](int x, int) { return x == 0 ? 0x303030 : 0x101010; }));
}

TEST_F(Decoder, KeepsThePaletteAndDrawsEntry4096Black) {
  CFrameParts parts{.header = Header(2, 1, SCV2_MODE_PAL256), .blockMap{0, 0, 0}, .colorA{0, 1, 0}};
  EXPECT_FALSE(decoder.Decode(PutTogether(parts), decoded)) << "no palette yet";

  // Entries are running sums, and a byte of 255 adds 254 and goes on: 15 * 254 + 222 = 4032, then
  // 4032 + 64 = 4096. The 254 zeros repeat that entry, which makes 256 in all.
  parts.palette = Joined({Bytes(15, 255), {4032 - 15 * 254, 64}, Bytes(254, 0)});
  for (int round = 0; round < 2; ++round) {
    ASSERT_TRUE(decoder.Decode(PutTogether(parts), decoded));
    EXPECT_EQ(Shown(0), Flat(0xFCFCFC));
    EXPECT_EQ(Shown(1), Flat(0));
    // The second round has to draw with the palette kept from the first.
    parts.palette.clear();
  }
}

TEST_F(Decoder, RefusesDamagedFramesAndLeavesTheImageAlone) {
  const auto twoColors = TileOf([](int x, int) { return x < 5 ? 0xFF0000 : 0x00FF00; });
  const auto threeColors = TileOf([](int x, int) { return 0xFF << x / 6 * 8; });
  const CFrameParts good = SendKey(SCV2_MODE_PAL256, {Flat(0x808080), twoColors, threeColors, Noise(1)});
  const Bytes key = frame;
  const CTile photo = Shown(3);

  using CParts = CFrameParts;
  // Cuts at the front, because the last byte may be just the closing 0, which a stream can do
  // without.
  const auto shorten = [](Bytes& stream) { stream.erase(stream.begin(), stream.begin() + 2); };
  // Where delta and a block type are set in one assignment, the nonzero type also turns delta on,
  // so that the frame is not refused merely for a cached block in a key frame. 17 * 241 = 4097 is
  // the first palette sum above 4096. 256001 DCs are one more than 64000 photos of four quarters
  // have.
  const std::pair<const char*, std::function<void(CParts&)>> cases[] = {
      {"no width", [](CParts& p) { p.header.width = 0; }},
      {"too wide", [](CParts& p) { p = {.header = Header(2048, 1, 6), .blockMap = Bytes(2048, 5)}; }},
      {"too large",
       [](CParts& p) { p = {.header = Header(2047, 4095, 6), .blockMap = Bytes(2047 * 4095, 5)}; }},
      {"mode 0", [](CParts& p) { p.header.colorMode = 0; }},
      {"mode 7", [](CParts& p) { p.header.colorMode = 7; }},
      {"delta on another grid", [](CParts& p) { p.header = Header(2, 2, SCV2_MODE_PAL256, true); }},
      {"cached in a key frame", [](CParts& p) { p.blockMap[0] = BLOCK_UNCHANGED; }},
      {"unfilled cache entry", [](CParts& p) { p.header.delta = p.blockMap[0] = SCV2_BLOCK_CACHED + 1; }},
      {"cache entry 239", [](CParts& p) { p.header.delta = p.blockMap[0] = 255; }},
      {"short block map", [&](CParts& p) { shorten(p.blockMap); }},
      {"long block map", [](CParts& p) { p.blockMap.push_back(0); }},
      {"short palette", [](CParts& p) { p.palette.pop_back(); }},
      {"palette entry above 4096", [](CParts& p) { p.palette = Bytes(256, 17); }},
      {"short colour A", [&](CParts& p) { shorten(p.colorA); }},
      {"no colour B", [](CParts& p) { p.colorB.clear(); }},
      {"short mask", [&](CParts& p) { shorten(p.mask); }},
      {"short raw", [&](CParts& p) { shorten(p.raw); }},
      {"long raw", [](CParts& p) { p.raw.resize(5000); }},
      {"no DCT section", [](CParts& p) { p.dctHeader.clear(); }},
      {"too few luma DCs", [](CParts& p) { p.lumaDc.pop_back(); }},
      {"too few chroma DCs", [](CParts& p) { p.chromaDc.pop_back(); }},
      {"too many DCs", [](CParts& p) { p.lumaDc.resize(256001); }},
      {"overfull Huffman table", [](CParts& p) { p.dctHeader[9] = 3; }},
      {"short AC stream", [](CParts& p) { p.dctTail.pop_back(); }},
  };
  for (const auto& [what, damage] : cases) {
    // Restores image, palette and cache, so that no case depends on the damage done by the one
    // before.
    ASSERT_TRUE(decoder.Decode(PutTogether(good), decoded));
    CFrameParts parts = good;
    damage(parts);
    EXPECT_FALSE(decoder.Decode(PutTogether(parts), decoded)) << what;
    EXPECT_EQ(Shown(3), photo) << what;
  }
  for (size_t size = 0; size < key.size(); ++size)
    ASSERT_FALSE(decoder.Decode(Copied(ByteSpan(key).first(size)), decoded)) << size;

  // None of these blocks needs an earlier frame, so the delta flag alone must cause the refusal.
  CFrameParts delta = good;
  delta.header.delta = true;
  EXPECT_FALSE(CSCV2Decoder().Decode(PutTogether(delta), decoded)) << "before any key frame";
}

}  // namespace
