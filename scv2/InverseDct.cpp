// The method of Loeffler, Ligtenberg and Moschytz with 13 fraction bits: columns, then rows, with no extra
// precision between the two.

#include "scv2/Dct.h"
#include "scv2/Simd.h"

namespace {

constexpr int FRACTION_BITS = 13;
constexpr int COLUMN_SHIFT = FRACTION_BITS;
// Each pass enlarges by the square root of 8, so the second also divides by 8: a lone DC of 1024
// is 1024 after the columns and 128 after the rows.
constexpr int ROW_SHIFT = FRACTION_BITS + 3;

// Unsigned, because the coefficients of a damaged frame make the sums wrap.
using CLine = std::array<uint32_t, DCT_SIZE>;

// Even inputs make t10 to t13, odd ones a0 to a3, and each output pair k and 7 - k is a sum and a
// difference of the two. Results are still scaled by 8192 until Descale.
constexpr CLine Step(const CLine& i) {
  const uint32_t z = (i[2] + i[6]) * 4433;
  const uint32_t e0 = (i[0] + i[4]) << FRACTION_BITS, e1 = (i[0] - i[4]) << FRACTION_BITS;
  const uint32_t e2 = z - i[6] * 15137, e3 = z + i[2] * 6270;
  const uint32_t t10 = e0 + e3, t13 = e0 - e3, t11 = e1 + e2, t12 = e1 - e2;

  const uint32_t z1 = (i[7] + i[1]) * 7373, z2 = (i[5] + i[3]) * 20995;
  const uint32_t z5 = (i[7] + i[3] + i[5] + i[1]) * 9633;
  const uint32_t z3 = z5 - (i[7] + i[3]) * 16069, z4 = z5 - (i[5] + i[1]) * 3196;
  const uint32_t a0 = i[7] * 2446 - z1 + z3, a1 = i[5] * 16819 - z2 + z4;
  const uint32_t a2 = i[3] * 25172 - z2 + z3, a3 = i[1] * 12299 - z1 + z4;
  return {t10 + a3, t11 + a2, t12 + a1, t13 + a0, t13 - a0, t12 - a1, t11 - a2, t10 - a3};
}

// Rounds to nearest, halves upwards: with a shift of 3, 12 gives 2 and -12 gives -1. The cast
// comes before the shift so that the sign is kept.
constexpr int32_t Descale(uint32_t value, int shift) {
  return static_cast<int32_t>(value + (1u << (shift - 1))) >> shift;
}

// Step is linear, so it is a matrix: [input][output]. Its entries fit 16 bits, which suits multiply-adds.
constexpr std::array<CLine, DCT_SIZE> STEP_MATRIX = [] {
  std::array<CLine, DCT_SIZE> matrix{};
  for (int input = 0; input < DCT_SIZE; ++input) {
    // A lone 1 at one input makes Step return that input's factor for each output; input 0 gives
    // 8192 throughout.
    matrix[input][input] = 1;
    matrix[input] = Step(matrix[input]);
  }
  return matrix;
}();

// What the interleaved inputs `first` and `first` + 2 add to an output.
inline __m128i Share(__m128i pair, int first, int output) {
  return _mm_madd_epi16(pair, FactorPairs(STEP_MATRIX[first][output], STEP_MATRIX[first + 2][output]));
}

// Step and Descale on four lanes.
template <int SHIFT>
inline void HalfPass(__m128i i02, __m128i i46, __m128i i13, __m128i i57, __m128i (&out)[DCT_SIZE]) {
  // Outputs k and 7 - k share the even part and differ in the sign of the odd part, so four rounds
  // give eight lines. The rounding term sits in the even part to reach both.
  UNROLLED for (int k = 0; k < DCT_SIZE / 2; ++k) {
    const __m128i even =
        _mm_add_epi32(_mm_add_epi32(Share(i02, 0, k), Share(i46, 4, k)), Every32(1 << (SHIFT - 1)));
    const __m128i odd = _mm_add_epi32(Share(i13, 1, k), Share(i57, 5, k));
    out[k] = _mm_srai_epi32(_mm_add_epi32(even, odd), SHIFT);
    out[DCT_SIZE - 1 - k] = _mm_srai_epi32(_mm_sub_epi32(even, odd), SHIFT);
  }
}

// On eight lanes. Results beyond 16 bits saturate.
template <int SHIFT>
inline void Pass(__m128i (&i)[DCT_SIZE]) {
  __m128i low[DCT_SIZE], high[DCT_SIZE];
  HalfPass<SHIFT>(_mm_unpacklo_epi16(i[0], i[2]), _mm_unpacklo_epi16(i[4], i[6]),
                  _mm_unpacklo_epi16(i[1], i[3]), _mm_unpacklo_epi16(i[5], i[7]), low);
  HalfPass<SHIFT>(_mm_unpackhi_epi16(i[0], i[2]), _mm_unpackhi_epi16(i[4], i[6]),
                  _mm_unpackhi_epi16(i[1], i[3]), _mm_unpackhi_epi16(i[5], i[7]), high);
  UNROLLED for (int k = 0; k < DCT_SIZE; ++k) i[k] = _mm_packs_epi32(low[k], high[k]);
}

// A lane that saturated holds exactly a 16-bit limit. A true result of that value also counts,
// which costs only time.
inline bool TouchesLimits(const __m128i (&lines)[DCT_SIZE]) {
  __m128i least = lines[0], most = lines[0];
  UNROLLED for (const __m128i line : lines) {
    least = _mm_min_epi16(least, line);
    most = _mm_max_epi16(most, line);
  }
  return _mm_movemask_epi8(
      _mm_or_si128(_mm_cmpeq_epi16(least, Every16(INT16_MIN)), _mm_cmpeq_epi16(most, Every16(INT16_MAX))));
}

}  // namespace

// Keeps 32 bits between the passes, where the vector version has 16. All columns are read before
// the first row is written back.
void InverseDct8x8Plain(CDctBlock& block) {
  CLine rows[DCT_SIZE];
  for (int x = 0; x < DCT_SIZE; ++x) {
    CLine column;
    for (int y = 0; y < DCT_SIZE; ++y) column[y] = block[y * DCT_SIZE + x];
    column = Step(column);
    for (int y = 0; y < DCT_SIZE; ++y) rows[y][x] = Descale(column[y], COLUMN_SHIFT);
  }
  for (int y = 0; y < DCT_SIZE; ++y) {
    const CLine row = Step(rows[y]);
    for (int x = 0; x < DCT_SIZE; ++x)
      block[y * DCT_SIZE + x] = static_cast<int16_t>(Descale(row[x], ROW_SHIFT));
  }
}

void InverseDct8x8(CDctBlock& block) {
  __m128i lines[DCT_SIZE];
  UNROLLED for (int y = 0; y < DCT_SIZE; ++y) lines[y] = Load(&block[y * DCT_SIZE]);
  Pass<COLUMN_SHIFT>(lines);
  // `block` is still untouched here, so the plain version can start afresh. The row pass needs no
  // such check: the factors of an output add up to less than 8 * 8192 in size, so 16-bit inputs
  // give sums within 32 bits and results within 16.
  if (TouchesLimits(lines)) return InverseDct8x8Plain(block);  // No picture gets here.
  // Pass combines whole lines, which transforms columns; rows must be turned into columns for it
  // and back afterwards.
  Transpose(lines);
  Pass<ROW_SHIFT>(lines);
  Transpose(lines);
  UNROLLED for (int y = 0; y < DCT_SIZE; ++y) Store(&block[y * DCT_SIZE], lines[y]);
}
