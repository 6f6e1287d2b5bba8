#pragma once

#include "base/Bytes.h"
#include "scv2/BlockCache.h"
#include "scv2/ColorCodeTable.h"
#include "scv2/SCV2Params.h"

// How often each colour code occurs.
using CHistogram = std::array<uint32_t, COLOR_CODES>;

// What the writer needs of a block besides its type and its pixels.
struct CSCV2BlockInfo {
  uint32_t hash = 0;
  CColor colorA = 0;
  CColor colorB = 0;
  std::array<uint16_t, SCV2_BLOCK_SIZE> mask{};  // Row by row, the leftmost pixel in the top bit.
};

// Decides how each block of an image is coded, and keeps the encoder's side of the block cache.
class CBlockClassifier {
 public:
  explicit CBlockClassifier(const CColorCodeTable& table) : m_table(table) {}

  void EmptyCache() { m_cacheIsValid = false; }

  // Rows for which `rowMask` has a 0 are taken as unchanged, and so are blocks for which `blockMask` has a 0,
  // if it has one byte for each block. In MONO, pixels of `image` are turned black. Throws std::bad_alloc.
  void ClassifyBlocks(CQxImage& image, const CSCV2Params& params, ByteSpan rowMask, ByteSpan blockMask);

  // The results. Blocks are numbered in rows from the top.
  CBlockGrid Grid() const { return m_grid; }
  ByteSpan Types() const { return m_types; }
  size_t CountOf(uint8_t type) const { return std::count(m_types.begin(), m_types.end(), type); }
  const CSCV2BlockInfo& Info(int block) const { return m_infos[block]; }
  CBlockView Pixels(int block) const {
    return m_image.Neighbor(block % m_grid.columns, block / m_grid.columns);
  }

  // In the palette modes: the codes of the blocks classified as flat, two-colour or raw.
  const CHistogram& Histogram() const { return m_histogram; }
  // Counts every block that is raw by now.
  void CountRawBlocks();

  // Raw can stand in for any type, and has the roomiest section. Of the blocks whose type is `chosen`, all
  // after the first `keep` become raw.
  void MakeRawAfter(size_t keep, bool (*chosen)(uint8_t type));

  // Paints each DCT block of the image with its average colour.
  void FlattenDctBlocks();

 private:
  uint8_t ClassifyBlock(int column, int row, bool aboveIsKnown);
  uint8_t AnalyzeBlock(CBlockView pixels, CSCV2BlockInfo& info);
  uint8_t AnalyzeManyColors(CBlockView pixels, CSCV2BlockInfo& info);
  void ApproximateTwoColors(CBlockView pixels, CSCV2BlockInfo& info);
  void LookUpCodes(CBlockView pixels);
  void CountCodes();

  const CColorCodeTable& m_table;
  CBlockCacheKeys m_cache;
  bool m_cacheIsValid = false;

  CBlockView m_image{};
  CBlockGrid m_grid;
  CSCV2Params m_params;
  int m_threshold = 0;
  Bytes m_types;
  std::vector<CSCV2BlockInfo> m_infos;
  CHistogram m_histogram{};
  CBlockCodes m_codes{};  // Of the block at hand.
};
