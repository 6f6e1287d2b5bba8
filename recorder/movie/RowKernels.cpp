#include "recorder/movie/RowKernels.h"

#include <array>
#include <bit>

#include "imaging/Overlay.h"
#include "scv2/Simd.h"

namespace {

constexpr size_t VECTOR_PIXELS = 4;
constexpr uint32_t ALPHA_BITS = 0xFF000000;

// Two of four pixels, with a 16-bit lane for each channel.
__m128i FirstPair(__m128i pixels) { return _mm_unpacklo_epi8(pixels, _mm_setzero_si128()); }
__m128i SecondPair(__m128i pixels) { return _mm_unpackhi_epi8(pixels, _mm_setzero_si128()); }

// Exact for every 16-bit number.
__m128i DividedBy255(__m128i lanes) { return _mm_srli_epi16(_mm_mulhi_epu16(lanes, Every16(0x8081)), 7); }

__m128i BlendPair(__m128i under, __m128i over, __m128i strength) {
  constexpr int ALPHA_LANE = _MM_SHUFFLE(3, 3, 3, 3);
  const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(over, ALPHA_LANE), ALPHA_LANE);
  const __m128i share = DividedBy255(_mm_mullo_epi16(alpha, strength));
  const __m128i rest = _mm_sub_epi16(Every16(255), share);
  return DividedBy255(_mm_add_epi16(_mm_mullo_epi16(over, share), _mm_mullo_epi16(under, rest)));
}

// `plain(pixel, x)` defines the result, and does the pixels that fill no vector. `vector(pixels, x)` gives
// the same colours for four at once.
void Recolor(std::span<CPixel> row, const auto& plain, const auto& vector) {
  const __m128i alphaBits = Every32(ALPHA_BITS);
  size_t x = 0;
  for (; x + VECTOR_PIXELS <= row.size(); x += VECTOR_PIXELS) {
    const __m128i old = Load(&row[x]);
    Store(&row[x], _mm_or_si128(_mm_and_si128(alphaBits, old), _mm_andnot_si128(alphaBits, vector(old, x))));
  }
  for (; x < row.size(); ++x) plain(row[x], x);
}

}  // namespace

CPixel AverageOfCell(const CQxImage& image, const CRect& cell) {
  __m128i pairSums = _mm_setzero_si128();  // 256 bytes cannot overflow a lane.
  for (int y = cell.top; y < cell.bottom; ++y) {
    std::span<const CPixel> rest(image.Row(y) + cell.left, cell.Width());
    for (; rest.size() >= VECTOR_PIXELS; rest = rest.subspan(VECTOR_PIXELS)) {
      const __m128i pixels = Load(rest.data());
      pairSums = _mm_add_epi16(pairSums, _mm_add_epi16(FirstPair(pixels), SecondPair(pixels)));
    }
    for (const CPixel pixel : rest)
      pairSums = _mm_add_epi16(pairSums, FirstPair(_mm_cvtsi32_si128(std::bit_cast<int>(pixel))));
  }

  std::array<uint16_t, 2 * sizeof(CPixel)> sums;
  Store(sums.data(), pairSums);
  const auto mean = [&, count = cell.Width() * cell.Height()](size_t channel) {
    return static_cast<uint8_t>((sums[channel] + sums[channel + sizeof(CPixel)]) / count);
  };
  return {mean(0), mean(1), mean(2), 0};
}

void FillRow(std::span<CPixel> row, CPixel color) {
  Recolor(
      row,
      [color](CPixel& pixel, size_t) {
        pixel = {color.blue, color.green, color.red, pixel.alpha};
      },
      [color](__m128i, size_t) { return Every32(std::bit_cast<uint32_t>(color)); });
}

void TintRow(std::span<CPixel> row, int level) {
  const auto tint = [level](int value) { return static_cast<uint8_t>((3 * level + value) / 4); };
  const auto tintPair = [level](__m128i pair) {
    return _mm_srli_epi16(_mm_add_epi16(pair, Every16(3 * level)), 2);
  };
  Recolor(
      row,
      [&](CPixel& pixel, size_t) {
        pixel = {tint(pixel.blue), tint(pixel.green), tint(pixel.red), pixel.alpha};
      },
      [&](__m128i pixels, size_t) {
        return _mm_packus_epi16(tintPair(FirstPair(pixels)), tintPair(SecondPair(pixels)));
      });
}

void BlendRow(std::span<CPixel> row, const CPixel* over, int strength) {
  Recolor(
      row, [=](CPixel& under, size_t x) { Blend(under, over[x], over[x].alpha * strength / 255); },
      [=](__m128i under, size_t x) {
        const __m128i top = Load(over + x);
        return _mm_packus_epi16(BlendPair(FirstPair(under), FirstPair(top), Every16(strength)),
                                BlendPair(SecondPair(under), SecondPair(top), Every16(strength)));
      });
}
