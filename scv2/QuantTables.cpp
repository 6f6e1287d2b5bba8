/*
 * Derives the quantizer steps from a quality and applies them eight coefficients at a time.
 * SetQuality must come first, as the tables start out as zeros; it also prepares the rounding
 * terms and reciprocals with which Quantize divides without a division instruction. Dequantize
 * needs the steps alone, so both sides must set the same quality.
 */
#include "scv2/QuantTables.h"

#include <algorithm>

#include "scv2/Simd.h"

namespace {

constexpr int DC_STEP = 16;
constexpr int MAX_STEP = 255;

// The example tables of JPEG (ITU-T T.81, Annex K), luma and chroma.
constexpr uint8_t BASE_STEPS[2][DCT_COEFFICIENTS] = {
    {
        16, 11, 10, 16, 24,  40,  51,  61,   //
        12, 12, 14, 19, 26,  58,  60,  55,   //
        14, 13, 16, 24, 40,  57,  69,  56,   //
        14, 17, 22, 29, 51,  87,  80,  62,   //
        18, 22, 37, 56, 68,  109, 103, 77,   //
        24, 35, 55, 64, 81,  104, 113, 92,   //
        49, 64, 78, 87, 103, 121, 120, 101,  //
        72, 92, 95, 98, 112, 100, 103, 99,
    },
    {
        17, 18, 24, 47, 99, 99, 99, 99,  //
        18, 21, 26, 66, 99, 99, 99, 99,  //
        24, 26, 56, 99, 99, 99, 99, 99,  //
        47, 66, 99, 99, 99, 99, 99, 99,  //
        99, 99, 99, 99, 99, 99, 99, 99,  //
        99, 99, 99, 99, 99, 99, 99, 99,  //
        99, 99, 99, 99, 99, 99, 99, 99,  //
        99, 99, 99, 99, 99, 99, 99, 99,
    },
};

// Falls as quality rises: 1 gives 5000, 25 gives 200, 50 gives 100 and 100 gives 0.
int ScaleFor(int quality) {
  quality = std::clamp(quality, 1, 100);
  return quality < 50 ? 5000 / quality : 200 - 2 * quality;
}

}  // namespace

// Two things differ from JPEG, and stored frames depend on both: the tables are read as if they were in
// zig-zag order, and the scale is in thousandths.
void CQuantTables::SetQuality(int quality) {
  const int scale = ScaleFor(quality);
  for (int table = 0; table < 2; ++table) {
    for (int place = 0; place < DCT_COEFFICIENTS; ++place) {
      const int scaled = (BASE_STEPS[table][ZIGZAG_POSITION[place]] * scale + 50) / 1000;
      // At quality 1 a base of 121 scales to 605 and is cut to 255; at 100 all scale to 0 and are
      // raised to 1, which keeps the division below valid.
      const int step = place == 0 ? DC_STEP : std::clamp(scaled, 1, MAX_STEP);
      m_steps[table][place] = static_cast<int16_t>(step);
      m_roundings[table][place] = static_cast<int16_t>(place == 0 ? 0 : step / 2);
      m_reciprocals[table][place] = static_cast<uint16_t>(UINT16_MAX / step);
    }
  }
}

void CQuantTables::Quantize(CDctBlock& block, EComponent component) const {
  const int table = static_cast<int>(component);
  for (int i = 0; i < DCT_COEFFICIENTS; i += DCT_SIZE) {
    const __m128i value = Load(&block[i]), step = Load(&m_steps[table][i]);
    const __m128i sign = _mm_srai_epi16(value, 15);
    // Negates the lanes where `sign` is -1, so the division sees magnitudes; a second use restores
    // the signs.
    const auto withSign = [sign](__m128i v) { return _mm_sub_epi16(_mm_xor_si128(v, sign), sign); };
    const __m128i dividend = _mm_add_epi16(withSign(value), Load(&m_roundings[table][i]));

    // The reciprocal gives the quotient or one less; the remainder tells which.
    const __m128i guess = _mm_mulhi_epu16(dividend, Load(&m_reciprocals[table][i]));
    const __m128i remainder = _mm_sub_epi16(dividend, _mm_mullo_epi16(guess, step));
    // The comparison yields -1 or 0. For step 16 the reciprocal is 4095: a dividend of 32 gives
    // guess 1 and remainder 16, so 1 is added; 31 leaves 15 and stays at 1.
    const __m128i shortfall = _mm_add_epi16(_mm_cmplt_epi16(remainder, step), Every16(1));
    Store(&block[i], withSign(_mm_add_epi16(guess, shortfall)));
  }
}

void CQuantTables::Dequantize(CDctBlock& block, EComponent component) const {
  const CDctBlock& steps = Steps(component);
  for (int i = 0; i < DCT_COEFFICIENTS; i += DCT_SIZE)
    Store(&block[i], _mm_mullo_epi16(Load(&block[i]), Load(&steps[i])));
}
