// Frames that outgrow the format's fields, and memory that runs out.

#include <cstdlib>
#include <new>

#include "tests/scv2/CodecFixture.h"

namespace {

// The allocation that counts this down to 0 fails.
int allocationsUntilFailure = 0;

}  // namespace

// Replaces the operator for the whole test program. At 0 nothing fails. Set to 2, the counter lets
// one allocation pass, the second throws, and later ones succeed again because it has reached 0.
void* operator new(size_t size) {
  if (allocationsUntilFailure > 0 && --allocationsUntilFailure == 0) throw std::bad_alloc();
  return std::malloc(size);
}
void* operator new[](size_t size) { return operator new(size); }
// The nothrow forms do not count, so they never use up the countdown.
void* operator new(size_t size, const std::nothrow_t&) noexcept { return std::malloc(size); }
void* operator new[](size_t size, const std::nothrow_t&) noexcept { return std::malloc(size); }
// Memory from the operators above comes from malloc, so every form of delete has to end in free.
[[gnu::noinline]] void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, size_t) noexcept { operator delete(memory); }
void operator delete[](void* memory) noexcept { operator delete(memory); }
void operator delete[](void* memory, size_t) noexcept { operator delete(memory); }

namespace {

class Limits : public CCodecFixture {
 protected:
  // Returns void because ASSERT_EQ needs that. A failure leaves Paint but not the test that called
  // it.
  void Paint(int columns, int rows, auto tileFor) {
    ASSERT_EQ(source.Create(columns * SCV2_BLOCK_SIZE, rows * SCV2_BLOCK_SIZE), QX_OK);
    for (int block = 0; block < columns * rows; ++block) PutTile(source, block, tileFor(block));
  }
  bool ShowsSource(int block) const { return Shown(block) == AsRgb565(TileAt(source, block)); }

  std::mt19937 random{1};
};

TEST_F(Limits, AfterAFailureTheNextFrameStandsOnItsOwn) {
  // Tells the encoder to skip the only row. If it obeyed after a failure, the decoder would go on
  // showing 0x202020.
  const Bytes nothingChanged{0};
  int failures = 0;
  for (int allocation = 1;; ++allocation, ++failures) {
    CSCV2Encoder fresh;
    CSCV2Params delta{.colorMode = SCV2_MODE_PAL256};
    fresh.SetParams(delta);
    PutTiles(source, 1, {Flat(0x202020)});
    ASSERT_TRUE(fresh.Encode(source, frame) && decoder.Decode(frame, decoded));

    delta.keyFrame = false;
    fresh.SetParams(delta);
    // Makes the frame to be interrupted send its palette and block anew.
    fresh.Reset();
    PutTiles(source, 1, {Flat(0x808080)});
    Bytes lost;
    allocationsUntilFailure = allocation;
    const bool ok = fresh.Encode(source, lost);
    // Switched off at once, so that neither the test framework nor the next frame runs into the
    // failure.
    allocationsUntilFailure = 0;
    // The frame needed fewer allocations than `allocation`, so each of them has failed once.
    if (ok) break;

    fresh.SetRowMask(nothingChanged);
    ASSERT_TRUE(fresh.Encode(source, frame) && decoder.Decode(frame, decoded));
    EXPECT_EQ(Shown(0), Flat(0x808080));
  }
  // Without a single failure the loop would have tested nothing.
  EXPECT_GT(failures, 0);
}

TEST_F(Limits, TheDecoderSurvivesAnyFailedAllocation) {
  Send(CScene(16, 1).Tiles());
  for (int allocation = 1;; ++allocation) {
    CSCV2Decoder fresh;
    CQxImage image;
    allocationsUntilFailure = allocation;
    const bool ok = fresh.Decode(frame, image);
    allocationsUntilFailure = 0;
    // The same decoder must take the same frame after the failure, whatever state that left
    // behind.
    ASSERT_TRUE(fresh.Decode(frame, image));
    EXPECT_EQ(TileAt(image, 15), Shown(15));
    if (ok) break;
  }
}

TEST_F(Limits, ColorsBeyondTheirSectionBecomeRaw) {
  // 256 * 136 = 34816 random colours of two bytes are 69632 bytes, more than a 16-bit length can
  // hold.
  Paint(256, 136, [&](int) { return Flat(static_cast<CColor>(random())); });
  Send();
  EXPECT_GT(CountOf(SCV2_BLOCK_FLAT), 30000u);
  EXPECT_GT(CountOf(SCV2_BLOCK_RAW), 0u);
  // The last block lies beyond the overflow, the first well before it.
  EXPECT_TRUE(ShowsSource(0) && ShowsSource(256 * 136 - 1));
}

// Stripes make each tile a photo; the brightness of its quarters is the DC bytes.
CTile Striped(uint32_t quarters) {
  return TileOf([=](int x, int y) {
    // The largest value is 255 * 7 / 8 + 3 * 8 = 247, so no channel carries into the next.
    return 0x010101 * ((quarters >> (y / 8 * 2 + x / 8) * 8 & 0xFF) * 7 / 8 + x % 4 * 8);
  });
}

TEST_F(Limits, PhotosBeyondTheDcLengthBecomeRaw) {
  // 22000 photos have 88000 luma DCs, and random ones do not shrink to the 65535 bytes that their
  // length can express.
  Paint(200, 110, [&](int) { return Striped(static_cast<uint32_t>(random())); });
  Send();
  EXPECT_GT(CountOf(SCV2_BLOCK_DCT), 16000u);
  EXPECT_TRUE(ShowsSource(200 * 110 - 1));
}

TEST_F(Limits, PhotosBeyondWhatADecoderTakesBecomeRaw) {
  const CTile tiles[] = {Striped(0), Striped(0x80808080)};
  // 251 * 256 = 64256 photos, 256 more than a decoder takes. As the width is odd, a tile differs
  // from the one above as well as from the one to its left, so none is a copy.
  Paint(251, 256, [&](int block) { return tiles[block % 2]; });
  Send();
  EXPECT_EQ(CountOf(SCV2_BLOCK_DCT), 64000u);
  EXPECT_TRUE(ShowsSource(251 * 256 - 1));
}

// It takes more than 8K pixels, and cache entries in no order, to make a block map too long.
TEST_F(Limits, BlocksBeyondTheBlockMapBecomeRawAndTheCachesStayInStep) {
  constexpr int COLUMNS = 512, ROWS = 350, LEVELS = 5;
  std::vector<CTile> levels;
  // Multiples of 0x20 survive RGB565 unchanged, so shown and source tiles can be compared
  // directly.
  for (int level = 0; level < LEVELS; ++level) levels.push_back(Flat(0x202020 * level));
  bool overflowed = false;
  for (int count = 0; count < 10; ++count) {
    Paint(COLUMNS, ROWS, [&](int) -> const CTile& { return levels[random() % LEVELS]; });
    Send();
    for (int block = COLUMNS * (ROWS - 1); block < COLUMNS * ROWS; ++block)
      ASSERT_EQ(Shown(block), TileAt(source, block));
    // Ends only after the frame that follows the overflow has been compared too, as caches out of
    // step would show there.
    if (overflowed) return;
    overflowed = count > 0 && CountOf(SCV2_BLOCK_RAW) > 0;
  }
  FAIL() << "The block map never grew too long.";
}

}  // namespace
