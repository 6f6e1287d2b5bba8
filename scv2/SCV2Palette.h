#pragma once

#include "scv2/BlockClassifier.h"
#include "scv2/PaletteFormat.h"

class CDeflater;

// The encoder's palette in PAL16 and PAL256.
class CSCV2Palette {
 public:
  // Chooses the frequent codes, and for every code the nearest of them.
  void BuildPalette(const CHistogram& histogram, int colorMode);
  void Forget() { m_colorMode = 0; }
  bool IsBuiltFor(int colorMode) const { return m_colorMode == colorMode; }
  bool IsEmpty() const { return m_entryCount == 0; }

  uint8_t IndexOf(uint16_t code) const { return m_indexOfCode[code]; }

  // Appends the palette section and gives its length. Throws std::bad_alloc.
  size_t WriteSection(CDeflater& deflater, Bytes& out) const;

 private:
  void Choose16(const CHistogram& histogram);
  void Choose256(const CHistogram& histogram);
  void MapCodes();

  int m_colorMode = 0;
  int m_entryCount = 0;
  CPaletteCodes m_codes{};
  std::array<uint8_t, COLOR_CODES> m_indexOfCode{};
};
