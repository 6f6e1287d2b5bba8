#pragma once

#include <span>
#include <vector>

#include "scv2/BlockView.h"

// The colour code of every pixel by one look-up, in 4 MB. The lowest bit of each channel does not count.
class CColorCodeTable {
 public:
  static constexpr CColor SIGNIFICANT_BITS = 0x00FEFEFE;

  // Does nothing the second time. Throws std::bad_alloc.
  void Build();

  uint16_t CodeOf(CColor color) const {
    return m_codes[(color >> 3 & RED_INDEX) | (color >> 2 & GREEN_INDEX) | (color >> 1 & BLUE_INDEX)];
  }

  // The same for the 16 pixels of one row of a block.
  void CodesOfRow(const CPixel* pixels, uint16_t* codes) const {
    const uint16_t* const table = m_codes.data();
    uint32_t indexes[SCV2_BLOCK_SIZE];
    UNROLLED for (int x = 0; x < SCV2_BLOCK_SIZE; x += VECTOR_PIXELS) {
      const __m128i colors = Load(pixels + x);
      const __m128i red = _mm_and_si128(_mm_srli_epi32(colors, 3), Every32(RED_INDEX));
      const __m128i green = _mm_and_si128(_mm_srli_epi32(colors, 2), Every32(GREEN_INDEX));
      const __m128i blue = _mm_and_si128(_mm_srli_epi32(colors, 1), Every32(BLUE_INDEX));
      Store(indexes + x, _mm_or_si128(_mm_or_si128(red, green), blue));
    }
    UNROLLED for (int x = 0; x < SCV2_BLOCK_SIZE; ++x) codes[x] = table[indexes[x]];
  }

 private:
  static constexpr uint32_t BLUE_INDEX = 0x7F;
  static constexpr uint32_t GREEN_INDEX = BLUE_INDEX << 7;
  static constexpr uint32_t RED_INDEX = GREEN_INDEX << 7;

  std::vector<uint16_t> m_codes;
};
