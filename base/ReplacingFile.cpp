#include "base/ReplacingFile.h"

#include <algorithm>
#include <array>

#include "base/FileSystem.h"
#include "base/Format.h"

namespace {

// The name has 11 characters, which is all the room there is in a folder with the longest possible path. It
// follows from the target, so the next save clears away the draft that a crash left behind.
std::string DraftPath(const std::string& path, const char* extension) {
  const auto hash = static_cast<unsigned>(std::hash<std::string>()(path) & 0xFFFFFF);
  return FolderOf(path) + Format("~%06x%s", hash, extension);
}

}  // namespace

CReplacingFile::CReplacingFile(std::string path, const char* draftExtension)
    : m_path(std::move(path)),
      m_draftPath(DraftPath(m_path, draftExtension)),
      m_draft(m_draftPath, "wb"),
      m_ok(m_draft.IsOpen()) {}

CReplacingFile::~CReplacingFile() {
  CloseDraft();
  std::remove(m_draftPath.c_str());
}

bool CReplacingFile::Write(ByteSpan bytes) { return m_ok = m_ok && m_draft.Write(bytes); }

bool CReplacingFile::WriteFrom(CFile& source, uint64_t count) {
  std::array<uint8_t, 32000> buffer;
  while (m_ok && count > 0) {
    const std::span piece(buffer.data(), static_cast<size_t>(std::min<uint64_t>(count, buffer.size())));
    m_ok = source.Read(piece) && m_draft.Write(piece);
    count -= piece.size();
  }
  return m_ok;
}

const std::string& CReplacingFile::HandOver() {
  CloseDraft();
  return m_draftPath;
}

bool CReplacingFile::Commit() {
  CloseDraft();
  return m_ok && SwapIn(m_draftPath, m_path);
}

void CReplacingFile::CloseDraft() {
  if (m_draft.IsOpen() && !m_draft.Close()) m_ok = false;
}
