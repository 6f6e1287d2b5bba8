#pragma once

// The DCT section of a frame: the quantised 8x8 blocks of all its photo blocks. It is a CSCV2DctHeader and
// three parts, each first for luma and then, if the section has chroma, for chroma:
//
//   DC bytes      a zlib stream of one unsigned byte for each block
//   symbol list   of the component's Huffman code (HuffmanCoder.h)
//   AC stream     bits, highest first, closed by a zero byte
//
// The AC stream gives the coefficients 1..63 of each block in zig-zag order. A symbol is 16 x run + size:
// `run` zeros, then, unless size is 0, a value whose `size` bits follow the symbol. With the top bit set
// these bits are the magnitude of a negative value; otherwise, once that bit is set, the positive value.
// So 0xF0 is 15 zeros, not JPEG's 16. Symbol 0 ends every block, also a full one.

#include "scv2/HuffmanCoder.h"
#include "scv2/QuantTables.h"

class CDeflater;

// Each field is there for luma and for chroma.
struct CSCV2DctHeader {
  uint16_t dcLength[2]{};
  uint32_t acLength[2]{};  // 0 for chroma: the section has none.
  CHuffmanTableDesc descriptor[2]{};
};
static_assert(sizeof(CSCV2DctHeader) == 68);

// Readers take no more blocks of one component.
constexpr size_t SCV2_MAX_DC_BYTES = 256000;

// Writes or reads one section at a time. Lack of memory throws std::bad_alloc.
class CCoeffCodec {
 public:
  // Writing, in CoeffCodecWrite.cpp so that a player links none of it.

  void Reset();
  // The DC must lie within 0..255, the other coefficients within -2047..2047.
  void EncodeBlock(const CDctBlock& block, EComponent component);
  // Appends the section to `out` and gives the longer of its two DC lengths. The section is only valid when
  // that fits the header's 16 bits.
  size_t EncodeSection(CDeflater& deflater, Bytes& out);

  // Reading.

  bool DecodeSection(ByteSpan section);
  size_t BlockCount(EComponent component) const { return Of(component).dcBytes.size(); }
  bool HasChroma() const { return m_componentCount == 2; }
  // For at most BlockCount blocks. A damaged AC stream gives wrong coefficients and no other harm.
  void DecodeBlock(CDctBlock& block, EComponent component);

 private:
  static constexpr uint8_t END_OF_BLOCK = 0;
  static constexpr int RUN_SHIFT = 4;
  static constexpr int SIZE_MASK = 0x0F;

  struct CItem {
    uint16_t extraBits;
    uint8_t symbol;
  };
  struct CComponent {
    Bytes dcBytes;
    size_t blocksRead = 0;
    std::vector<CItem> items;
    CSymbolCounts counts{};
    CHuffmanCoder coder;
    CBitBuffer acStream;
  };

  CComponent& Of(EComponent component) { return m_components[static_cast<int>(component)]; }
  const CComponent& Of(EComponent component) const { return m_components[static_cast<int>(component)]; }
  static void WriteAcStream(CComponent& component);

  CComponent m_components[2];
  int m_componentCount = 0;
};
