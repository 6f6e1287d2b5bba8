#pragma once

#include <algorithm>
#include <cstring>
#include <memory>

#include "base/Bytes.h"

// A stream of packed symbols of one width (1, 4, 8, 12 or 16 bits; FrameFormat.h has the layouts), or of
// bit strings of any length. Its memory is kept from one use to the next.
class CBitBuffer {
 public:
  static constexpr int MAX_BITS = 48;

  // The stored size of `count` symbols, with the closing zero byte.
  static constexpr size_t SizeFor(size_t count, int symbolBits) {
    return static_cast<size_t>((uint64_t{count} * symbolBits + 7) / 8 + 1);
  }

  // Empties the buffer and makes room for a stored size of `capacity`, within which a writer must stay.
  // Throws std::bad_alloc.
  void Init(size_t capacity, int symbolBits);

  // Writing.

  void Write(uint32_t symbol) { WriteBits(InStreamOrder(symbol), m_symbolBits); }
  // A multiple of 8 symbols of 4 bits or more, at a byte boundary.
  void WriteSymbols(std::span<const uint16_t> symbols);
  // The low `count` bits, the highest first; at most MAX_BITS.
  void WriteBits(uint64_t bits, int count) {
    const uint64_t open = m_openBits | (bits << 1 << (63 - count)) >> m_bitCount;
    const int total = m_bitCount + count;
    uint8_t* const target = &m_bytes[m_position];
    m_position += total >> 3;
    m_bitCount = total & 7;
    m_openBits = open << (total & ~7);
    const uint64_t stored = __builtin_bswap64(open);
    std::memcpy(target, &stored, sizeof stored);
  }

  bool IsEmpty() const { return m_position == 0 && m_bitCount == 0; }
  size_t GetSize() const { return m_position + (m_bitCount > 0) + 1; }
  // What has been written, in its stored form.
  ByteSpan GetData() const { return {m_bytes.get(), GetSize()}; }

  // Reading. After Init, fill the start of Space and tell how much with SetFilled. Zeros follow the end.

  std::span<uint8_t> Space() { return {m_bytes.get(), m_capacity}; }
  void SetFilled(size_t size);
  void Assign(ByteSpan bytes, int symbolBits);
  bool Holds(size_t count) const { return SizeFor(count, m_symbolBits) - 1 <= m_filled; }

  uint32_t Read();
  // As WriteSymbols. The buffer must hold that many.
  void ReadSymbols(std::span<uint16_t> symbols);
  // The next MAX_BITS bits or more, the first in the top bit.
  uint64_t PeekBits() const {
    uint64_t stored;
    std::memcpy(&stored, &m_bytes[m_position], sizeof stored);
    return __builtin_bswap64(stored) << m_bitCount;
  }
  void SkipBits(int count) {
    const int total = m_bitCount + count;
    m_position = std::min(m_position + (total >> 3), m_filled);
    m_bitCount = total & 7;
  }
  // At most 32.
  uint32_t ReadBits(int count) {
    const auto bits = static_cast<uint32_t>(PeekBits() >> 1 >> (63 - count));
    SkipBits(count);
    return bits;
  }

 private:
  // Bits move eight bytes at a time, also at the very end.
  static constexpr size_t SPARE_BYTES = sizeof(uint64_t);

  // The bits of the next symbol as they follow each other in the stream.
  uint32_t InStreamOrder(uint32_t symbol) const;

  std::unique_ptr<uint8_t[]> m_bytes;
  size_t m_allocated = 0;
  size_t m_capacity = 0;
  size_t m_filled = 0;
  size_t m_position = 0;
  int m_bitCount = 0;       // Bits already written to, or read from, the byte at the position.
  uint64_t m_openBits = 0;  // The written ones, at the top.
  int m_symbolBits = 4;
};
