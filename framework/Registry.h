#pragma once

#include <windows.h>

#include <optional>
#include <string>

// Values under root\path. The readers do not look at a value's type, and give nothing for one that is missing
// or longer than they take.

std::optional<DWORD> ReadRegistryNumber(HKEY root, const std::string& path, const char* name);
std::optional<std::string> ReadRegistryText(HKEY root, const std::string& path, const char* name,
                                            DWORD maxBytes);

// Creates the key when it is missing.
bool WriteRegistryNumber(HKEY root, const std::string& path, const char* name, DWORD value);
