#include "scv2/BlockClassifier.h"

#include <bit>
#include <optional>

namespace {

constexpr int DELTA_THRESHOLD_RISE = 20;
constexpr int MONO_EDGE_THRESHOLD = 100;
constexpr int ALL_BYTES = 0xFFFF;

int EdgeThreshold(const CSCV2Params& params) {
  const bool monoDefault =
      params.colorMode == SCV2_MODE_MONO && params.edgeThreshold == SCV2_DEFAULT_EDGE_THRESHOLD;
  const int threshold = monoDefault ? MONO_EDGE_THRESHOLD : std::min(params.edgeThreshold, SCV2_BLOCK_PIXELS);
  return params.keyFrame ? threshold : threshold + DELTA_THRESHOLD_RISE;
}

// The first pixel that has neither colour, as far as the code table tells colours apart.
std::optional<CColor> FindOtherColor(CBlockView block, CColor one, CColor another) {
  const __m128i significant = Every32(CColorCodeTable::SIGNIFICANT_BITS);
  const __m128i ones = _mm_and_si128(Every32(one), significant);
  const __m128i others = _mm_and_si128(Every32(another), significant);
  for (int y = 0; y < SCV2_BLOCK_SIZE; ++y) {
    const CPixel* const row = block.Row(y);
    const auto known = [&](int x) {
      const __m128i colors = _mm_and_si128(Load(row + x), significant);
      return _mm_or_si128(_mm_cmpeq_epi32(colors, ones), _mm_cmpeq_epi32(colors, others));
    };
    const unsigned bits = _mm_movemask_epi8(
        _mm_packs_epi16(_mm_packs_epi32(known(0), known(4)), _mm_packs_epi32(known(8), known(12))));
    if (bits != ALL_BYTES) return ColorOf(row[std::countr_one(bits)]);
  }
  return {};
}

// How many pixels have another code than their left neighbour.
int CountCodeChanges(const CBlockCodes& codes) {
  __m128i repeats = _mm_setzero_si128();
  for (int i = 0; i < SCV2_BLOCK_PIXELS; i += SCV2_BLOCK_SIZE) {
    // Pixels 1..8 and 8..15; the shift drops the second count of pixel 8.
    const __m128i left = _mm_cmpeq_epi16(Load(&codes[i]), Load(&codes[i + 1]));
    const __m128i right = _mm_srli_si128(_mm_cmpeq_epi16(Load(&codes[i + 7]), Load(&codes[i + 8])), 2);
    repeats = _mm_sub_epi16(repeats, _mm_add_epi16(left, right));
  }
  return SCV2_BLOCK_PIXELS - SCV2_BLOCK_SIZE - SumOfLanes32(_mm_madd_epi16(repeats, Every16(1)));
}

// Sets the bit of each pixel that does not have code A.
void BuildMask(const CBlockCodes& codes, uint16_t codeA, CSCV2BlockInfo& info) {
  const auto reversedMatches = [&](int i) {
    constexpr int REVERSE = _MM_SHUFFLE(0, 1, 2, 3), SWAP_HALVES = _MM_SHUFFLE(1, 0, 3, 2);
    const __m128i matches = _mm_cmpeq_epi16(Load(&codes[i]), Every16(codeA));
    return _mm_shuffle_epi32(_mm_shufflehi_epi16(_mm_shufflelo_epi16(matches, REVERSE), REVERSE),
                             SWAP_HALVES);
  };
  for (int y = 0, i = 0; y < SCV2_BLOCK_SIZE; ++y, i += SCV2_BLOCK_SIZE)
    info.mask[y] = static_cast<uint16_t>(
        ~_mm_movemask_epi8(_mm_packs_epi16(reversedMatches(i + 8), reversedMatches(i))));
}

// Of the pixels that are at least as bright as `leastGray`, if there are any.
std::optional<CColor> AverageColor(CBlockView block, int leastGray = 0) {
  int red = 0, green = 0, blue = 0, count = 0;
  for (int i = 0; i < SCV2_BLOCK_PIXELS; ++i) {
    const CColor color = ColorOf(block.Pixel(i));
    if (Gray(color) < leastGray) continue;
    red += Red(color);
    green += Green(color);
    blue += Blue(color);
    ++count;
  }
  if (count == 0) return {};
  return Opaque(red / count, green / count, blue / count);
}

}  // namespace

void CBlockClassifier::ClassifyBlocks(CQxImage& image, const CSCV2Params& params, ByteSpan rowMask,
                                      ByteSpan blockMask) {
  const CBlockGrid grid = CBlockGrid::Of(image.Width(), image.Height());
  if (params.keyFrame || !m_cacheIsValid || grid != m_grid) m_cache.Init(grid.Count());
  m_cacheIsValid = true;
  m_image = CBlockView::Of(image);
  m_grid = grid;
  m_params = params;
  m_threshold = EdgeThreshold(params);
  m_histogram = {};
  m_types.assign(grid.Count(), BLOCK_UNCHANGED);
  m_infos.resize(grid.Count());

  const auto isSkipped = [&](int row) {
    return !params.keyFrame && row < std::ssize(rowMask) && rowMask[row] == 0;
  };
  // An unchanged block that has been coded before would be found as the newest entry of its cache, which
  // it leaves as it is; its hash is still the one beside it. So it is left out without a look at its pixels,
  // and the frame comes out as it would have.
  const bool hasBlockMask = !params.keyFrame && std::ssize(blockMask) == grid.Count();
  const auto isKnownUnchanged = [&](int block) {
    return hasBlockMask && blockMask[block] == 0 && m_cache.HasKey(block);
  };
  for (int row = 0; row < grid.rows; ++row) {
    if (isSkipped(row)) continue;
    const bool aboveIsKnown = row > 0 && !isSkipped(row - 1);
    for (int column = 0; column < grid.columns; ++column) {
      const int block = row * grid.columns + column;
      if (!isKnownUnchanged(block)) m_types[block] = ClassifyBlock(column, row, aboveIsKnown);
    }
  }
}

