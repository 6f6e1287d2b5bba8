#include "recorder/capture/StreamWriter.h"

#include "base/File.h"

void CStreamWriter::SetFile(const std::string& path) {
  const std::scoped_lock lock(m_pathLock);
  m_path = path;
  m_byteCount = 0;
}

std::string CStreamWriter::Path() const {
  const std::scoped_lock lock(m_pathLock);
  return m_path;
}

void CStreamWriter::WriteRecording(const std::function<bool()>& rest) {
  m_busy = true;
  int failedRounds = 0;
  for (bool goOn = true;; goOn = rest()) {
    const bool isTail = !goOn || !m_stream.IsCapturing();
    const uint32_t countBefore = m_byteCount;
    const bool flushed = FlushBlocks() && (!isTail || Append(m_stream.GetCurrentBlock()));
    if (flushed && isTail) break;

    failedRounds = flushed || m_byteCount != countBefore ? 0 : failedRounds + 1;
    if (failedRounds == MAX_FAILED_ROUNDS) GiveUp();
  }
  m_stream.Clear();
  m_busy = false;
}

bool CStreamWriter::FlushBlocks() {
  while (Append(m_block)) {
    m_block.clear();
    if (!m_stream.HasBlocks()) return true;
    m_block = m_stream.PopBlock();
  }
  return false;
}

// The file is closed after every block, so a crash loses only what was still queued. Writing at the byte
// count, not at the file's end, lets a second attempt overwrite whatever part of the first got through.
bool CStreamWriter::Append(ByteSpan bytes) {
  if (bytes.empty()) return true;
  CFile file(Path(), "r+b");
  if (!file.Seek(m_byteCount) || !file.Write(bytes) || !file.Close()) return false;
  m_byteCount += static_cast<uint32_t>(bytes.size());
  return true;
}

void CStreamWriter::GiveUp() {
  // Part of the last block may have got through.
  if (CFile file(Path(), "rb"); file.IsOpen()) m_byteCount = static_cast<uint32_t>(file.Size());
  m_block.clear();
  m_stream.Abandon();
}
