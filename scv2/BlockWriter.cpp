/*
 * Walks the classified blocks of a frame and spreads their colours, masks, raw pixels and photo
 * blocks over separate streams. Runs end with the block row, and the order within each stream is
 * the one in which CBlockPainter reads it. The colour mode is set first because it decides how a
 * colour becomes a symbol. The code table, and in the palette modes the palette, must be ready
 * before that.
 */
#include "scv2/BlockWriter.h"

namespace {

// Leaves 16 levels: white has grey 255 and becomes 15.
uint16_t GraySymbol(CColor color) { return static_cast<uint16_t>(Gray(color) / 16); }

// PixelToRgb565 for a multiple of eight pixels.
void PixelsToRgb565(const CPixel* pixels, std::span<uint16_t> symbols) {
  // Each symbol is put together in the upper half of its lane, so that it comes down with the sign that lets
  // it through the saturating pack.
  const auto convert = [](__m128i colors) {
    const __m128i red = _mm_and_si128(_mm_slli_epi32(colors, 8), Every32(0xF8000000));
    const __m128i green = _mm_and_si128(_mm_slli_epi32(colors, 11), Every32(0x07E00000));
    const __m128i blue = _mm_and_si128(_mm_slli_epi32(colors, 13), Every32(0x001F0000));
    // Pure red is 0xF8000000 here and comes down as -2048, which the pack keeps as 0xF800. A
    // logical shift would give 63488, which saturates to 0x7FFF.
    return _mm_srai_epi32(_mm_or_si128(_mm_or_si128(red, green), blue), 16);
  };
  for (size_t x = 0; x < symbols.size(); x += 2 * VECTOR_PIXELS)
    Store(&symbols[x], _mm_packs_epi32(convert(Load(pixels + x)), convert(Load(pixels + x + VECTOR_PIXELS))));
}

}  // namespace

void CBlockWriter::WriteBlocks(int colorMode, int quality) {
  const CBlockGrid grid = m_blocks.Grid();
  m_colorMode = colorMode;
  m_photos.Reset(quality);
  AllocSymbolBuffers(grid);

  // With five columns, a run from block 3 is cut at block 5, even if the next row goes on with the
  // same type. Raw runs need this, as their pixels must lie side by side.
  for (int rowEnd = grid.columns, block = 0; block < grid.Count(); rowEnd += grid.columns) {
    while (block < rowEnd) {
      const ByteSpan types = m_blocks.Types().subspan(block, rowEnd - block);
      const int count = RunLength(types);
      // Types without a case, such as cached and copied blocks, put nothing into the streams,
      // since the type says all.
      switch (types.front()) {
        case SCV2_BLOCK_FLAT:
          WriteFlatBlock(block);
          break;
        case SCV2_BLOCK_TWO_COLOR:
          WriteTwoColorRun(block, count);
          break;
        case SCV2_BLOCK_RAW:
          WriteRawBlocks(block, count);
          break;
        case SCV2_BLOCK_DCT:
          WriteDctBlock(block);
          break;
      }
      block += count;
    }
  }
}

void CBlockWriter::AllocSymbolBuffers(CBlockGrid grid) {
  // If every block is raw, the frame needs one symbol for each pixel.
  m_streams.AllocStreams(grid.Count() * SCV2_BLOCK_PIXELS, m_colorMode);
  m_rowSymbols.resize(grid.columns * SCV2_BLOCK_SIZE);
}

void CBlockWriter::WriteFlatBlock(int block) {
  m_streams.colorA.Write(ColorToSymbol(m_blocks.Info(block).colorA));
}

void CBlockWriter::WriteDctBlock(int block) {
  m_photos.EncodeBlock(m_blocks.Pixels(block), m_colorMode != SCV2_MODE_GRAY);
}

void CBlockWriter::WriteTwoColorRun(int first, int count) {
  for (int block = first; block < first + count; ++block) {
    m_streams.colorA.Write(ColorToSymbol(m_blocks.Info(block).colorA));
    m_streams.colorB.Write(ColorToSymbol(m_blocks.Info(block).colorB));
  }
  WriteMaskBits(first, count);
}

void CBlockWriter::WriteMaskBits(int first, int count) {
  // The rows of the run's masks are interleaved: row 0 of every block, then row 1 of every block,
  // just as DecodeTwoColorRun fetches them.
  for (int y = 0; y < SCV2_BLOCK_SIZE; ++y) {
    for (int block = first; block < first + count; ++block)
      m_streams.mask.WriteBits(m_blocks.Info(block).mask[y], SCV2_BLOCK_SIZE);
  }
}

void CBlockWriter::WriteRawBlocks(int first, int count) {
  // The blocks of a run are neighbours, so a pixel row of the first one continues through all the
  // others.
  const CBlockView pixels = m_blocks.Pixels(first);
  const std::span symbols = std::span(m_rowSymbols).first(count * SCV2_BLOCK_SIZE);
  for (int y = 0; y < SCV2_BLOCK_SIZE; ++y) {
    ColorsToSymbols(pixels.Row(y), symbols);
    m_streams.raw.WriteSymbols(symbols);
  }
}

uint16_t CBlockWriter::ColorToSymbol(CColor color) const {
  if (m_colorMode == SCV2_MODE_RGB565) return PixelToRgb565(color);
  if (m_colorMode == SCV2_MODE_CODE12) return m_table.CodeOf(color);
  // The palette is searched by 12-bit code, so all colours that share a code get the same index.
  return HasPalette(m_colorMode) ? m_palette.IndexOf(m_table.CodeOf(color)) : GraySymbol(color);
}

// ColorToSymbol along a row of whole blocks.
void CBlockWriter::ColorsToSymbols(const CPixel* pixels, std::span<uint16_t> symbols) const {
  if (m_colorMode == SCV2_MODE_RGB565) return PixelsToRgb565(pixels, symbols);
  if (m_colorMode == SCV2_MODE_MONO || m_colorMode == SCV2_MODE_GRAY) {
    for (uint16_t& symbol : symbols) symbol = GraySymbol(ColorOf(*pixels++));
    return;
  }
  // The buffer first receives 12-bit codes. CODE12 keeps them, and the palette modes then replace
  // them in place by indexes.
  for (size_t x = 0; x < symbols.size(); x += SCV2_BLOCK_SIZE) m_table.CodesOfRow(pixels + x, &symbols[x]);
  if (!HasPalette(m_colorMode)) return;
  for (uint16_t& symbol : symbols) symbol = m_palette.IndexOf(symbol);
}
