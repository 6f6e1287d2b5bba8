#pragma once

#include "scv2/Dct.h"

enum class EComponent { LUMA, CHROMA };

// The step of each coefficient at a quality. The DC's is always 16.
class CQuantTables {
 public:
  // Any number will do: below 1 is as 1, and from 92 upwards every AC step is 1.
  void SetQuality(int quality);

  const CDctBlock& Steps(EComponent component) const { return m_steps[static_cast<int>(component)]; }

  // The DC is rounded down, the others to the nearest step, halves away from zero. For coefficients that
  // ForwardDct8x8 gives.
  void Quantize(CDctBlock& block, EComponent component) const;
  // Products keep their low 16 bits.
  void Dequantize(CDctBlock& block, EComponent component) const;

 private:
  CDctBlock m_steps[2]{};
  CDctBlock m_roundings[2]{};
  std::array<uint16_t, DCT_COEFFICIENTS> m_reciprocals[2]{};  // 65535 / step
};
