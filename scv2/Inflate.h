#pragma once

#include <optional>

#include "base/Bytes.h"

// Unpacks a zlib stream into the start of `space` and gives its size. Nothing when the stream is damaged or
// does not fit.
std::optional<size_t> Inflate(ByteSpan packed, std::span<uint8_t> space);
