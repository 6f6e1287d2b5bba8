#pragma once

#include <string>

#include "base/File.h"

// The one way to save. The bytes go into a draft beside the target, which takes the target's place only when
// Commit finds that every write succeeded. Until then, and after any failure or a crash, an earlier file of
// that name is whole.
class CReplacingFile {
 public:
  explicit CReplacingFile(std::string path, const char* draftExtension = ".tmp");
  ~CReplacingFile();
  CReplacingFile(const CReplacingFile&) = delete;
  CReplacingFile& operator=(const CReplacingFile&) = delete;

  // False once the draft could not be created or a write has failed.
  bool Ok() const { return m_ok; }

  bool Write(ByteSpan bytes);
  // Copies the next `count` bytes of `source`; fails when it holds fewer.
  bool WriteFrom(CFile& source, uint64_t count);

  // For a writer that insists on opening the file itself: closes the draft and gives its path.
  const std::string& HandOver();

  bool Commit();

 private:
  void CloseDraft();

  const std::string m_path;
  const std::string m_draftPath;
  CFile m_draft;
  bool m_ok;
};
