// A scaled 16-bit pass down the columns, then a pass along the rows whose 32-bit products undo the scaling.

#include "scv2/Dct.h"
#include "scv2/Simd.h"

namespace {

// With 16 fraction bits. The third has 1 taken off so that it fits.
constexpr int TAN_1_16 = 13036;
constexpr int TAN_2_16 = 27146;
constexpr int TAN_3_16_LESS_1 = -21746;
constexpr int HALF_COS_4_16 = 23170;

constexpr int ROW_SHIFT = 20;
constexpr int ROW_ROUNDING = 1 << (ROW_SHIFT - 1);

// [row][j] is 32768 cos(j pi / 16) cos(m pi / 16), where m = 4, 1, 2, 3, 4, 3, 2, 1 is the row's scale.
constexpr int16_t ROW_COSINES[DCT_SIZE][DCT_SIZE] = {
    {0, 22725, 21407, 19266, 16384, 12873, 8867, 4520},  {0, 31521, 29692, 26722, 22725, 17855, 12299, 6270},
    {0, 29692, 27969, 25172, 21407, 16819, 11585, 5906}, {0, 26722, 25172, 22654, 19266, 15137, 10426, 5315},
    {0, 22725, 21407, 19266, 16384, 12873, 8867, 4520},  {0, 26722, 25172, 22654, 19266, 15137, 10426, 5315},
    {0, 29692, 27969, 25172, 21407, 16819, 11585, 5906}, {0, 31521, 29692, 26722, 22725, 17855, 12299, 6270},
};

// [u][k] is the j by which output u takes the sum (even u) or difference (odd u) of inputs k and 7 - k;
// negative for the negative cosine.
constexpr int ROW_TERMS[DCT_SIZE][DCT_SIZE / 2] = {
    {4, 4, 4, 4},   {1, 3, 5, 7},  {2, 6, -6, -2}, {3, -7, -1, -5},
    {4, -4, -4, 4}, {5, -1, 7, 3}, {6, -2, 2, -6}, {7, -5, 3, -1},
};

constexpr int16_t RowFactor(int row, int u, int k) {
  const int j = ROW_TERMS[u][k];
  return static_cast<int16_t>(j > 0 ? ROW_COSINES[row][j] : -ROW_COSINES[row][-j]);
}

// [u][pair of k][row][k in the pair]: the same, laid out for multiply-adds over four rows at a time.
struct CRowFactors {
  int16_t values[DCT_SIZE][2][DCT_SIZE][2];
};
constexpr CRowFactors ROW_FACTORS = [] {
  CRowFactors factors{};
  for (int u = 0; u < DCT_SIZE; ++u) {
    for (int k = 0; k < DCT_SIZE / 2; ++k) {
      for (int row = 0; row < DCT_SIZE; ++row) factors.values[u][k / 2][row][k % 2] = RowFactor(row, u, k);
    }
  }
  return factors;
}();

// Eight columns side by side, with the arithmetic that ColumnPass does on a single int.
struct CLanes {
  __m128i value;
};
CLanes operator+(CLanes a, CLanes b) { return {_mm_add_epi16(a.value, b.value)}; }
CLanes operator-(CLanes a, CLanes b) { return {_mm_sub_epi16(a.value, b.value)}; }
CLanes operator<<(CLanes a, int bits) { return {_mm_slli_epi16(a.value, bits)}; }
CLanes operator|(CLanes a, int bits) { return {_mm_or_si128(a.value, Every16(bits))}; }
CLanes Times(CLanes a, int fraction) { return {_mm_mulhi_epi16(a.value, Every16(fraction))}; }
int Times(int a, int fraction) { return a * fraction >> 16; }

// Setting the lowest bit makes up for what the products lose by rounding down.
template <typename T>
void ColumnPass(T (&x)[DCT_SIZE]) {
  const T t0 = (x[0] + x[7]) << 3, t1 = (x[1] + x[6]) << 3, t2 = (x[2] + x[5]) << 3, t3 = (x[3] + x[4]) << 3;
  const T d0 = (x[0] - x[7]) << 3, d1 = (x[1] - x[6]) << 4, d2 = (x[2] - x[5]) << 4, d3 = (x[3] - x[4]) << 3;
  x[0] = (t0 + t3) + (t1 + t2);
  x[4] = (t0 + t3) - (t1 + t2);
  x[2] = ((t0 - t3) + Times(t1 - t2, TAN_2_16)) | 1;
  x[6] = (Times(t0 - t3, TAN_2_16) - (t1 - t2)) | 1;

  const T u = Times(d1 + d2, HALF_COS_4_16) | 1, w = Times(d1 - d2, HALF_COS_4_16);
  const T p = d3 + w, n = d3 - w, q = d0 - u, r = d0 + u;
  x[1] = (r + Times(p, TAN_1_16)) | 1;
  x[7] = Times(r, TAN_1_16) - p;
  x[3] = q - (n + Times(n, TAN_3_16_LESS_1));
  x[5] = (q + Times(q, TAN_3_16_LESS_1)) + n;
}

// Output u of the four rows from `row` on, given their terms 0 and 1, and 2 and 3, interleaved.
__m128i RowOutputs(int u, int row, __m128i terms01, __m128i terms23) {
  const __m128i sum = _mm_add_epi32(_mm_madd_epi16(terms01, Load(ROW_FACTORS.values[u][0][row])),
                                    _mm_madd_epi16(terms23, Load(ROW_FACTORS.values[u][1][row])));
  return _mm_srai_epi32(_mm_add_epi32(sum, Every32(ROW_ROUNDING)), ROW_SHIFT);
}

}  // namespace

