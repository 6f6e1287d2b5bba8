#pragma once

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "base/Bytes.h"

// An open file with 64-bit positions. Every operation on one that did not open fails.
// Paths are 8-bit, in the system's code page.
class CFile {
 public:
  CFile() = default;
  CFile(const std::string& path, const char* mode) : m_file(std::fopen(path.c_str(), mode)) {}
  // Takes `file` over. Null is one that did not open.
  explicit CFile(std::FILE* file) : m_file(file) {}

  bool IsOpen() const { return m_file != nullptr; }

  // All of `bytes`, or failure.
  bool Read(std::span<uint8_t> bytes) { return ReadSome(bytes) == bytes.size(); }
  bool Write(ByteSpan bytes);
  // As much as there is; the number of bytes read.
  size_t ReadSome(std::span<uint8_t> bytes);

  bool Seek(uint64_t position);
  uint64_t Position() const;
  uint64_t Size();

  // Written bytes may still fail to reach the file here, so a writer must look at the result.
  bool Close();

 private:
  struct Closer {
    void operator()(std::FILE* file) const { std::fclose(file); }
  };
  std::unique_ptr<std::FILE, Closer> m_file;
};

// Nothing when the file cannot be read completely or does not fit into memory.
std::optional<Bytes> ReadWholeFile(const std::string& path);
