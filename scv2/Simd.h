#pragma once

#include <emmintrin.h>

// What the SSE2 kernels share. No address has to be aligned.

inline __m128i Load(const void* source) { return _mm_loadu_si128(static_cast<const __m128i*>(source)); }
inline void Store(void* target, __m128i value) { _mm_storeu_si128(static_cast<__m128i*>(target), value); }

inline __m128i Every16(int value) { return _mm_set1_epi16(static_cast<short>(value)); }
inline __m128i Every32(unsigned value) { return _mm_set1_epi32(static_cast<int>(value)); }

// The factors for a multiply-add of interleaved 16-bit lanes.
inline __m128i FactorPairs(int even, int odd) { return _mm_unpacklo_epi16(Every16(even), Every16(odd)); }

inline unsigned SumOfLanes32(__m128i lanes) {
  lanes = _mm_add_epi32(lanes, _mm_srli_si128(lanes, 8));
  return _mm_cvtsi128_si32(_mm_add_epi32(lanes, _mm_srli_si128(lanes, 4)));
}

// Loops over a few vectors must be unrolled for the vectors to stay in registers.
#define UNROLLED _Pragma("GCC unroll 16")

// Of an 8x8 matrix of 16-bit numbers. Three perfect shuffles exchange row and column numbers bit by bit.
inline void Transpose(__m128i (&rows)[8]) {
  UNROLLED for (int round = 0; round < 3; ++round) {
    __m128i mixed[8];
    UNROLLED for (int i = 0; i < 4; ++i) {
      mixed[2 * i] = _mm_unpacklo_epi16(rows[i], rows[i + 4]);
      mixed[2 * i + 1] = _mm_unpackhi_epi16(rows[i], rows[i + 4]);
    }
    UNROLLED for (int i = 0; i < 8; ++i) rows[i] = mixed[i];
  }
}