void ForwardDct8x8Plain(CDctBlock& block) {
  int columns[DCT_SIZE][DCT_SIZE];
  for (int x = 0; x < DCT_SIZE; ++x) {
    for (int y = 0; y < DCT_SIZE; ++y) columns[x][y] = block[y * DCT_SIZE + x];
    ColumnPass(columns[x]);
  }
  for (int row = 0; row < DCT_SIZE; ++row) {
    for (int u = 0; u < DCT_SIZE; ++u) {
      int sum = ROW_ROUNDING;
      for (int k = 0; k < DCT_SIZE / 2; ++k) {
        const int left = columns[k][row], right = columns[DCT_SIZE - 1 - k][row];
        sum += RowFactor(row, u, k) * (u % 2 ? left - right : left + right);
      }
      block[row * DCT_SIZE + u] = static_cast<int16_t>(sum >> ROW_SHIFT);
    }
  }
}

void ForwardDct8x8(CDctBlock& block) {
  CLanes rows[DCT_SIZE];
  UNROLLED for (int y = 0; y < DCT_SIZE; ++y) rows[y] = {Load(&block[y * DCT_SIZE])};
  ColumnPass(rows);

  __m128i lines[DCT_SIZE];
  UNROLLED for (int y = 0; y < DCT_SIZE; ++y) lines[y] = rows[y].value;
  Transpose(lines);
  __m128i terms[2][DCT_SIZE / 2];
  UNROLLED for (int k = 0; k < DCT_SIZE / 2; ++k) {
    terms[0][k] = _mm_add_epi16(lines[k], lines[DCT_SIZE - 1 - k]);
    terms[1][k] = _mm_sub_epi16(lines[k], lines[DCT_SIZE - 1 - k]);
  }
  UNROLLED for (int u = 0; u < DCT_SIZE; ++u) {
    const __m128i* t = terms[u % 2];
    lines[u] =
        _mm_packs_epi32(RowOutputs(u, 0, _mm_unpacklo_epi16(t[0], t[1]), _mm_unpacklo_epi16(t[2], t[3])),
                        RowOutputs(u, 4, _mm_unpackhi_epi16(t[0], t[1]), _mm_unpackhi_epi16(t[2], t[3])));
  }
  Transpose(lines);
  UNROLLED for (int y = 0; y < DCT_SIZE; ++y) Store(&block[y * DCT_SIZE], lines[y]);
}
