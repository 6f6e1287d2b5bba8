#include "recorder/capture/Log.h"

#include "base/File.h"
#include "base/Format.h"
#include "framework/Registry.h"

namespace {

constexpr DWORD MAX_REGISTRY_TEXT = 256;

std::string MachineKey(const char* subkey) { return Format("Software\\Orvanta\\TEMBRIO\\%s", subkey); }

std::string LogFolder() {
  const std::string folder = ReadMachineRegString("Log", "Folder", "C:\\");
  return folder.ends_with('\\') ? folder : folder + '\\';
}

std::string StemOf(const std::string& path) {
  const std::string name = path.substr(path.find_last_of("\\/") + 1);
  return name.substr(0, name.rfind('.'));
}

}  // namespace

uint32_t ReadMachineRegDword(const char* subkey, const char* name, uint32_t fallback) {
  return ReadRegistryNumber(HKEY_LOCAL_MACHINE, MachineKey(subkey), name).value_or(fallback);
}

std::string ReadMachineRegString(const char* subkey, const char* name, const char* fallback) {
  return ReadRegistryText(HKEY_LOCAL_MACHINE, MachineKey(subkey), name, MAX_REGISTRY_TEXT).value_or(fallback);
}

void CLog::Reset(const std::string& name) {
  Init(name);
  if (!m_enabled) return;  // The path may well lie on a drive that holds the user's own files.
  DeleteFileA(m_path.c_str());
  CFile(m_path, "wt").Close();
}

void CLog::Write(const std::string& text) const {
  if (!m_enabled) return;
  const std::string line = Format("%08d - %s\n", static_cast<int>(GetTickCount()), text.c_str());
  CFile(m_path, "at").Write({reinterpret_cast<const uint8_t*>(line.data()), line.size()});
}

void CLog::Init(const std::string& name) {
  m_enabled = ReadMachineRegDword("Log", "Enable", 0) != 0;
  const bool hasDrive = name.size() > 1 && name[1] == ':';
  m_path = hasDrive ? name : LogFolder() + StemOf(name) + ".log";
}