uint8_t CBlockClassifier::ClassifyBlock(int column, int row, bool aboveIsKnown) {
  const int block = row * m_grid.columns + column;
  const CBlockView pixels = m_image.Neighbor(column, row);
  CSCV2BlockInfo& info = m_infos[block];

  // Much of a screen is of one colour, and needs only one look-up.
  const CColor first = ColorOf(*pixels.topLeft);
  const std::optional<CColor> second = FindOtherColor(pixels, first, first);
  if (second) LookUpCodes(pixels);
  info.hash =
      second ? CBlockCacheKeys::HashBlock(m_codes) : CBlockCacheKeys::HashUniformBlock(m_table.CodeOf(first));

  if (const int entry = m_cache.FindKey(info.hash, block); entry >= 0) {
    m_cache.PromoteKey(entry, block);
    return static_cast<uint8_t>(SCV2_BLOCK_CACHED + entry);
  }
  m_cache.InsertKey(info.hash, block);
  if (column > 0 && info.hash == m_infos[block - 1].hash) return SCV2_BLOCK_COPY_LEFT;
  if (aboveIsKnown && info.hash == m_infos[block - m_grid.columns].hash) return SCV2_BLOCK_COPY_ABOVE;

  info.colorA = first;
  if (!second) {
    m_histogram[m_table.CodeOf(first)] += SCV2_BLOCK_PIXELS;
    return SCV2_BLOCK_FLAT;
  }
  info.colorB = *second;
  const uint8_t type = AnalyzeBlock(pixels, info);
  if (type != SCV2_BLOCK_DCT && HasPalette(m_params.colorMode)) CountCodes();
  return type;
}

// `info` comes with the block's first two colours.
uint8_t CBlockClassifier::AnalyzeBlock(CBlockView pixels, CSCV2BlockInfo& info) {
  if (FindOtherColor(pixels, info.colorA, info.colorB)) return AnalyzeManyColors(pixels, info);
  if (m_table.CodeOf(info.colorA) == m_table.CodeOf(info.colorB)) return SCV2_BLOCK_FLAT;
  if (Gray(info.colorA) <= Gray(info.colorB)) std::swap(info.colorA, info.colorB);
  BuildMask(m_codes, m_table.CodeOf(info.colorA), info);
  return SCV2_BLOCK_TWO_COLOR;
}

uint8_t CBlockClassifier::AnalyzeManyColors(CBlockView pixels, CSCV2BlockInfo& info) {
  const bool isMono = m_params.colorMode == SCV2_MODE_MONO;
  if (CountCodeChanges(m_codes) <= m_threshold) {
    if (!isMono) return SCV2_BLOCK_RAW;
    ApproximateTwoColors(pixels, info);
    return SCV2_BLOCK_TWO_COLOR;
  }
  if (m_params.dct && !isMono) return m_params.colorMode == SCV2_MODE_PAL16 ? SCV2_BLOCK_RAW : SCV2_BLOCK_DCT;
  info.colorA = *AverageColor(pixels);
  return SCV2_BLOCK_FLAT;
}

// What is darker than the average becomes black; the rest becomes its own average.
void CBlockClassifier::ApproximateTwoColors(CBlockView pixels, CSCV2BlockInfo& info) {
  const CColor average = *AverageColor(pixels);
  const std::optional<CColor> bright = AverageColor(pixels, Gray(average));
  const uint16_t averageCode = m_table.CodeOf(average);
  const uint16_t codeA = bright ? ColorToCode(*bright) : averageCode;
  // Where the average has black's code already, the two groups cannot be told apart and merge.
  const uint16_t darkCode = averageCode == 0 ? codeA : 0;
  for (int i = 0; i < SCV2_BLOCK_PIXELS; ++i) {
    const bool isDark = Gray(ColorOf(pixels.Pixel(i))) < Gray(average);
    if (isDark) SetColor(pixels.Pixel(i), OPAQUE_BLACK);
    m_codes[i] = isDark ? darkCode : codeA;
  }
  info.colorA = bright.value_or(average);
  info.colorB = OPAQUE_BLACK;
  BuildMask(m_codes, codeA, info);
}

void CBlockClassifier::LookUpCodes(CBlockView pixels) {
  for (int y = 0; y < SCV2_BLOCK_SIZE; ++y) m_table.CodesOfRow(pixels.Row(y), &m_codes[y * SCV2_BLOCK_SIZE]);
}

void CBlockClassifier::CountCodes() {
  for (const uint16_t code : m_codes) ++m_histogram[code];
}

void CBlockClassifier::CountRawBlocks() {
  for (int block = 0; block < m_grid.Count(); ++block) {
    if (m_types[block] != SCV2_BLOCK_RAW) continue;
    LookUpCodes(Pixels(block));
    CountCodes();
  }
}

void CBlockClassifier::MakeRawAfter(size_t keep, bool (*chosen)(uint8_t type)) {
  size_t seen = 0;
  for (int block = 0; block < m_grid.Count(); ++block) {
    if (!chosen(m_types[block]) || ++seen <= keep) continue;
    if (m_types[block] >= SCV2_BLOCK_CACHED) m_cache.KeepOnlyNewest(block);
    m_types[block] = SCV2_BLOCK_RAW;
  }
}

void CBlockClassifier::FlattenDctBlocks() {
  for (int block = 0; block < m_grid.Count(); ++block) {
    if (m_types[block] == SCV2_BLOCK_DCT) FillBlock(Pixels(block), *AverageColor(Pixels(block)));
  }
}
