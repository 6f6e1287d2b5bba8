/*
 * Declares the step between classification and compression: WriteBlocks fills the symbol streams
 * and the photo encoder, which are then fetched through Streams and Photos. The classifier, the
 * code table and the palette are held by reference, so they must outlive the writer and already
 * describe the frame when WriteBlocks is called.
 */
#pragma once

#include "scv2/BlockClassifier.h"
#include "scv2/ImgBlockEncoder.h"
#include "scv2/SCV2Palette.h"
#include "scv2/SymbolStreams.h"

// Turns classified blocks into the contents of a frame's sections, before compression.
class CBlockWriter {
 public:
  CBlockWriter(const CBlockClassifier& blocks, const CColorCodeTable& table, const CSCV2Palette& palette)
      : m_blocks(blocks), m_table(table), m_palette(palette) {}

  // Throws std::bad_alloc.
  void WriteBlocks(int colorMode, int quality);

  const CSymbolStreams& Streams() const { return m_streams; }
  CImgBlockEncoder& Photos() { return m_photos; }

 private:
  void AllocSymbolBuffers(CBlockGrid grid);
  void WriteFlatBlock(int block);
  void WriteDctBlock(int block);
  void WriteTwoColorRun(int first, int count);
  void WriteMaskBits(int first, int count);
  void WriteRawBlocks(int first, int count);
  uint16_t ColorToSymbol(CColor color) const;
  void ColorsToSymbols(const CPixel* pixels, std::span<uint16_t> symbols) const;

  const CBlockClassifier& m_blocks;
  const CColorCodeTable& m_table;
  const CSCV2Palette& m_palette;
  int m_colorMode = 0;
  CSymbolStreams m_streams;
  CImgBlockEncoder m_photos;
  // Scratch space for one pixel row of a raw run, at most a whole row of blocks.
  std::vector<uint16_t> m_rowSymbols;
};
