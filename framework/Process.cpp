#include "framework/Process.h"

#include <windows.h>

#include <cstdlib>

namespace {

constexpr DWORD PATH_BUFFER_SIZE = 1024;  // Room for MAX_PATH characters in any code page.
constexpr DWORD LONGEST_WIDE_PATH = 32767;

}  // namespace

std::string TempFolder() {
  char path[PATH_BUFFER_SIZE];
  const DWORD length = GetTempPathA(PATH_BUFFER_SIZE, path);
  return {path, length < PATH_BUFFER_SIZE ? length : 0};
}

std::string ProgramPath() {
  char path[PATH_BUFFER_SIZE];
  const DWORD length = GetModuleFileNameA(nullptr, path, PATH_BUFFER_SIZE);
  return {path, length < PATH_BUFFER_SIZE ? length : 0};
}

CFile OpenProgramFile() {
  std::wstring path(LONGEST_WIDE_PATH, L'\0');
  GetModuleFileNameW(nullptr, path.data(), LONGEST_WIDE_PATH);
  return CFile(_wfopen(path.c_str(), L"rb"));
}

void EndProcess(int exitCode) {
  TerminateProcess(GetCurrentProcess(), static_cast<UINT>(exitCode));
  std::abort();
}
