#pragma once

#include <cstring>
#include <string_view>

#include "base/Bytes.h"
#include "base/Geometry.h"

// Appends little-endian fields to a buffer: the counterpart of CByteReader.
class CByteWriter {
 public:
  explicit CByteWriter(Bytes& out) : m_out(out) {}

  void Put(ByteSpan bytes) { m_out.insert(m_out.end(), bytes.begin(), bytes.end()); }
  void Zeros(size_t count) { m_out.resize(m_out.size() + count); }

  void U8(uint8_t value) { m_out.push_back(value); }
  void U16(uint16_t value) { Number(value); }
  void U32(uint32_t value) { Number(value); }
  void I32(int32_t value) { Number(value); }
  void F64(double value) { Number(value); }
  void Rect(const CRect& rect) {
    for (const int32_t side : {rect.left, rect.top, rect.right, rect.bottom}) I32(side);
  }

  // A field of `size` bytes: the text, cut to leave room for its terminator, then zeros.
  void Text(std::string_view text, size_t size) {
    Zeros(size);
    text.copy(reinterpret_cast<char*>(&m_out[m_out.size() - size]), size - 1);
  }

 private:
  template <typename T>
  void Number(T value) {
    Zeros(sizeof value);
    std::memcpy(&m_out[m_out.size() - sizeof value], &value, sizeof value);
  }

  Bytes& m_out;
};
