/*
 * Builds test pictures from block-sized tiles and moves tiles into and out of images. Blocks are
 * numbered row by row, so a list of tiles and a column count describe a whole image. CScene keeps
 * such a list and changes it from one frame to the next, all from one seeded generator, so the
 * number and order of its draws decide every later picture.
 */
#pragma once

// Images made of tiles, one to a block.

#include <random>
#include <vector>

#include "scv2/BlockView.h"

using CTile = std::array<CColor, SCV2_BLOCK_PIXELS>;

// From a function of x and y.
inline CTile TileOf(auto colorAt) {
  // Pixels are asked for row by row, which matters when colorAt draws random numbers.
  CTile tile;
  for (int i = 0; i < SCV2_BLOCK_PIXELS; ++i)
    tile[i] = OPAQUE_BLACK | colorAt(i % SCV2_BLOCK_SIZE, i / SCV2_BLOCK_SIZE);
  return tile;
}

inline CTile Flat(CColor color) {
  return TileOf([=](int, int) { return color; });
}

inline CTile Noise(uint32_t seed) {
  std::mt19937 random(seed);
  return TileOf([&](int, int) { return static_cast<CColor>(random()); });
}

inline void PutTile(CQxImage& image, int block, const CTile& tile) {
  const int columns = image.Width() / SCV2_BLOCK_SIZE;
  CopyBlock(CBlockView::Of(image).Neighbor(block % columns, block / columns),
            {reinterpret_cast<CPixel*>(const_cast<CColor*>(tile.data())), SCV2_BLOCK_SIZE});
}

// With 8 columns, block 10 starts one block down and two across. Copying row by row makes no
// assumption about how the image's rows follow each other in memory.
inline CTile TileAt(const CQxImage& image, int block) {
  const int columns = image.Width() / SCV2_BLOCK_SIZE;
  CTile tile;
  for (int y = 0; y < SCV2_BLOCK_SIZE; ++y) {
    const CPixel* row = image.Row(block / columns * SCV2_BLOCK_SIZE + y) + block % columns * SCV2_BLOCK_SIZE;
    std::memcpy(&tile[y * SCV2_BLOCK_SIZE], row, SCV2_BLOCK_SIZE * sizeof(CPixel));
  }
  return tile;
}

// The number of tiles must be a multiple of the columns, as the division drops a part row: 48
// tiles in 8 columns make 6 rows.
inline void PutTiles(CQxImage& image, int columns, const std::vector<CTile>& tiles) {
  const auto count = static_cast<int>(tiles.size());
  image.Create(columns * SCV2_BLOCK_SIZE, count / columns * SCV2_BLOCK_SIZE);
  for (int block = 0; block < count; ++block) PutTile(image, block, tiles[block]);
}

// A screen on which blocks of every kind come, go and come back. The same on every platform.
class CScene {
 public:
  CScene(int blocks, uint32_t seed) : m_random(seed), m_shown(blocks) {
    for (CTile& tile : m_recurring) tile = NewTile();
    for (CTile& tile : m_shown) tile = NewTile();
  }

  const std::vector<CTile>& Tiles() const { return m_shown; }

  void Advance() {
    const int percent = std::array{2, 30, 100}[Below(3)];
    const bool recurring = Below(4) > 0;
    for (CTile& tile : m_shown) {
      if (Below(100) < percent) tile = recurring ? m_recurring[Below(RECURRING_TILES)] : NewTile();
    }
  }

 private:
  // More tiles than the cache is deep, so that some return after their entry has been pushed out.
  static constexpr int RECURRING_TILES = SCV2_CACHE_DEPTH + 3;

  // A plain remainder, because the standard distributions may give different numbers on different
  // platforms. The limit must not be 0.
  int Below(int limit) { return static_cast<int>(m_random() % limit); }

  CTile NewTile() {
    const auto color = [&] {
      // One color in six is nearly black, with channels of 0 to 7.
      const CColor range = Below(6) == 0 ? 0x070707 : 0xFFFFFF;
      return static_cast<CColor>(m_random() & range);
    };
    const CColor a = color(), b = color(), c = color();
    const int kind = Below(7), often = 2 + Below(12);
    return TileOf([&](int x, int y) -> CColor {
      switch (kind) {
        case 0:
          // Flips only the lowest bit of blue, while the default case flips the next one up.
          return a ^ Below(2);
        case 1:
          return Below(2) ? a : b;
        case 2:
          return Below(often) ? a : Below(2) ? b : c;
        case 3:
          return OpaqueClamped(Red(a) + x * often, Green(a) - y * often, Blue(a) + Below(often));
        case 4:
          return a ^ (m_random() & 0x1F1F1F);
        case 5:
          // Sets each channel to 0 or 255, which gives eight colors.
          return (m_random() & 0x010101) * 0xFF;
        default:
          return a ^ 2 * Below(2);
      }
    });
  }

  std::mt19937 m_random;
  std::array<CTile, RECURRING_TILES> m_recurring;
  std::vector<CTile> m_shown;
};
