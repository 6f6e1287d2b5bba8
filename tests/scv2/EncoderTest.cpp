/*
 * Checks the encoder's choices: the bytes it writes, the type it gives each block, and what it
 * remembers from frame to frame. Most tests send tiles through the fixture, which decodes each
 * frame at once, so that they can look at the sections, at the block types or at the picture
 * shown. SendKey starts from a key frame, and a Send after it codes a delta frame against the
 * encoder's cache and palette. Thresholds are tested from both sides, with tiles whose number of
 * colour changes is known exactly.
 */
#include <utility>

#include "scv2/Deflater.h"
#include "scv2/SCV2Palette.h"
#include "tests/scv2/CodecFixture.h"

namespace {

using Encoder = CCodecFixture;

constexpr CColor BLACK = 0xFF000000, WHITE = 0xFFFFFFFF, GRAY = 0xFF808080;
constexpr CColor RED = 0xFFFF0000, GREEN = 0xFF00FF00, BLUE = 0xFF0000FF;

// The first `width` columns are `left`, the other 16 - `width` are `right`.
CTile Split(CColor left, int width, CColor right) {
  return TileOf([=](int x, int) { return x < width ? left : right; });
}

// The bands are 4, 4 and 8 rows high.
CTile Bands(CColor top, CColor middle, CColor bottom) {
  return TileOf([=](int, int y) { return y < 4 ? top : y < 8 ? middle : bottom; });
}

// Three colours, which change `changes` times along the rows.
CTile Busy(int changes) {
  // Relies on being called row by row from left to right, as the colour is carried along. A new
  // row goes on with the last colour, so a tile holds at most 16 * 15 = 240 changes. With all of
  // them each row starts red again, as 15 is a multiple of 3, and has 6 red, 5 green and 5 blue
  // pixels.
  return TileOf([&, color = 0](int x, int) mutable {
    if (x > 0 && changes-- > 0) ++color;
    return std::array{RED, GREEN, BLUE}[color % 3];
  });
}

std::vector<CTile> Several(int count, auto tileFor) {
  std::vector<CTile> tiles;
  for (int i = 0; i < count; ++i) tiles.push_back(tileFor(i));
  return tiles;
}

TEST_F(Encoder, WritesHeaderAndRunsByteForByte) {
  // One flat block, a run of two with two colours, and a run of two with three, which become raw.
  const std::vector tiles{Flat(RED), Split(WHITE, 3, BLUE), Split(RED, 8, GREEN), Bands(RED, GREEN, BLUE),
                          Bands(BLUE, WHITE, RED)};
  SendKey(SCV2_MODE_RGB565, tiles);

  CByteReader in(frame);
  EXPECT_EQ(Copied(in.Take(14)), (Bytes{'S', 'C', 'V', '2', 21, 0, 80, 0, 16, 0, 6, 98, 0, 0}));
  // The reads in the braces happen from left to right, so these are the lengths of block map,
  // colour A, colour B, mask and raw, in the order in which the sections follow.
  const size_t lengths[] = {in.U16(), in.U16(), in.U16(), in.U32(), in.U32()};
  EXPECT_EQ(Copied(in.Take(8)), Bytes(8, 0));
  EXPECT_EQ(Unzipped(in.Take(lengths[0])), (Bytes{0, 1, 1, 2, 2, 0}));
  EXPECT_EQ(Unzipped(in.Take(lengths[1])), (Bytes{0x00, 0xF8, 0xFF, 0xFF, 0xE0, 0x07, 0}));  // The brighter.
  EXPECT_EQ(Unzipped(in.Take(lengths[2])), (Bytes{0x1F, 0x00, 0x00, 0xF8, 0}));
  // A set bit means colour B, the darker one. Blue from column 3 on gives 0x1F 0xFF, red in the
  // left half 0xFF 0x00. The blocks of a run take turns row by row, so these four bytes repeat 16
  // times.
  EXPECT_EQ(Unzipped(in.Take(lengths[3])), Joined({Repeated({0x1F, 0xFF, 0xFF, 0x00}, 16), {0}}));
  // Raw pixels are interleaved in the same way: 16 pixels of the left block, then 16 of the right,
  // two bytes each with the low byte first.
  const auto rows = [](const Bytes& left, const Bytes& right, int count) {
    return Repeated(Joined({Repeated(left, 16), Repeated(right, 16)}), count);
  };
  EXPECT_EQ(Unzipped(in.Take(lengths[4])), Joined({rows({0x00, 0xF8}, {0x1F, 0x00}, 4),
                                                   rows({0xE0, 0x07}, {0xFF, 0xFF}, 4),
                                                   rows({0x1F, 0x00}, {0x00, 0xF8}, 8),
                                                   {0}}));
  // Nothing may follow the raw section, as there is no photo.
  EXPECT_EQ(in.Remaining(), 0u);
  for (int block = 0; block < 5; ++block) EXPECT_EQ(Shown(block), AsRgb565(tiles[block]));
}

// One symbol fills its stream to the last byte.
TEST_F(Encoder, ASingleFlatBlockInEveryMode) {
  // A PAL16 palette takes 16 * 12 bits = 24 bytes. In PAL256 the code 0x4B3 = 1203 is written as
  // four steps of 254 and one of 187, followed by 255 unused entries.
  const struct {
    int mode;
    Bytes colorA, palette;
    CColor shown;
  } cases[] = {
      // Red has grey 76 and, without its lowest bit, the code 0x4B3: Y 75, Cb -43, Cr 127.
      {SCV2_MODE_MONO, {0x40, 0}, {}, 0xFF404040},
      {SCV2_MODE_PAL16, {0x00, 0}, Joined({{0x3B, 0x40}, Bytes(22, 0)}), Opaque(153, 40, 0)},
      {SCV2_MODE_GRAY, {0x40, 0}, {}, 0xFF404040},
      {SCV2_MODE_PAL256,
       {0, 0},
       Joined({{255, 255, 255, 255, 0x4B3 - 4 * 254}, Bytes(255, 0)}),
       Opaque(161, 37, 15)},
      {SCV2_MODE_CODE12, {0xB3, 0x40, 0}, {}, Opaque(161, 37, 15)},
      {SCV2_MODE_RGB565, {0x00, 0xF8, 0}, {}, 0xFFF80000},
  };
  for (const auto& [mode, colorA, palette, shown] : cases) {
    SCOPED_TRACE(mode);
    CFrameParts parts = SendKey(mode, {Flat(RED)});
    EXPECT_EQ(parts.colorA, colorA);
    EXPECT_EQ(parts.palette, palette);
    EXPECT_EQ(Shown(0), Flat(shown));

    parts = Send();
    // MONO writes its colour A and mask streams even when no block needs them, with just the
    // closing 0. In the other modes they are absent.
    const Bytes monoStream = mode == SCV2_MODE_MONO ? Bytes{0} : Bytes{};
    EXPECT_EQ(parts.blockMap, (Bytes{BLOCK_UNCHANGED, 0}));
    EXPECT_EQ(Joined({parts.palette, parts.colorB, parts.raw, parts.dctHeader}), Bytes{});
    EXPECT_EQ(parts.colorA, monoStream);
    EXPECT_EQ(parts.mask, monoStream);
  }
}

TEST_F(Encoder, ClassifiesByColorsAndChanges) {
  // Key frames allow 110 changes, or 100 in MONO, before a tile with more than two colours stops
  // being raw or two-coloured. Above that it becomes a photo, or a flat block of the average
  // colour in MONO and with DCT off. PAL16 keeps it raw.
  const struct {
    const char* what;
    CTile tile;
    int mode;
    bool dct;
    uint8_t type;
    Bytes colorA;
  } cases[] = {
      {"lowest bits", Bands(GRAY, GRAY + 1, GRAY + 0x010100), 6, true, SCV2_BLOCK_FLAT, {0x10, 0x84, 0}},
      {"equal codes", Split(0x808086, 8, 0x808088), 6, true, SCV2_BLOCK_FLAT, {0x10, 0x84, 0}},
      {"equal greys", Split(0xF00000, 8, 0x007800), 6, true, SCV2_BLOCK_TWO_COLOR, {0xC0, 0x03, 0}},
      {"at the threshold", Busy(110), 6, true, SCV2_BLOCK_RAW, {}},
      {"above it", Busy(111), 6, true, SCV2_BLOCK_DCT, {}},
      {"above it in PAL16", Busy(111), 2, true, SCV2_BLOCK_RAW, {}},
      {"DCT off", Busy(240), 6, false, SCV2_BLOCK_FLAT, {0x69, 0x5A, 0}},  // 6, 5 and 5 sixteenths
      {"at MONO's threshold", Busy(100), 1, true, SCV2_BLOCK_TWO_COLOR, {0x90, 0}},
      {"above MONO's", Busy(101), 1, true, SCV2_BLOCK_FLAT, {0x30, 0}},
  };
  for (const auto& [what, tile, mode, dct, type, colorA] : cases) {
    params.dct = dct;
    EXPECT_EQ(SendKey(mode, {tile}).colorA, colorA) << what;
    EXPECT_EQ(Types(), Bytes{type}) << what;
  }
}

TEST_F(Encoder, MonoTurnsTheDarkerPixelsBlack) {
  SendKey(SCV2_MODE_MONO, {Bands(WHITE, 0xC0C0C0, 0x202020)});
  // White and 0xC0 cover 64 pixels each and average 0xDF, of which four bits leave 0xD0.
  EXPECT_EQ(Shown(0), Bands(0xD0D0D0, 0xD0D0D0, BLACK));
  // The encoder blackened the dark pixels in the caller's image too, and left the bright ones as
  // they were.
  EXPECT_EQ(TileAt(source, 0), Bands(WHITE, 0xC0C0C0, BLACK));
}

// A caller that codes the picture it decoded goes by this to know whether the picture is still the decoder's.
TEST_F(Encoder, OnlyMonoAndHalfSizePaintIntoTheImage) {
  const std::vector tiles{Bands(WHITE, 0xC0C0C0, 0x202020), Busy(240), Split(WHITE, 3, BLUE), Flat(RED)};
  for (const bool halfSize : {false, true}) {
    for (int mode = SCV2_MODE_MONO; mode <= SCV2_MODE_RGB565; ++mode) {
      SCOPED_TRACE(testing::Message() << "mode " << mode << (halfSize ? " at half size" : ""));
      params.halfSize = halfSize;
      SendKey(mode, tiles, 2);
      bool isPainted = false;
      for (int block = 0; block < 4; ++block) isPainted |= TileAt(source, block) != tiles[block];
      // Holds in one direction only: painting must have been announced, but MayPaintIntoImage may
      // also say yes when nothing was painted.
      EXPECT_TRUE(!isPainted || CSCV2Encoder::MayPaintIntoImage(params));
      // Here painting really has to happen, or the check above would pass without having tested
      // anything.
      const bool isSeenToPaint = mode == SCV2_MODE_MONO || (halfSize && mode == SCV2_MODE_RGB565);
      EXPECT_TRUE(isPainted || !isSeenToPaint);
    }
  }
}

TEST_F(Encoder, DeltaFramesNeedMoreAndBusierPhotoBlocks) {
  const auto sendBusy = [&](int count, int changes) {
    SendKey(SCV2_MODE_RGB565, std::vector(6, Flat(WHITE)));
    // Each busy tile has one change more than the one before, so none is a copy of another.
    Send(Several(6, [&](int i) { return i < count ? Busy(changes + i) : Flat(WHITE); }));
    return CountOf(SCV2_BLOCK_DCT);
  };
  EXPECT_EQ(sendBusy(6, 131), 6u);
  // The first tile has 130 changes and the others 131 to 135. That leaves five that are busy
  // enough, one too few, so all six become raw.
  EXPECT_EQ(sendBusy(6, 130), 0u);
  EXPECT_EQ(sendBusy(5, 200), 0u);
  EXPECT_EQ(Shown(0), AsRgb565(Busy(200)));
}

TEST_F(Encoder, QualityFallsAsPhotosFillTheFrame) {
  const struct {
    // The share of photos lowers the quality, from 98 to 61 when half the blocks are photos. A low
    // request such as 20 is not raised, and requests outside 0 to 255 are clamped.
    int asked, photosOf20, used;
  } cases[] = {{98, 1, 98}, {98, 2, 90}, {98, 10, 61}, {98, 20, 25}, {20, 10, 20}, {-5, 1, 0}, {257, 1, 255}};
  for (const auto& test : cases) {
    params.quality = test.asked;
    const auto tiles = Several(20, [&](int i) { return i < test.photosOf20 ? Noise(i) : Flat(WHITE); });
    EXPECT_EQ(SendKey(SCV2_MODE_RGB565, tiles).header.quality, test.used);
  }
}

TEST_F(Encoder, RepeatsComeFromTheCacheFirstAndThenFromNeighbors) {
  SendKey(SCV2_MODE_RGB565, std::vector(4, Flat(BLACK)), 2);
  // The first block is coded, the second copies its left neighbour, the third the one above. The
  // fourth could copy either, and left wins.
  EXPECT_EQ(Types(), (Bytes{0, 5, 6, 5}));
  const auto show = [&](int level) {
    Send(std::vector(4, Flat(level * 0x101010)), 2);
    EXPECT_EQ(Shown(3), Flat(level * 0x101010));
    return Types()[3];
  };
  // Each level is new to the cache, so the last block falls back on its left neighbour.
  for (int level = 1; level < 9; ++level) EXPECT_EQ(show(level), SCV2_BLOCK_COPY_LEFT);
  // Position 0 is the latest entry, so black now lies behind the eight levels that came after it.
  EXPECT_EQ(show(0), SCV2_BLOCK_CACHED + 8);
  // Using black moved it to the front, and level 8 is right behind it.
  EXPECT_EQ(show(8), SCV2_BLOCK_CACHED + 1);
  EXPECT_EQ(show(9), SCV2_BLOCK_COPY_LEFT);
  // Level 9 pushed out level 1, so nine entries are kept here.
  EXPECT_EQ(show(1), SCV2_BLOCK_COPY_LEFT) << "the oldest has dropped out";
}

// Weights such as 1, 2, 3, 5 take a dot on the third pixel for dots on the first two.
TEST_F(Encoder, BlocksThatSmallWeightsConfuseStayApart) {
  CTile one = Flat(BLACK), other = one;
  one[0] = one[1] = other[2] = WHITE;
  SendKey(SCV2_MODE_RGB565, {one, other});
  EXPECT_EQ(Shown(1), AsRgb565(other));
  // Swapped, the tiles test the comparison with the cache, where the frame before tested that with
  // the left neighbour.
  Send({other, one});
  EXPECT_EQ(Shown(0), AsRgb565(other));
}

TEST_F(Encoder, TheRowMaskCountsInDeltaFramesOnly) {
  // One byte for each row of blocks, where 0 means skip. The key frame codes row 0 all the same.
  const Bytes mask{0, 1};
  encoder.SetRowMask(mask);
  SendKey(SCV2_MODE_RGB565, {Flat(RED), Flat(BLUE)}, 1);
  EXPECT_EQ(Types(), (Bytes{0, 0}));
  Send({Flat(GREEN), Flat(RED)}, 1);
  EXPECT_EQ(Types(), (Bytes{BLOCK_UNCHANGED, SCV2_BLOCK_FLAT}))
      << "a row that was skipped is not copied from";
  // Green was never sent, so the decoder still shows the red of the key frame.
  EXPECT_EQ(Shown(0), AsRgb565(Flat(RED)));
}

// Unlike a skipped row, a block promised unchanged keeps its hash for its neighbours to be copies of.
TEST_F(Encoder, TheBlockMaskIsBelievedInDeltaFramesForBlocksCodedBefore) {
  // One byte for each block, where 0 promises that it has not changed.
  Bytes mask{0, 1};
  encoder.SetBlockMask(mask);
  SendKey(SCV2_MODE_RGB565, {Flat(RED), Flat(BLUE)});
  EXPECT_EQ(Types(), (Bytes{SCV2_BLOCK_FLAT, SCV2_BLOCK_FLAT}));
  Send({Flat(GREEN), Flat(RED)});
  EXPECT_EQ(Types(), (Bytes{BLOCK_UNCHANGED, SCV2_BLOCK_COPY_LEFT}));
  EXPECT_EQ(Shown(0), AsRgb565(Flat(RED))) << "taken at its word";

  encoder.Reset();
  Send({Flat(GREEN), Flat(RED)});
  EXPECT_EQ(Types(), (Bytes{SCV2_BLOCK_FLAT, SCV2_BLOCK_FLAT})) << "the cache does not know the block";
  // Three bytes for two blocks: the mask is ignored, so blue is noticed although byte 0 is 0.
  mask.push_back(0);
  encoder.SetBlockMask(mask);
  Send({Flat(BLUE), Flat(RED)});
  EXPECT_EQ(Types(), (Bytes{SCV2_BLOCK_FLAT, BLOCK_UNCHANGED})) << "a mask of another length";
}

TEST_F(Encoder, ResetForgetsCacheAndPaletteWithoutMakingAKeyFrame) {
  SendKey(SCV2_MODE_PAL256, {Flat(RED)});
  encoder.Reset();
  const CFrameParts parts = Send();
  // Send has cleared params.keyFrame, and Reset does not set it again. What changes is that
  // palette and block are sent anew.
  EXPECT_TRUE(parts.header.delta);
  EXPECT_FALSE(parts.palette.empty());
  EXPECT_EQ(Types(), Bytes{SCV2_BLOCK_FLAT});
}

TEST_F(Encoder, ANewSizeOrModeInADeltaFrameStaysReadable) {
  SendKey(SCV2_MODE_PAL16, {Flat(RED), Flat(BLUE)});
  // The grid goes from 2 x 1 to 1 x 2, so the encoder makes a key frame that nobody asked for. The
  // decoder would refuse a delta frame on another grid.
  EXPECT_FALSE(Send({Flat(RED), Flat(BLUE)}, 1).header.delta);
  params.colorMode = SCV2_MODE_PAL256;
  Send({Flat(GRAY), Flat(BLUE)}, 1);
  EXPECT_EQ(Shown(0), Flat(GRAY));
}

TEST_F(Encoder, RefusesWhatTheFormatCannotHold) {
  // The image is still empty. Encode is called directly because Send expects success.
  EXPECT_FALSE(encoder.Encode(source, frame));
  // One pixel wider than the largest width, 32767.
  source.Create(32768, 1);
  EXPECT_FALSE(encoder.Encode(source, frame));
  PutTiles(source, 1, {Flat(RED)});
  encoder.SetParams({.colorMode = 7});
  EXPECT_FALSE(encoder.Encode(source, frame));
}

TEST_F(Encoder, ThePaletteIsRenewedAboveTwentyRawBlocks) {
  for (const int count : {20, 21}) {
    SendKey(SCV2_MODE_PAL256, std::vector(21, Flat(WHITE)));
    // With 2 to 22 changes the tiles have three colours and stay far below the photo threshold.
    // They all differ, so none is a copy and exactly `count` become raw.
    const auto tiles = Several(21, [&](int i) { return i < count ? Busy(2 + i) : Flat(WHITE); });
    EXPECT_EQ(Send(tiles).palette.empty(), count == 20);
  }
}

TEST_F(Encoder, PaletteStepsGoOnAfterAByte255) {
  const struct {
    uint16_t code;
    // 255 stands for 254 with more to come, so 255 itself needs {255, 1}, while 508 = 254 + 254
    // ends with a plain 254.
    Bytes steps;
  } cases[] = {{254, {254}}, {255, {255, 1}}, {508, {255, 254}}, {257, {255, 3}}};
  for (const auto& [code, steps] : cases) {
    CHistogram histogram{};
    // Two, because a colour that was seen only once gets no entry.
    histogram[code] = 2;
    CSCV2Palette palette;
    palette.BuildPalette(histogram, SCV2_MODE_PAL256);
    CDeflater deflater(ESCV2Effort::FAST);
    Bytes section;
    palette.WriteSection(deflater, section);
    EXPECT_EQ(Unzipped(section), Joined({steps, Bytes(255, 0)}));
  }
}

TEST_F(Encoder, Pal256MapsEveryColorToAChosenEntry) {
  // Seen once, the dark dot gets no entry, and is nearer to a free one's black than to any other.
  CTile dotted = Split(GRAY, 8, WHITE);
  dotted[0] = 0xFF080808;
  SendKey(SCV2_MODE_PAL256, {dotted});
  EXPECT_EQ(Shown(0), Split(GRAY, 8, 0xFCFCFC));

  // A delta frame with one flat block brings no new palette, so the nearest entry has to do.
  Send({Flat(0xF0F0F0)});
  EXPECT_EQ(Shown(0), Flat(0xFCFCFC)) << "a colour that came after the palette";

  // Photos add no colours to the palette, so grey can only be exact if the next frame does not
  // rely on what this one left.
  SendKey(SCV2_MODE_PAL256, {Noise(1), Noise(2)});
  Send({Flat(GRAY), Noise(2)});
  EXPECT_EQ(Shown(0), Flat(GRAY)) << "after a frame that gave the palette no colours";

  SendKey(SCV2_MODE_PAL256, {Noise(1)});
  // A single photo is too few for a delta frame, so the block is turned raw after all and needs
  // palette entries for its colours.
  Send({Busy(240)});
  EXPECT_EQ(Shown(0)[0], Opaque(161, 37, 15)) << "in a photo block that was made raw";
}

TEST_F(Encoder, Pal256HasEntriesEvenWhenAllColorsTie) {
  std::array<bool, COLOR_CODES> taken{};
  std::vector<CTile> chart;
  for (std::mt19937 random(1); chart.size() < 300;) {
    const CColor color = random() & 0xFEFEFE;
    // exchange marks the code and tells whether it was marked before, so the chart gets 300
    // different codes, each in one block of its own. All counts are therefore equal.
    if (!std::exchange(taken[ColorToCode(color)], true)) chart.push_back(Flat(color));
  }
  SendKey(SCV2_MODE_PAL256, chart);
  int exact = 0;
  for (int block = 0; block < 300; ++block)
    exact += Shown(block)[0] == CodeToColor(ColorToCode(chart[block][0]));
  // There are 256 entries for 300 colours. The other blocks show a near colour.
  EXPECT_GE(exact, 255);
}

TEST_F(Encoder, HalfSizeAveragesAndFlattensPhotos) {
  params.halfSize = true;
  const CTile stripes = TileOf([](int x, int) { return x % 2 ? 0x202020 : 0x606060; });
  SendKey(SCV2_MODE_RGB565, {stripes, Busy(240), stripes, Flat(0x5F4F4F)}, 2);
  ASSERT_EQ(decoded.Size(), (CSize{16, 16}));
  // The stripes average (0x20 + 0x60) / 2 = 0x40. The photo becomes its mean colour, 6/16 of 255 =
  // 0x5F for red and 5/16 = 0x4F for the others, the same as the flat tile below it.
  EXPECT_EQ(Shown(0), AsRgb565(Split(0x404040, 8, 0x5F4F4F)));

  // Odd sizes are rounded down, 35 to 17 and 33 to 16, which leaves a single whole block.
  source.Create(35, 33);
  for (CPixel& pixel : source.Pixels()) SetColor(pixel, WHITE);
  for (int round = 0; round < 2; ++round) {
    Send();
    EXPECT_EQ(decoded.Size(), (CSize{17, 16}));
    EXPECT_EQ(Types(), Bytes{SCV2_BLOCK_FLAT});
    EXPECT_EQ(Shown(0), AsRgb565(Flat(WHITE)));
  }
}

}  // namespace
