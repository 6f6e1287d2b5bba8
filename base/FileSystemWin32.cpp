#include <windows.h>

#include "base/FileSystem.h"

std::string FolderOf(const std::string& path) {
  // In a double-byte code page, the second byte of a character can look like a backslash.
  const char* const start = path.c_str();
  size_t length = 0;
  for (const char* c = start; *c; c = CharNextA(c)) {
    if (*c == '\\' || *c == '/' || *c == ':') length = c - start + 1;
  }
  return path.substr(0, length);
}

bool SwapIn(const std::string& source, const std::string& target) {
  const HANDLE file =
      CreateFileA(source.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  const bool flushed = FlushFileBuffers(file);
  CloseHandle(file);
  return flushed &&
         MoveFileExA(source.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
}
