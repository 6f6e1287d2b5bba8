#include <windows.h>

#include "base/FileSystem.h"

namespace {

constexpr int MOST_RETRIES = 10;
constexpr DWORD RETRY_DELAY_MS = 100;

// Virus scanners and the search indexer open a file as soon as it is closed, and Windows moves no file that
// is open. A moment's patience saves what may have taken minutes to write.
bool RetryWhileHeld(auto attempt) {
  for (int retries = 0; !attempt(); ++retries) {
    const DWORD error = GetLastError();
    if (retries == MOST_RETRIES || (error != ERROR_SHARING_VIOLATION && error != ERROR_ACCESS_DENIED))
      return false;
    Sleep(RETRY_DELAY_MS);
  }
  return true;
}

bool IsReadOnly(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY);
}

}  // namespace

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
  HANDLE file = INVALID_HANDLE_VALUE;
  const auto open = [&] {
    file = CreateFileA(source.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    return file != INVALID_HANDLE_VALUE;
  };
  const auto move = [&] {
    return MoveFileExA(source.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
  };

  // Not every file system refuses to move over a read-only file.
  if (IsReadOnly(target) || !RetryWhileHeld(open)) return false;
  const bool flushed = FlushFileBuffers(file);
  CloseHandle(file);
  return flushed && RetryWhileHeld(move);
}
