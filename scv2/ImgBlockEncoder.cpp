/*
 * Turns blocks of pixels into quantized coefficients for the codec. Reset fixes the steps for a
 * frame and empties the codec; each EncodeBlock then adds four luma blocks and, if wanted, Cb and
 * Cr, in the order in which the decoder takes them. TakeSamples converts the colours and halves
 * the chroma both ways before anything is transformed.
 */
#include "scv2/ImgBlockEncoder.h"

#include "scv2/PhotoSamples.h"

namespace {

// Luma, Cb and Cr of Color.h for eight pixels.
struct CEightPixels {
  __m128i luma, cb, cr;
};

inline CEightPixels Convert(const CPixel* pixels) {
  const __m128i left = Load(pixels), right = Load(pixels + VECTOR_PIXELS);
  const __m128i lowBytes = Every16(0xFF);
  const auto lumaOf = [&](__m128i colors) {
    const __m128i blueRed =
        _mm_madd_epi16(_mm_and_si128(colors, lowBytes), FactorPairs(LUMA_FROM_BLUE, LUMA_FROM_RED));
    // The shift leaves green and alpha as 16-bit pairs; the factor 0 drops alpha.
    const __m128i green = _mm_madd_epi16(_mm_srli_epi16(colors, 8), FactorPairs(LUMA_FROM_GREEN, 0));
    return _mm_srli_epi32(_mm_add_epi32(blueRed, green), COLOR_FRACTION_BITS);
  };
  const __m128i luma = _mm_packs_epi32(lumaOf(left), lumaOf(right));
  const auto chromaOf = [&](int channelShift, int factor) {
    const __m128i channel =
        _mm_packs_epi32(_mm_and_si128(_mm_srli_epi32(left, channelShift), Every32(0xFF)),
                        _mm_and_si128(_mm_srli_epi32(right, channelShift), Every32(0xFF)));
    // The high half of a product is a shift by 16, so shifting left by 6 first makes it factor *
    // difference >> 10. A difference of 255 becomes 16320, which still fits 16 bits.
    return _mm_mulhi_epi16(_mm_slli_epi16(_mm_sub_epi16(channel, luma), 16 - COLOR_FRACTION_BITS),
                           Every16(factor));
  };
  return {luma, chromaOf(0, CB_FROM_BLUE), chromaOf(16, CR_FROM_RED)};
}

// The means of 2x2 pixels, from the column sums of two rows.
inline __m128i Subsample(const __m128i (&sums)[2]) {
  // Multiplying by 1 just adds neighbouring columns, which gives one sum for each 2x2 square.
  const __m128i squares =
      _mm_packs_epi32(_mm_madd_epi16(sums[0], Every16(1)), _mm_madd_epi16(sums[1], Every16(1)));
  // The shift rounds down: a sum of -3 gives -1, stored as 127.
  return _mm_add_epi16(_mm_srai_epi16(squares, 2), Every16(CPhotoSamples::NEUTRAL_CHROMA));
}

void TakeSamples(CBlockView pixels, CPhotoSamples& samples) {
  for (int y = 0; y < SCV2_BLOCK_SIZE; y += 2) {
    __m128i cbSums[2], crSums[2];
    UNROLLED for (int half = 0; half < 2; ++half) {
      const int x = half * DCT_SIZE;
      const CEightPixels upper = Convert(pixels.Row(y) + x), lower = Convert(pixels.Row(y + 1) + x);
      Store(samples.Luma(x, y), upper.luma);
      Store(samples.Luma(x, y + 1), lower.luma);
      // Kept until both halves are done, since a stored chroma line spans all sixteen pixels.
      cbSums[half] = _mm_add_epi16(upper.cb, lower.cb);
      crSums[half] = _mm_add_epi16(upper.cr, lower.cr);
    }
    Store(&samples.cb[CPhotoSamples::ChromaIndex(0, y)], Subsample(cbSums));
    Store(&samples.cr[CPhotoSamples::ChromaIndex(0, y)], Subsample(crSums));
  }
}

}  // namespace

void CImgBlockEncoder::Reset(int quality) {
  m_tables.SetQuality(quality);
  m_codec.Reset();
}

void CImgBlockEncoder::EncodeBlock(CBlockView pixels, bool withChroma) {
  CPhotoSamples samples;
  TakeSamples(pixels, samples);
  for (CDctBlock& quarter : samples.luma) EncodeSamples(quarter, EComponent::LUMA);
  // Cb and Cr were computed all the same, but the section gets luma only.
  if (!withChroma) return;
  EncodeSamples(samples.cb, EComponent::CHROMA);
  EncodeSamples(samples.cr, EComponent::CHROMA);
}

void CImgBlockEncoder::EncodeSamples(CDctBlock& samples, EComponent component) {
  ForwardDct8x8(samples);
  m_tables.Quantize(samples, component);
  m_codec.EncodeBlock(samples, component);
}
