#pragma once

#include <cstdint>
#include <string>

// The program's per-machine registry values; `fallback` when one cannot be read.
uint32_t ReadMachineRegDword(const char* subkey, const char* name, uint32_t fallback);
std::string ReadMachineRegString(const char* subkey, const char* name, const char* fallback);

// The debug log. It is off unless the registry switches it on. Reset comes before any other thread starts.
class CLog {
 public:
  // When logging is on, empties the log of an earlier run; otherwise leaves the path alone. A name without a
  // drive letter stands for NAME.log in the folder that the registry gives.
  void Reset(const std::string& name);

  // One line, which is in the file when this returns.
  void Write(const std::string& text) const;

 private:
  void Init(const std::string& name);

  bool m_enabled = false;
  std::string m_path;
};

extern CLog theLog;
