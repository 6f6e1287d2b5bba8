#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include "base/FileSystem.h"

std::string FolderOf(const std::string& path) { return path.substr(0, path.rfind('/') + 1); }

bool SwapIn(const std::string& source, const std::string& target) {
  struct stat earlier;
  if (stat(target.c_str(), &earlier) == 0 && !(earlier.st_mode & S_IWUSR)) return false;
  const int file = open(source.c_str(), O_WRONLY);
  if (file < 0) return false;
  const bool flushed = fsync(file) == 0;
  close(file);
  return flushed && std::rename(source.c_str(), target.c_str()) == 0;
}
