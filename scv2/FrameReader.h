#pragma once

#include "base/ByteReader.h"
#include "scv2/ImgBlockDecoder.h"
#include "scv2/PaletteFormat.h"
#include "scv2/SymbolStreams.h"

// Unpacks the sections of a frame and makes sure that they hold all that its block map asks for, so that
// drawing needs no checks. Keeps the palette from frame to frame.
class CFrameReader {
 public:
  CFrameReader();

  // For a header of a codable size and a known mode, which `in` has just passed. Throws std::bad_alloc.
  bool ReadSections(const CSCV2FrameHeader& header, CByteReader& in);

  // The frame that was read.
  int ColorMode() const { return m_colorMode; }
  CBlockGrid Grid() const { return m_grid; }
  ByteSpan Types() const { return m_types; }
  CSymbolStreams& Streams() { return m_streams; }
  CImgBlockDecoder& Photos() { return m_photos; }

  CColor SymbolToColor(uint32_t symbol) const;
  // The same for a multiple of eight symbols.
  void SymbolsToPixels(std::span<const uint16_t> symbols, CPixel* pixels) const;

 private:
  bool ReadBlockMap(ByteSpan section);
  bool ReadPalette(ByteSpan section);
  bool ReadStreams(const CSCV2FrameHeader& header, CByteReader& in);
  size_t CountOf(uint8_t type) const { return std::count(m_types.begin(), m_types.end(), type); }
  const CColor* SymbolColors() const;

  int m_colorMode = 0;
  CBlockGrid m_grid;
  Bytes m_types;
  CSymbolStreams m_streams;
  CImgBlockDecoder m_photos;

  std::array<CColor, 16> m_grayColors;
  const std::array<CColor, COLOR_CODES> m_codeColors;
  std::array<CColor, PAL256_ENTRIES> m_paletteColors;
  bool m_hasPalette = false;
};
