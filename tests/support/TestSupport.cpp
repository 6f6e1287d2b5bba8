/*
 * Helpers for waiting, temporary folders and whole files. A file that cannot be read or written is
 * reported through EXPECT_TRUE, so the calling test fails but runs on.
 */
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

#include "base/ByteWriter.h"
#include "base/File.h"
#include "base/Format.h"

bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!condition()) {
    // The condition is tested before the clock, so it gets one try even with a limit of zero.
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

CTempFolder::CTempFolder() {
  // The clock only gives a first guess. create_directory returns false for a folder that exists,
  // and the next number is tried.
  auto number = static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count());
  std::filesystem::path path;
  do {
    path = std::filesystem::temp_directory_path() / Format("rekalo-%08x", number++);
  } while (!std::filesystem::create_directory(path));
  // Appending an empty name adds the closing separator that Path relies on.
  m_path = (path / "").string();
}

CTempFolder::~CTempFolder() {
  // With an error code, remove_all does not throw out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(m_path, ignored);
}

Bytes Joined(std::initializer_list<Bytes> pieces) {
  Bytes all;
  for (const Bytes& piece : pieces) CByteWriter(all).Put(piece);
  return all;
}

Bytes BytesOfFile(const std::string& path) {
  std::optional<Bytes> bytes = ReadWholeFile(path);
  EXPECT_TRUE(bytes) << "Cannot read " << path;
  return std::move(bytes).value_or(Bytes());
}

void WriteBytesToFile(const std::string& path, ByteSpan bytes) {
  CFile file(path, "wb");
  EXPECT_TRUE(file.Write(bytes) && file.Close()) << "Cannot write " << path;
}

std::string SourcePath(const std::string& name) { return LocalPath(SOURCE_DIR "/" + name); }

std::string ProductPath(const std::string& name) { return LocalPath(PRODUCT_DIR "/" + name); }
