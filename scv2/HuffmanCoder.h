#pragma once

#include <array>

#include "scv2/BitBuffer.h"

constexpr int HUFFMAN_SYMBOLS = 256;
constexpr int HUFFMAN_MAX_LENGTH = 27;

// The number of codes of each length. A code of length 0 means that only symbol 0 occurs, and takes no bits.
using CHuffmanTableDesc = std::array<uint8_t, HUFFMAN_MAX_LENGTH + 1>;
using CSymbolCounts = std::array<uint32_t, HUFFMAN_SYMBOLS>;

// A canonical Huffman code over bytes, as in JPEG: codes count upwards through the symbol list, and gain a
// zero bit with each step to the next length. A descriptor and that list are all a reader needs.
class CHuffmanCoder {
 public:
  // Writing. At least one count must be above 0.
  void BuildFromCounts(CSymbolCounts counts);
  const CHuffmanTableDesc& Descriptor() const { return m_descriptor; }
  ByteSpan SymbolList() const { return m_symbols; }

  // The symbol's code and then the `extraCount` bits of `extra`.
  void WriteSymbol(CBitBuffer& out, uint8_t symbol, uint32_t extra = 0, int extraCount = 0) const {
    const CCode code = m_codes[symbol];
    out.WriteBits(uint64_t{code.bits} << extraCount | extra, code.length + extraCount);
  }

  // Reading. The length of the symbol list that goes with a descriptor.
  static size_t ListLength(const CHuffmanTableDesc& descriptor);
  // False unless the codes fill the code space exactly and the list has its length.
  bool LoadTable(const CHuffmanTableDesc& descriptor, ByteSpan symbolList);

  struct CMatch {
    uint8_t symbol = 0;
    uint8_t length = 0;
  };
  // The symbol whose code stands at the top of `bits`. Without a table: symbol 0, of length 0.
  CMatch ReadSymbol(uint64_t bits) const {
    const CMatch match = m_lookup[static_cast<size_t>(bits >> (64 - LOOKUP_BITS))];
    return match.length <= LOOKUP_BITS ? match : MatchLongCode(bits);
  }

 private:
  static constexpr int LOOKUP_BITS = 10;

  struct CCode {
    uint32_t bits = 0;
    int length = 0;
  };

  void AssignCanonicalCodes(const std::array<int, HUFFMAN_SYMBOLS>& lengths);
  CMatch MatchLongCode(uint64_t bits) const;

  CHuffmanTableDesc m_descriptor{};
  Bytes m_symbols;
  std::array<CCode, HUFFMAN_SYMBOLS> m_codes{};
  std::array<CMatch, 1 << LOOKUP_BITS> m_lookup{};  // By the first bits of a code.
};
