/*
 * Turns the stored coefficients of photo blocks back into pixels. DecodeSection sets the steps and
 * loads the section once for a frame. DecodeDctBlock then takes its blocks from the codec in turn,
 * so it needs a DecodeSection that succeeded and at most blockCount calls. Each call fills a
 * CPhotoSamples, whose chroma is at half resolution, and draws it two rows at a time.
 */
#include "scv2/ImgBlockDecoder.h"

#include "scv2/PhotoSamples.h"

namespace {

// What chroma adds to each channel of eight pixels in a row.
struct CTint {
  __m128i blue, green, red;
};

// From four interleaved pairs of Cb and Cr.
inline CTint TintOf(__m128i chroma) {
  const auto channel = [chroma](int cbFactor, int crFactor) {
    // With Cb at 100 and Cr at 0, blue gains 1814 * 100 >> 10 = 177.
    const __m128i sums =
        _mm_srai_epi32(_mm_madd_epi16(chroma, FactorPairs(cbFactor, crFactor)), COLOR_FRACTION_BITS);
    const __m128i values = _mm_packs_epi32(sums, sums);
    // Doubled, because one chroma sample covers two neighbouring pixels.
    return _mm_unpacklo_epi16(values, values);
  };
  return {channel(1814, 0), channel(-352, -714), channel(0, 1436)};
}

inline void DrawEight(CPixel* pixels, __m128i luma, const CTint& tint) {
  // The sums saturate at 16 bits, so extreme samples cannot wrap round before packing clamps them
  // to 0..255.
  const __m128i blueRed = _mm_packus_epi16(_mm_adds_epi16(luma, tint.blue), _mm_adds_epi16(luma, tint.red));
  const __m128i greenAlpha = _mm_packus_epi16(_mm_adds_epi16(luma, tint.green), Every16(0xFF));
  const __m128i blueGreen = _mm_unpacklo_epi8(blueRed, greenAlpha),
                redAlpha = _mm_unpackhi_epi8(blueRed, greenAlpha);
  Store(pixels, _mm_unpacklo_epi16(blueGreen, redAlpha));
  Store(pixels + VECTOR_PIXELS, _mm_unpackhi_epi16(blueGreen, redAlpha));
}

void DrawSamples(CPhotoSamples& samples, CBlockView pixels) {
  const __m128i neutral = Every16(CPhotoSamples::NEUTRAL_CHROMA);
  for (int y = 0; y < SCV2_BLOCK_SIZE; y += 2) {
    const __m128i cb = _mm_subs_epi16(Load(&samples.cb[CPhotoSamples::ChromaIndex(0, y)]), neutral);
    const __m128i cr = _mm_subs_epi16(Load(&samples.cr[CPhotoSamples::ChromaIndex(0, y)]), neutral);
    UNROLLED for (int x = 0; x < SCV2_BLOCK_SIZE; x += DCT_SIZE) {
      // The first four chroma samples of a line tint the left eight pixels, the last four the
      // right.
      const CTint tint = TintOf(x == 0 ? _mm_unpacklo_epi16(cb, cr) : _mm_unpackhi_epi16(cb, cr));
      DrawEight(pixels.Row(y) + x, Load(samples.Luma(x, y)), tint);
      DrawEight(pixels.Row(y + 1) + x, Load(samples.Luma(x, y + 1)), tint);
    }
  }
}

}  // namespace

bool CImgBlockDecoder::DecodeSection(ByteSpan section, int quality, size_t blockCount) {
  m_tables.SetQuality(quality);
  // Ten photo blocks need 40 luma blocks and, with chroma, 20 more.
  return m_codec.DecodeSection(section) &&
         m_codec.BlockCount(EComponent::LUMA) >= blockCount * CPhotoSamples::LUMA_BLOCKS &&
         (!m_codec.HasChroma() ||
          m_codec.BlockCount(EComponent::CHROMA) >= blockCount * CPhotoSamples::CHROMA_BLOCKS);
}

void CImgBlockDecoder::DecodeDctBlock(CBlockView pixels) {
  CPhotoSamples samples;
  for (CDctBlock& quarter : samples.luma) DecodeSamples(quarter, EComponent::LUMA);
  if (m_codec.HasChroma()) {
    DecodeSamples(samples.cb, EComponent::CHROMA);
    DecodeSamples(samples.cr, EComponent::CHROMA);
  } else {
    // DrawSamples takes 128 off again, which leaves a tint of 0 and so grey pixels.
    samples.cb.fill(CPhotoSamples::NEUTRAL_CHROMA);
    samples.cr = samples.cb;
  }
  DrawSamples(samples, pixels);
}

void CImgBlockDecoder::DecodeSamples(CDctBlock& samples, EComponent component) {
  m_codec.DecodeBlock(samples, component);
  m_tables.Dequantize(samples, component);
  InverseDct8x8(samples);
}
