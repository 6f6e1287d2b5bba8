/*
 * Wraps zlib's one-shot uncompress, which replaces the room in `size` by the unpacked length.
 */
#include "scv2/Inflate.h"

#include <zlib.h>

std::optional<size_t> Inflate(ByteSpan packed, std::span<uint8_t> space) {
  auto size = static_cast<uLongf>(space.size());
  if (uncompress(space.data(), &size, packed.data(), static_cast<uLong>(packed.size())) != Z_OK) return {};
  return size;
}
