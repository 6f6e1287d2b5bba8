#include <algorithm>
#include <functional>
#include <map>

#include "tests/scv2/CodecFixture.h"

namespace {

class Sequence : public CCodecFixture, public testing::WithParamInterface<int> {};

constexpr int COLUMNS = 8;
constexpr int ROWS = 6;

// The checksums come from a plain model of the format that shares no code with the codec. If the pixels
// change, stored recordings may no longer play as they did.
TEST_P(Sequence, SectionsAndPixelsAreWhatTheyAlwaysWere) {
  constexpr std::pair<uint32_t, uint32_t> CHECKSUMS[] = {
      {0x933251AF, 0x4DC6D344}, {0xD6A598F3, 0x21A2139F}, {0x3CE30730, 0xE50A0040},
      {0x8D29788A, 0x4B8F17BE}, {0x92F421AF, 0x5128A12D}, {0x47EFA5E8, 0x43BF2F97},
  };
  params = {.colorMode = GetParam(), .quality = 15 * GetParam()};
  CScene scene(COLUMNS * ROWS, 1);
  uLong sections = 0, pixels = 0;
  for (int count = 0; count < 25; ++count, scene.Advance()) {
    const CFrameParts parts = Send(scene.Tiles(), COLUMNS);
    for (const auto section : CFrameParts::SECTIONS) {
      const Bytes& bytes = parts.*section;
      if (!bytes.empty()) sections = crc32(sections, bytes.data(), static_cast<uInt>(bytes.size()));
    }
    pixels = crc32(pixels, reinterpret_cast<const Bytef*>(decoded.Row(0)), decoded.GetAreaByteSize());
  }
  EXPECT_EQ(sections, CHECKSUMS[GetParam() - 1].first);
  EXPECT_EQ(pixels, CHECKSUMS[GetParam() - 1].second);
}

// The encoder takes tiles with the same codes for the same.
uLong Identity(const CTile& tile) {
  std::array<uint16_t, SCV2_BLOCK_PIXELS> codes;
  std::transform(tile.begin(), tile.end(), codes.begin(),
                 [](CColor color) { return ColorToCode(color & 0xFEFEFE); });
  return crc32(0, reinterpret_cast<const Bytef*>(codes.data()), sizeof codes);
}

// In every mode, a repeated block must look as its content looked when it was last drawn afresh.
TEST_P(Sequence, BothSidesStayInStepThroughKeyFramesResetsAndRowMasks) {
  params.colorMode = GetParam();
  CScene scene(COLUMNS * ROWS, GetParam());
  std::mt19937 random(GetParam());
  std::vector<std::map<uLong, CTile>> looks(COLUMNS * ROWS);
  Bytes rowMask(ROWS, 1);
  encoder.SetRowMask(rowMask);
  size_t oldestEntriesUsed = 0;

  for (int count = 0; count < 300; ++count) {
    const std::vector<CTile> tiles = scene.Tiles();
    Send(tiles, COLUMNS);
    const Bytes types = Types();
    oldestEntriesUsed += CountOf(SCV2_BLOCK_CACHED + SCV2_CACHE_DEPTH - 1);
    for (int block = 0; block < COLUMNS * ROWS; ++block) {
      const uLong identity = Identity(tiles[block]);
      const int type = types[block];
      const int origin = type == SCV2_BLOCK_COPY_LEFT    ? block - 1
                         : type == SCV2_BLOCK_COPY_ABOVE ? block - COLUMNS
                                                         : block;
      ASSERT_TRUE(type <= SCV2_BLOCK_DCT || Shown(block) == looks[origin][identity]) << count << " " << block;
      looks[block][identity] = Shown(block);
    }

    scene.Advance();
    for (int row = 0; row < ROWS; ++row)
      rowMask[row] =
          !std::equal(&tiles[row * COLUMNS], &tiles[row * COLUMNS] + COLUMNS, &scene.Tiles()[row * COLUMNS]);
    params.keyFrame = random() % 80 == 0;
    if (random() % 80 == 0) encoder.Reset();
  }
  EXPECT_GT(oldestEntriesUsed, 0u);
}

// Promises of unchanged blocks make the encoder quicker, never its frames different, also where rows are
// skipped as well.
TEST_P(Sequence, TheBlockMaskChangesNoFrame) {
  params.colorMode = GetParam();
  CScene scene(COLUMNS * ROWS, GetParam());
  std::mt19937 random(GetParam());
  CSCV2Encoder promised;
  Bytes rowMask(ROWS, 1), blockMask(COLUMNS * ROWS, 1);
  encoder.SetRowMask(rowMask);
  promised.SetRowMask(rowMask);
  promised.SetBlockMask(blockMask);
  Bytes promisedFrame;
  size_t unchanged = 0;
  for (int count = 0; count < 300; ++count) {
    const std::vector<CTile> tiles = scene.Tiles();
    promised.SetParams(params);
    PutTiles(source, COLUMNS, tiles);
    ASSERT_TRUE(promised.Encode(source, promisedFrame));
    Send(tiles, COLUMNS);
    ASSERT_EQ(promisedFrame, frame) << count;
    unchanged += std::count(blockMask.begin(), blockMask.end(), 0);

    scene.Advance();
    for (int block = 0; block < COLUMNS * ROWS; ++block)
      blockMask[block] = tiles[block] != scene.Tiles()[block];
    // Now and then a row of unchanged blocks is skipped as well, so that after a reset a block may not have
    // been coded yet.
    for (int row = 0; row < ROWS; ++row)
      rowMask[row] = random() % 4 != 0 || std::any_of(&blockMask[row * COLUMNS],
                                                      &blockMask[row * COLUMNS] + COLUMNS, std::identity());
    params.keyFrame = random() % 80 == 0;
    if (random() % 80 == 0) {
      encoder.Reset();
      promised.Reset();
    }
  }
  EXPECT_GT(unchanged, 300u * COLUMNS * ROWS / 4);
}

// A decoder that may leave unchanged blocks undrawn must draw what one that redraws them draws, also when it
// is handed another image now and then, or a frame that it refuses.
TEST_P(Sequence, LeavingTheImageAloneChangesNoPicture) {
  params.colorMode = GetParam();
  CScene scene(COLUMNS * ROWS, GetParam());
  std::mt19937 random(GetParam());
  CSCV2Decoder sparing;
  sparing.SetImageIsLeftAlone(true);
  CQxImage kept, other;
  for (int count = 0; count < 300; ++count, scene.Advance()) {
    Send(scene.Tiles(), COLUMNS);
    const int turn = static_cast<int>(random() % 20);
    if (turn == 0) {
      ASSERT_FALSE(sparing.Decode(Copied(ByteSpan(frame).first(frame.size() / 2)), kept));
    }
    CQxImage& target = turn == 1 ? other : kept;
    ASSERT_TRUE(sparing.Decode(frame, target)) << count;
    ASSERT_TRUE(std::equal(target.Pixels().begin(), target.Pixels().end(), decoded.Pixels().begin(),
                           [](CPixel a, CPixel b) { return ColorOf(a) == ColorOf(b); }))
        << count;
    params.keyFrame = random() % 80 == 0;
    if (random() % 80 == 0) encoder.Reset();
  }
}

INSTANTIATE_TEST_SUITE_P(EveryMode, Sequence, testing::Range(SCV2_MODE_MONO, SCV2_MODE_RGB565 + 1));

}  // namespace
