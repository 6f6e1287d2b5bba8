#pragma once

#include <windows.h>

#include <stdexcept>

// Sends this program's calls of a Windows function elsewhere until the end of the scope, by changing its
// import table. It is how a test watches a device, or makes it fail.
template <typename Function>
class CDivertedCall {
 public:
  CDivertedCall(const char* library, const char* name, Function* replacement) {
    const auto base = reinterpret_cast<BYTE*>(GetModuleHandleA(nullptr));
    const auto headers =
        reinterpret_cast<IMAGE_NT_HEADERS*>(base + reinterpret_cast<IMAGE_DOS_HEADER*>(base)->e_lfanew);
    const IMAGE_DATA_DIRECTORY& table = headers->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IAT];
    const auto slots = reinterpret_cast<Function**>(base + table.VirtualAddress);

    real = reinterpret_cast<Function*>(
        reinterpret_cast<void (*)()>(GetProcAddress(GetModuleHandleA(library), name)));
    for (size_t i = 0; i < table.Size / sizeof *slots; ++i)
      if (real && slots[i] == real) m_slot = &slots[i];
    if (!m_slot) throw std::runtime_error("The function is not imported.");
    DWORD protection;
    VirtualProtect(m_slot, sizeof *m_slot, PAGE_READWRITE, &protection);
    *m_slot = replacement;
  }
  ~CDivertedCall() { *m_slot = real; }
  CDivertedCall(const CDivertedCall&) = delete;
  CDivertedCall& operator=(const CDivertedCall&) = delete;

  static inline Function* real = nullptr;

 private:
  Function** m_slot = nullptr;
};
