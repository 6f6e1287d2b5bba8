#include "scv2/BlockCache.h"

namespace {

// The hash is 1 plus the sum of code x weight. Text moves in regular patterns, so any regularity in the
// weights makes different blocks agree. They are odd, so that a change of one pixel always shows.
struct CWeights {
  int16_t low[SCV2_BLOCK_PIXELS];  // weight = low + 65536 x high, for 16-bit multiplications.
  int16_t high[SCV2_BLOCK_PIXELS];
  uint32_t sum;
};

constexpr uint32_t MixedBits(uint64_t number) {
  number *= 0x9E3779B97F4A7C15;
  number = (number ^ number >> 30) * 0xBF58476D1CE4E5B9;
  number = (number ^ number >> 27) * 0x94D049BB133111EB;
  return static_cast<uint32_t>(number >> 32);
}

constexpr CWeights WEIGHTS = [] {
  CWeights weights{};
  for (int i = 0; i < SCV2_BLOCK_PIXELS; ++i) {
    const uint32_t weight = MixedBits(i + 1) | 1;
    weights.low[i] = static_cast<int16_t>(weight);
    weights.high[i] = static_cast<int16_t>((weight - weights.low[i]) >> 16);
    weights.sum += weight;
  }
  return weights;
}();
static_assert(WEIGHTS.sum * (COLOR_CODES / 2) != 0, "No two uniform blocks may agree.");

}  // namespace

uint32_t CBlockCacheKeys::HashBlock(const CBlockCodes& codes) {
  __m128i low = _mm_setzero_si128(), high = low;
  UNROLLED for (int i = 0; i < SCV2_BLOCK_PIXELS; i += 8) {
    const __m128i some = Load(&codes[i]);
    low = _mm_add_epi32(low, _mm_madd_epi16(some, Load(&WEIGHTS.low[i])));
    high = _mm_add_epi32(high, _mm_madd_epi16(some, Load(&WEIGHTS.high[i])));
  }
  return 1 + SumOfLanes32(_mm_add_epi32(low, _mm_slli_epi32(high, 16)));
}

uint32_t CBlockCacheKeys::HashUniformBlock(uint16_t code) { return 1 + code * WEIGHTS.sum; }
