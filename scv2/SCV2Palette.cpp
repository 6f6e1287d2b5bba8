#include "scv2/SCV2Palette.h"

#include <climits>
#include <cstdlib>
#include <functional>

#include "base/ByteWriter.h"
#include "scv2/BitBuffer.h"
#include "scv2/Deflater.h"

namespace {

constexpr int MAX_PAL256_CODES = PAL256_ENTRIES - 1;

// PAL16 counts coarser colours: a bin has luma / 16 in bits 4-7, then two bits each for Cb and Cr, which
// tell whether it is negative and whether it is large.
constexpr int BINS = 256;
using CBins = std::array<uint32_t, BINS>;
// These bits of a bin give its group, and each group gets its share of the entries.
constexpr int GROUP_BITS = 9;
constexpr int GROUPS[] = {0, 1, 8, 9};

int BinOf(int code) { return (code >> 1 & 3) | (code >> 4 & 3) << 2 | (code >> 8) << 4; }

uint16_t CodeOfBin(int bin) {
  constexpr int CLASSES[] = {0, 3, 5, 7};
  const int luma = bin >> 4;
  return MakeCode(luma > 8 ? luma * 4 + 3 : luma * 4, CLASSES[bin >> 2 & 3], CLASSES[bin & 3]);
}

// The least number, from 1 up, that at most `limit` of the counts exceed.
template <size_t N>
uint32_t ThresholdFor(std::array<uint32_t, N> counts, int limit) {
  std::nth_element(counts.begin(), counts.begin() + limit, counts.end(), std::greater());
  return std::max<uint32_t>(counts[limit], 1);
}

// Writes the codes of the group's most frequent bins, at most `limit`, and tells how many.
int SelectFrequentCodes(CBins bins, uint16_t* codes, int limit, int group) {
  for (int bin = 0; bin < BINS; ++bin) {
    if ((bin & GROUP_BITS) != group) bins[bin] = 0;
  }
  const uint32_t threshold = ThresholdFor(bins, limit);
  int taken = 0;
  for (int bin = 0; bin < BINS; ++bin) {
    if (bins[bin] > threshold) codes[taken++] = CodeOfBin(bin);
  }
  return taken;
}

int Distance(CColor a, CColor b) {
  return std::abs(Blue(a) - Blue(b)) + 2 * std::abs(Red(a) - Red(b)) + 4 * std::abs(Green(a) - Green(b));
}

}  // namespace

void CSCV2Palette::BuildPalette(const CHistogram& histogram, int colorMode) {
  m_colorMode = colorMode;
  m_codes = {};
  m_entryCount = 0;
  if (colorMode == SCV2_MODE_PAL16) {
    Choose16(histogram);
  } else {
    Choose256(histogram);
  }
  MapCodes();
}

void CSCV2Palette::Choose16(const CHistogram& histogram) {
  CBins bins{};
  for (int code = 0; code < COLOR_CODES; ++code) bins[BinOf(code)] += histogram[code];
  int taken = 0;
  int groupsLeft = std::ssize(GROUPS);
  for (const int group : GROUPS)
    taken += SelectFrequentCodes(bins, &m_codes[taken], (PAL16_ENTRIES - taken) / groupsLeft--, group);
  m_entryCount = PAL16_ENTRIES;  // The rest are black, to a reader as well.
}

void CSCV2Palette::Choose256(const CHistogram& histogram) {
  const uint32_t threshold = ThresholdFor(histogram, MAX_PAL256_CODES);
  for (uint16_t code = 0; code < COLOR_CODES; ++code) {
    if (histogram[code] > threshold) m_codes[m_entryCount++] = code;
  }
  if (m_entryCount > 0) return;

  // Too many codes tie for first place, as in a colour chart: take them at even intervals.
  const auto tied = static_cast<int>(std::count(histogram.begin(), histogram.end(), threshold));
  int seen = 0;
  for (uint16_t code = 0; code < COLOR_CODES; ++code) {
    if (histogram[code] == threshold && seen++ * MAX_PAL256_CODES >= m_entryCount * tied)
      m_codes[m_entryCount++] = code;
  }
}

// Also the codes that were not counted: later frames may bring them.
void CSCV2Palette::MapCodes() {
  std::array<CColor, PAL256_ENTRIES> colors;
  std::transform(m_codes.begin(), m_codes.end(), colors.begin(), CodeToColor);
  for (int code = 0; code < COLOR_CODES; ++code) {
    const CColor color = CodeToColor(code);
    int best = INT_MAX - UINT8_MAX;  // The distance above the index, so that the lowest index wins a tie.
    for (int index = 0; index < m_entryCount; ++index)
      best = std::min(best, Distance(color, colors[index]) << 8 | index);
    m_indexOfCode[code] = static_cast<uint8_t>(best);
  }
  if (m_colorMode != SCV2_MODE_PAL256) return;
  // Clamping gives some codes the same colour. A chosen one keeps its own entry all the same.
  for (int index = 0; index < m_entryCount; ++index)
    m_indexOfCode[m_codes[index]] = static_cast<uint8_t>(index);
}

size_t CSCV2Palette::WriteSection(CDeflater& deflater, Bytes& out) const {
  if (m_colorMode == SCV2_MODE_PAL16) {
    CBitBuffer packed;
    packed.Init(CBitBuffer::SizeFor(PAL16_ENTRIES, PAL16_SYMBOL_BITS), PAL16_SYMBOL_BITS);
    packed.WriteSymbols(std::span(m_codes).first(PAL16_ENTRIES));
    CByteWriter(out).Put(packed.GetData().first(PAL16_SECTION_SIZE));
    return PAL16_SECTION_SIZE;
  }

  Bytes steps;
  for (int index = 0; index < m_entryCount; ++index) {
    int step = m_codes[index] - (index > 0 ? m_codes[index - 1] : 0);
    for (; step >= PAL256_STEP_GOES_ON; step -= PAL256_PARTIAL_STEP) steps.push_back(PAL256_STEP_GOES_ON);
    steps.push_back(static_cast<uint8_t>(step));
  }
  CByteWriter(steps).Zeros(PAL256_ENTRIES - m_entryCount);  // Steps only go up: free entries repeat the last.
  return deflater.Append(steps, out);
}
