#pragma once

#include <bit>
#include <cstdint>
#include <span>
#include <vector>

static_assert(std::endian::native == std::endian::little, "Numbers are stored as they lie in memory.");

using Bytes = std::vector<uint8_t>;
using ByteSpan = std::span<const uint8_t>;
