#include "scv2/HuffmanCoder.h"

#include <numeric>

namespace {

using CLengths = std::array<int, HUFFMAN_SYMBOLS>;

constexpr int NO_SLOT = -1;

// The lowest slot among those of the smallest weight above 0, leaving out one slot.
int LightestSlot(const CSymbolCounts& weights, int except) {
  int best = NO_SLOT;
  for (int slot = 0; slot < HUFFMAN_SYMBOLS; ++slot) {
    if (slot != except && weights[slot] > 0 && (best == NO_SLOT || weights[slot] < weights[best]))
      best = slot;
  }
  return best;
}

// Each symbol's depth in the Huffman tree. Every subtree lives in a slot, at first each symbol in its own;
// the two lightest merge into the slot of the lighter. That settles all ties.
CLengths TreeDepths(CSymbolCounts weights) {
  CLengths depths{};
  std::array<int, HUFFMAN_SYMBOLS> slotOf;
  std::iota(slotOf.begin(), slotOf.end(), 0);
  for (;;) {
    const int first = LightestSlot(weights, NO_SLOT);
    const int second = LightestSlot(weights, first);
    if (second == NO_SLOT) return depths;
    weights[first] += weights[second];
    weights[second] = 0;
    for (int symbol = 0; symbol < HUFFMAN_SYMBOLS; ++symbol) {
      if (slotOf[symbol] == second) slotOf[symbol] = first;
      depths[symbol] += slotOf[symbol] == first;
    }
  }
}

bool FillsCodeSpace(const CHuffmanTableDesc& descriptor) {
  uint64_t used = 0;
  for (int length = 1; length <= HUFFMAN_MAX_LENGTH; ++length) used = 2 * used + descriptor[length];
  return used == uint64_t{1} << HUFFMAN_MAX_LENGTH;
}

}  // namespace

void CHuffmanCoder::BuildFromCounts(CSymbolCounts counts) {
  CLengths lengths = TreeDepths(counts);
  // A tree too deep for the descriptor gets flatter as the rare symbols gain on the frequent ones.
  while (*std::max_element(lengths.begin(), lengths.end()) > HUFFMAN_MAX_LENGTH) {
    for (uint32_t& count : counts) count -= count / 2;
    lengths = TreeDepths(counts);
  }
  AssignCanonicalCodes(lengths);
}

void CHuffmanCoder::AssignCanonicalCodes(const CLengths& lengths) {
  m_descriptor = {};
  m_codes = {};
  m_symbols.clear();
  uint32_t next = 0;
  for (int length = 1; length <= HUFFMAN_MAX_LENGTH; ++length, next *= 2) {
    for (int symbol = 0; symbol < HUFFMAN_SYMBOLS; ++symbol) {
      if (lengths[symbol] != length) continue;
      m_codes[symbol] = {next++, length};
      m_symbols.push_back(static_cast<uint8_t>(symbol));
      ++m_descriptor[length];
    }
  }
  m_descriptor[0] = m_symbols.empty();
}

size_t CHuffmanCoder::ListLength(const CHuffmanTableDesc& descriptor) {
  return descriptor[0] ? 0 : std::accumulate(descriptor.begin(), descriptor.end(), size_t{0});
}

bool CHuffmanCoder::LoadTable(const CHuffmanTableDesc& descriptor, ByteSpan symbolList) {
  m_lookup = {};
  if (descriptor[0]) return true;
  if (!FillsCodeSpace(descriptor) || symbolList.size() != ListLength(descriptor)) return false;
  m_descriptor = descriptor;
  m_symbols.assign(symbolList.begin(), symbolList.end());

  auto entry = m_lookup.begin();
  auto symbol = m_symbols.begin();
  for (uint8_t length = 1; length <= LOOKUP_BITS; ++length) {
    for (int i = 0; i < descriptor[length]; ++i)
      entry = std::fill_n(entry, 1 << (LOOKUP_BITS - length), CMatch{*symbol++, length});
  }
  std::fill(entry, m_lookup.end(), CMatch{.length = LOOKUP_BITS + 1});
  return true;
}

// The code space is full, so the search ends at the longest length at the latest.
CHuffmanCoder::CMatch CHuffmanCoder::MatchLongCode(uint64_t bits) const {
  uint32_t firstCode = 0;
  size_t firstSymbol = 0;
  for (uint8_t length = 1;; ++length) {
    const uint32_t rank = static_cast<uint32_t>(bits >> (64 - length)) - firstCode;
    if (rank < m_descriptor[length]) return {m_symbols[firstSymbol + rank], length};
    firstCode = 2 * (firstCode + m_descriptor[length]);
    firstSymbol += m_descriptor[length];
  }
}
