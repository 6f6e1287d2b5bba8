#pragma once

#include <algorithm>
#include <cstring>
#include <string>
#include <type_traits>

#include "base/Bytes.h"
#include "base/Geometry.h"

// Reads little-endian fields from outside bytes and never past their end. A read that does not fit fails
// the reader for good and yields zeros, so a parser reads a whole structure and asks Ok once.
class CByteReader {
 public:
  explicit CByteReader(ByteSpan bytes) : m_rest(bytes) {}

  bool Ok() const { return m_ok; }
  size_t Remaining() const { return m_rest.size(); }

  // The next `count` bytes, in place; empty when fewer remain.
  ByteSpan Take(uint64_t count) {
    if (count > m_rest.size()) {
      m_ok = false;
      return m_rest = {};
    }
    const ByteSpan taken = m_rest.first(static_cast<size_t>(count));
    m_rest = m_rest.subspan(taken.size());
    return taken;
  }
  ByteSpan TakeRest() { return Take(Remaining()); }
  void Skip(uint64_t count) { Take(count); }

  uint8_t U8() { return Number<uint8_t>(); }
  uint16_t U16() { return Number<uint16_t>(); }
  uint32_t U32() { return Number<uint32_t>(); }
  int32_t I32() { return Number<int32_t>(); }
  double F64() { return Number<double>(); }
  CRect Rect() { return {I32(), I32(), I32(), I32()}; }

  // A structure that is declared as it is stored, without padding.
  template <typename T>
  T Struct() {
    static_assert(std::has_unique_object_representations_v<T>);
    return Number<T>();
  }

  // The text in a field of `size` bytes: up to its terminator, and at most size - 1 characters.
  std::string Text(size_t size) {
    const ByteSpan field = Take(size);
    if (field.empty()) return {};
    return {field.begin(), std::find(field.begin(), field.end() - 1, 0)};
  }

 private:
  template <typename T>
  T Number() {
    T value{};
    if (const ByteSpan field = Take(sizeof value); !field.empty())
      std::memcpy(&value, field.data(), sizeof value);
    return value;
  }

  ByteSpan m_rest;
  bool m_ok = true;
};
