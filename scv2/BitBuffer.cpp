#include "scv2/BitBuffer.h"

namespace {

// The low `width` bits of `value`, rotated left.
uint32_t Rotated(uint32_t value, int width, int by) {
  const uint32_t all = (1u << width) - 1;
  return (value << by | (value & all) >> (width - by)) & all;
}

// A symbol wider than a byte begins with the low bits that fill the current byte; the rest follows.
int LeadingBits(int bitCount) { return 8 - bitCount; }

}  // namespace

void CBitBuffer::Init(size_t capacity, int symbolBits) {
  if (capacity + SPARE_BYTES > m_allocated) {
    m_bytes.reset();
    m_allocated = 0;
    m_bytes.reset(new uint8_t[capacity + SPARE_BYTES]);  // Not cleared: most of it is never touched.
    m_allocated = capacity + SPARE_BYTES;
  }
  m_capacity = capacity;
  m_symbolBits = symbolBits;
  m_openBits = 0;
  SetFilled(0);
}

void CBitBuffer::SetFilled(size_t size) {
  m_filled = size;
  m_position = 0;
  m_bitCount = 0;
  std::memset(&m_bytes[size], 0, SPARE_BYTES);
}

void CBitBuffer::Assign(ByteSpan bytes, int symbolBits) {
  Init(bytes.size(), symbolBits);
  std::copy(bytes.begin(), bytes.end(), m_bytes.get());
  SetFilled(bytes.size());
}

uint32_t CBitBuffer::InStreamOrder(uint32_t symbol) const {
  return m_symbolBits <= 8 ? symbol : Rotated(symbol, m_symbolBits, m_symbolBits - LeadingBits(m_bitCount));
}

uint32_t CBitBuffer::Read() {
  const int leading = LeadingBits(m_bitCount);
  const uint32_t bits = ReadBits(m_symbolBits);
  return m_symbolBits <= 8 ? bits : Rotated(bits, m_symbolBits, leading);
}

void CBitBuffer::WriteSymbols(std::span<const uint16_t> symbols) {
  uint8_t* out = &m_bytes[m_position];
  m_position += symbols.size() / 8 * m_symbolBits;
  const auto put = [&out](int byte) { *out++ = static_cast<uint8_t>(byte); };
  switch (m_symbolBits) {
    case 4:
      for (size_t i = 0; i < symbols.size(); i += 2) put(symbols[i] << 4 | symbols[i + 1]);
      break;
    case 8:
      for (const uint16_t symbol : symbols) put(symbol);
      break;
    case 12:
      for (size_t i = 0; i < symbols.size(); i += 2) {
        const int first = symbols[i], second = symbols[i + 1];
        put(first);
        put((first >> 4 & 0xF0) | (second & 0x0F));
        put(second >> 4);
      }
      break;
    default:
      std::memcpy(out, symbols.data(), symbols.size_bytes());
  }
  m_bytes[m_position] = 0;
}

void CBitBuffer::ReadSymbols(std::span<uint16_t> symbols) {
  const uint8_t* in = &m_bytes[m_position];
  m_position += symbols.size() / 8 * m_symbolBits;
  switch (m_symbolBits) {
    case 4:
      for (size_t i = 0; i < symbols.size(); i += 2, ++in) {
        symbols[i] = *in >> 4;
        symbols[i + 1] = *in & 0x0F;
      }
      break;
    case 8:
      std::copy_n(in, symbols.size(), symbols.begin());
      break;
    case 12:
      for (size_t i = 0; i < symbols.size(); i += 2, in += 3) {
        symbols[i] = static_cast<uint16_t>(in[0] | (in[1] & 0xF0) << 4);
        symbols[i + 1] = static_cast<uint16_t>((in[1] & 0x0F) | in[2] << 4);
      }
      break;
    default:
      std::memcpy(symbols.data(), in, symbols.size_bytes());
  }
}
