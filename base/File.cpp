#include "base/File.h"

#include <algorithm>
#include <new>

bool CFile::Write(ByteSpan bytes) {
  return m_file &&
         (bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), m_file.get()) == bytes.size());
}

size_t CFile::ReadSome(std::span<uint8_t> bytes) {
  return m_file && !bytes.empty() ? std::fread(bytes.data(), 1, bytes.size(), m_file.get()) : 0;
}

bool CFile::Seek(uint64_t position) {
  return m_file && fseeko(m_file.get(), static_cast<int64_t>(position), SEEK_SET) == 0;
}

uint64_t CFile::Position() const { return m_file ? std::max<int64_t>(ftello(m_file.get()), 0) : 0; }

uint64_t CFile::Size() {
  const uint64_t position = Position();
  if (!m_file || fseeko(m_file.get(), 0, SEEK_END) != 0) return 0;
  const uint64_t size = Position();
  return Seek(position) ? size : 0;
}

bool CFile::Close() {
  if (!m_file) return false;
  // Not every C library's fclose reports that the buffered bytes could not be written.
  const bool flushed = std::fflush(m_file.get()) == 0;
  return std::fclose(m_file.release()) == 0 && flushed;
}

std::optional<Bytes> ReadWholeFile(const std::string& path) try {
  CFile file(path, "rb");
  const uint64_t size = file.Size();
  if (!file.IsOpen() || size > INT32_MAX) return std::nullopt;
  Bytes bytes(static_cast<size_t>(size));
  if (!file.Read(bytes)) return std::nullopt;
  return bytes;
} catch (const std::bad_alloc&) {
  return std::nullopt;
}
