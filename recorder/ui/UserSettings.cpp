#include "recorder/ui/UserSettings.h"

#include "base/Format.h"
#include "framework/Registry.h"

namespace {

std::string KeyPath(const char* subkey) { return Format("Software\\Orvanta\\Tembrio\\%s", subkey); }

}  // namespace

bool WriteRegDword(const char* subkey, const char* name, uint32_t value) {
  return WriteRegistryNumber(HKEY_CURRENT_USER, KeyPath(subkey), name, value);
}

uint32_t ReadRegDword(const char* subkey, const char* name, uint32_t fallback) {
  return ReadRegistryNumber(HKEY_CURRENT_USER, KeyPath(subkey), name).value_or(fallback);
}
