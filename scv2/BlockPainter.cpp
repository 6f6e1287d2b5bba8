/*
 * Turns a frame's block types and symbol streams into pixels, row by row and in runs within a row.
 * Blocks that bring their own content are drawn and then inserted into the cache, while cached
 * ones are copied out of it and promoted. EmptyCache has to run before a key frame, and
 * CacheCovers must have returned true before DecodeBlocks, which looks up entries without checking
 * their numbers again.
 */
#include "scv2/BlockPainter.h"

namespace {

// One row of a two-colour block. The leftmost pixel has the highest of the 16 bits.
inline void DrawMaskRow(CPixel* pixels, uint32_t mask, CColor a, CColor b) {
  UNROLLED for (int x = 0; x < SCV2_BLOCK_SIZE; x += VECTOR_PIXELS) {
    // For x = 4 the lanes test 0x0800, 0x0400, 0x0200 and 0x0100, so pixel 4 depends on bit 11.
    const __m128i bits = _mm_setr_epi32(0x8000 >> x, 0x4000 >> x, 0x2000 >> x, 0x1000 >> x);
    const __m128i isB = _mm_cmpeq_epi32(_mm_and_si128(Every32(mask), bits), bits);
    // a ^ (a ^ b) is b, so lanes whose bit is set become b, and the others, xored with 0, stay a.
    Store(pixels + x, _mm_xor_si128(Every32(a), _mm_and_si128(isB, Every32(a ^ b))));
  }
}

}  // namespace

void CBlockPainter::EmptyCache(CBlockGrid grid) {
  // The grid stays unset while Init runs. If that throws, CacheCovers finds no matching grid and
  // refuses the frame.
  m_cacheGrid.reset();
  m_cache.Init(grid.Count());
  m_cacheGrid = grid;
}

bool CBlockPainter::CacheCovers() const {
  if (m_cacheGrid != m_frame.Grid()) return false;
  int position = 0;
  for (const uint8_t type : m_frame.Types()) {
    // The position moves on for every block, cached or not, as each has its own number of entries.
    // With two entries, SCV2_BLOCK_CACHED and the type after it pass.
    if (type - SCV2_BLOCK_CACHED >= m_cache.EntryCount(position++)) return false;
  }
  return true;
}

void CBlockPainter::DecodeBlocks(CQxImage& image, bool holdsCache) {
  const CBlockGrid grid = m_frame.Grid();
  // Both buffers fit the longest possible run, a whole row of blocks, so the runs can use parts of
  // them without allocating.
  m_runColors.resize(grid.columns);
  m_rowSymbols.resize(grid.columns * SCV2_BLOCK_SIZE);
  for (int row = 0; row < grid.rows; ++row)
    DecodeRow(CBlockView::Of(image).Neighbor(0, row), row, holdsCache);
}

void CBlockPainter::DecodeRow(CBlockView rowStart, int row, bool holdsCache) {
  const int columns = m_frame.Grid().columns;
  const ByteSpan types = m_frame.Types().subspan(row * columns, columns);
  for (int column = 0; column < columns;) {
    const CBlockView pixels = rowStart.Neighbor(column);
    const int position = row * columns + column;
    // Only two-colour and raw blocks are drawn as a run. The other branches draw one block while
    // the column moves on by `count`, so they rely on a count of 1.
    const int count = RunLength(types.subspan(column));
    const uint8_t type = types[column];
    if (type >= SCV2_BLOCK_CACHED) {
      DrawCachedBlock(pixels, position, type - SCV2_BLOCK_CACHED, holdsCache);
    } else if (type == SCV2_BLOCK_FLAT || (type == SCV2_BLOCK_DCT && m_frame.ColorMode() == SCV2_MODE_MONO)) {
      DecodeFlatBlock(pixels);
    } else if (type == SCV2_BLOCK_TWO_COLOR) {
      DecodeTwoColorRun(pixels, count);
    } else if (type == SCV2_BLOCK_RAW) {
      DecodeRawRun(pixels, count);
    } else if (type == SCV2_BLOCK_DCT) {
      m_frame.Photos().DecodeDctBlock(pixels);
    } else if (type == SCV2_BLOCK_COPY_LEFT && column > 0) {
      CopyBlock(pixels, pixels.Neighbor(-1));
    } else if (type == SCV2_BLOCK_COPY_ABOVE && row > 0) {
      CopyBlock(pixels, pixels.Neighbor(0, -1));
    }
    // This must follow the drawing, as the cache is handed the finished pixels. Cached blocks are
    // left out because DrawCachedBlock has already dealt with their entry.
    if (type < SCV2_BLOCK_CACHED) {
      for (int i = 0; i < count; ++i) m_cache.InsertBlock(position + i, pixels.Neighbor(i));
    }
    column += count;
  }
}

void CBlockPainter::DecodeFlatBlock(CBlockView pixels) {
  FillBlock(pixels, m_frame.SymbolToColor(m_frame.Streams().colorA.Read()));
}

void CBlockPainter::DecodeTwoColorRun(CBlockView pixels, int count) {
  CSymbolStreams& streams = m_frame.Streams();
  const std::span colors = std::span(m_runColors).first(count);
  // The colours of the whole run come before its masks, which are interleaved by pixel row: for
  // three blocks, each turn of the loop below reads 3 x 16 bits, from left to right.
  for (CColorPair& pair : colors)
    pair = {m_frame.SymbolToColor(streams.colorA.Read()), m_frame.SymbolToColor(streams.colorB.Read())};
  for (int y = 0; y < SCV2_BLOCK_SIZE; ++y) {
    CPixel* target = pixels.Row(y);
    for (const auto [a, b] : colors) {
      DrawMaskRow(target, streams.mask.ReadBits(SCV2_BLOCK_SIZE), a, b);
      target += SCV2_BLOCK_SIZE;
    }
  }
}

void CBlockPainter::DecodeRawRun(CBlockView pixels, int count) {
  // A raw run is stored like one wide picture. With three blocks, each of the 16 rows is 48
  // symbols that cross all of them.
  const std::span symbols = std::span(m_rowSymbols).first(count * SCV2_BLOCK_SIZE);
  for (int y = 0; y < SCV2_BLOCK_SIZE; ++y) {
    m_frame.Streams().raw.ReadSymbols(symbols);
    m_frame.SymbolsToPixels(symbols, pixels.Row(y));
  }
}

void CBlockPainter::DrawCachedBlock(CBlockView pixels, int position, int entry, bool holdsCache) {
  // The newest entry is already on show here and needs no promotion either.
  if (entry == 0 && holdsCache) return;
  CopyBlock(pixels, m_cache.Entry(entry, position));
  m_cache.PromoteBlock(entry, position);
}
