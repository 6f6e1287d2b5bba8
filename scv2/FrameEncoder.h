#pragma once

#include "scv2/BlockWriter.h"
#include "scv2/Deflater.h"

// Codes images of a codable size, at that size, in two steps. Lack of memory throws std::bad_alloc, after
// which only a key frame is safe.
class CFrameEncoder {
 public:
  CFrameEncoder(const CColorCodeTable& table, ESCV2Effort effort)
      : m_blocks(table), m_writer(m_blocks, table, m_palette), m_deflater(effort) {}

  void Reset();

  // `image` must stay as it is until the frame is written.
  void Classify(CQxImage& image, const CSCV2Params& params, ByteSpan rowMask, ByteSpan blockMask);
  void FlattenDctBlocks() { m_blocks.FlattenDctBlocks(); }
  void WriteFrame(Bytes& frame);

 private:
  int FrameQuality() const;
  bool UpdatePalette();

  // Each of these that finds a section too long for its length field makes some of the blocks raw and
  // returns false. The frame is then begun again.
  bool WriteSections(Bytes& frame, bool withPalette);
  bool WriteBlockMap(Bytes& frame);
  bool WriteColorSections(Bytes& frame);
  bool WriteDctSection(Bytes& frame);

  size_t WriteStream(const CBitBuffer& stream, Bytes& frame, bool evenIfEmpty = false);

  CBlockClassifier m_blocks;
  CSCV2Palette m_palette;
  CBlockWriter m_writer;
  CDeflater m_deflater;
  CSCV2Params m_params;
  CSCV2FrameHeader m_header;
  Bytes m_blockMap;
};
