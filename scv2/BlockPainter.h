#pragma once

#include <optional>

#include "scv2/BlockCache.h"
#include "scv2/FrameReader.h"

// Draws the frame that a reader holds, and keeps the decoder's side of the block cache. Lack of memory
// throws std::bad_alloc.
class CBlockPainter {
 public:
  explicit CBlockPainter(CFrameReader& frame) : m_frame(frame) {}

  // For a key frame.
  void EmptyCache(CBlockGrid grid);
  // Whether the cache has the frame's grid and every entry that the frame names.
  bool CacheCovers() const;

  // For a frame that the cache covers, into an image of its size. `holdsCache`: every block of the image is
  // the newest cache entry of its position, as after drawing the previous frame into it, so that a block
  // left unchanged needs no drawing.
  void DecodeBlocks(CQxImage& image, bool holdsCache);

 private:
  void DecodeRow(CBlockView rowStart, int row, bool holdsCache);
  void DecodeFlatBlock(CBlockView pixels);
  void DecodeTwoColorRun(CBlockView pixels, int count);
  void DecodeRawRun(CBlockView pixels, int count);
  void DrawCachedBlock(CBlockView pixels, int position, int entry, bool holdsCache);

  struct CColorPair {
    CColor a;
    CColor b;
  };

  CFrameReader& m_frame;
  CBlockCache m_cache;
  std::optional<CBlockGrid> m_cacheGrid;
  std::vector<CColorPair> m_runColors;
  std::vector<uint16_t> m_rowSymbols;
};
