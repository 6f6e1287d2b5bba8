#include "framework/Registry.h"

#include "framework/Handles.h"

namespace {

void CloseKey(HKEY key) { RegCloseKey(key); }
using CKey = CScoped<HKEY, CloseKey>;

bool ReadValue(HKEY root, const std::string& path, const char* name, void* buffer, DWORD size) {
  HKEY opened;
  if (RegOpenKeyExA(root, path.c_str(), 0, KEY_QUERY_VALUE, &opened) != ERROR_SUCCESS) return false;
  const CKey key(opened);
  return RegQueryValueExA(key.get(), name, nullptr, nullptr, static_cast<BYTE*>(buffer), &size) ==
         ERROR_SUCCESS;
}

}  // namespace

std::optional<DWORD> ReadRegistryNumber(HKEY root, const std::string& path, const char* name) {
  DWORD value = 0;
  if (!ReadValue(root, path, name, &value, sizeof value)) return std::nullopt;
  return value;
}

std::optional<std::string> ReadRegistryText(HKEY root, const std::string& path, const char* name,
                                            DWORD maxBytes) {
  std::string buffer(maxBytes, '\0');
  if (!ReadValue(root, path, name, buffer.data(), maxBytes)) return std::nullopt;
  return buffer.c_str();  // A stored text need not have a terminator; the buffer always does.
}

bool WriteRegistryNumber(HKEY root, const std::string& path, const char* name, DWORD value) {
  HKEY opened;
  if (RegCreateKeyExA(root, path.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &opened, nullptr) !=
      ERROR_SUCCESS)
    return false;
  const CKey key(opened);
  return RegSetValueExA(key.get(), name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value) ==
         ERROR_SUCCESS;
}
