/*
 * Gathers quantised blocks as DC bytes and run/size items, and packs them into a section at the
 * end. The AC bits have to wait because the Huffman code is built from the symbol counts of all
 * blocks. Reset comes before the first EncodeBlock of a section, and EncodeSection after the last.
 */
#include <bit>
#include <cstdlib>

#include "base/ByteWriter.h"
#include "scv2/CoeffCodec.h"
#include "scv2/Deflater.h"
#include "scv2/Simd.h"

namespace {

constexpr int LONG_RUN = 15;

// A Huffman code over bytes averages at most 8 bits, or 9 once flattened, and 11 extra bits follow at most.
constexpr size_t MAX_BYTES_PER_ITEM = 3;

// Bit i tells that value i is not 0.
uint64_t NonZeroBits(const CDctBlock& values) {
  uint64_t zeros = 0;
  UNROLLED for (int i = 0; i < DCT_COEFFICIENTS; i += 16) {
    // The saturating pack keeps every other value from looking like 0: 256 becomes 127, whereas
    // its low byte alone would be 0.
    const __m128i bytes = _mm_packs_epi16(Load(&values[i]), Load(&values[i + 8]));
    zeros |= static_cast<uint64_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_setzero_si128()))) << i;
  }
  return ~zeros;
}

}  // namespace

void CCoeffCodec::Reset() {
  for (CComponent& component : m_components) {
    component.dcBytes.clear();
    component.items.clear();
    component.counts = {};
  }
}

void CCoeffCodec::EncodeBlock(const CDctBlock& block, EComponent component) {
  CComponent& target = Of(component);
  target.dcBytes.push_back(static_cast<uint8_t>(block[0]));

  CDctBlock scan;
  for (int position = 0; position < DCT_COEFFICIENTS; ++position)
    scan[position] = block[ZIGZAG_PLACE[position]];

  // This is enough for the worst case of 63 values and the end symbol, as a long run takes one
  // item for 15 zeros.
  CItem items[DCT_COEFFICIENTS];
  CItem* end = items;
  const auto add = [&](int run, int size, unsigned extraBits) {
    const auto symbol = static_cast<uint8_t>(run << RUN_SHIFT | size);
    *end++ = {static_cast<uint16_t>(extraBits), symbol};
    ++target.counts[symbol];
  };
  int next = 1;
  // Bit 0 is masked out because the DC is stored apart. Clearing the lowest set bit leads straight
  // to the next coefficient that is not 0.
  for (uint64_t left = NonZeroBits(scan) & ~uint64_t{1}; left != 0; left &= left - 1) {
    const int position = std::countr_zero(left);
    int run = position - next;
    // Twenty zeros before a 5 become 0xF0 and then 0x53: run 5, size 3.
    for (; run >= LONG_RUN; run -= LONG_RUN) add(LONG_RUN, 0, 0);
    const int value = scan[position];
    const unsigned magnitude = std::abs(value);
    const auto size = static_cast<int>(std::bit_width(magnitude));
    // A positive value loses its top bit and a negative one keeps it: 5 is stored as 001 and -5 as
    // 101.
    add(run, size, magnitude ^ (unsigned{value > 0} << (size - 1)));
    next = position + 1;
  }
  add(0, 0, 0);
  target.items.insert(target.items.end(), items, end);
}

void CCoeffCodec::WriteAcStream(CComponent& component) {
  component.coder.BuildFromCounts(component.counts);
  component.acStream.Init(component.items.size() * MAX_BYTES_PER_ITEM + 1, 1);
  for (const CItem item : component.items)
    component.coder.WriteSymbol(component.acStream, item.symbol, item.extraBits, item.symbol & SIZE_MASK);
}

size_t CCoeffCodec::EncodeSection(CDeflater& deflater, Bytes& out) {
  // Without chroma blocks acLength[1] stays 0, from which DecodeSection knows that there is one
  // component.
  m_componentCount = Of(EComponent::CHROMA).dcBytes.empty() ? 1 : 2;
  const std::span components(m_components, m_componentCount);
  CSCV2DctHeader header;
  const size_t start = out.size();
  CByteWriter writer(out);
  // Holds the header's place, since its lengths and descriptors are only known after the loop.
  writer.Zeros(sizeof header);

  size_t longestDcLength = 0;
  for (int i = 0; i < m_componentCount; ++i) {
    const size_t dcLength = deflater.Append(components[i].dcBytes, out);
    longestDcLength = std::max(longestDcLength, dcLength);
    WriteAcStream(components[i]);
    header.dcLength[i] = static_cast<uint16_t>(dcLength);
    header.acLength[i] = static_cast<uint32_t>(components[i].acStream.GetSize());
    header.descriptor[i] = components[i].coder.Descriptor();
  }
  // Both symbol lists go before both AC streams, as DecodeSection takes them in that order.
  for (const CComponent& component : components) writer.Put(component.coder.SymbolList());
  for (const CComponent& component : components) writer.Put(component.acStream.GetData());
  // The header is found by its offset because `out` may have moved while it grew.
  std::memcpy(&out[start], &header, sizeof header);
  return longestDcLength;
}
