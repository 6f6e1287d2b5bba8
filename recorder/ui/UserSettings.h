#pragma once

#include <cstdint>

// The program's per-user registry values.

inline constexpr char INFO_KEY[] = "Info";  // The subkey that holds them all.

bool WriteRegDword(const char* subkey, const char* name, uint32_t value);
// `fallback` when the value cannot be read.
uint32_t ReadRegDword(const char* subkey, const char* name, uint32_t fallback);
