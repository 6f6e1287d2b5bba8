#include "recorder/edit/AutoSave.h"

#include <windows.h>

#include <cstdint>

#include "base/Format.h"
#include "framework/Process.h"
#include "recorder/capture/WriteThread.h"
#include "recorder/movie/QovPlayThread.h"

CAutoSave theAutoSave;

namespace {

constexpr char FILE_NAME[] = "tembrioauto";
constexpr int MOST_KEPT_FILES = 1000;

// By its attributes, which a file has while another program holds it open too. There is none only where the
// system says so, or where it is a folder.
bool IsThere(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES) return !(attributes & FILE_ATTRIBUTE_DIRECTORY);
  const DWORD error = GetLastError();
  return error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND;
}

// Another program has the file open and does not let it be deleted, so nothing can take its place now. The
// test is an open that asks for the right to delete it, which alone changes nothing.
bool IsHeld(const std::string& path) {
  const DWORD sharing = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
  const HANDLE file = CreateFileA(path.c_str(), DELETE, sharing, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return GetLastError() == ERROR_SHARING_VIOLATION;
  CloseHandle(file);
  return false;
}

}  // namespace

void CAutoSave::Init() {
  m_path = TempFolder() + FILE_NAME + ".svp";
  m_markPath = TempFolder() + FILE_NAME + ".rec";
}

bool CAutoSave::Exists() const { return !m_path.empty() && IsThere(m_path); }

void CAutoSave::Delete() const {
  if (!m_path.empty()) std::remove(m_path.c_str());
}

// Were it written while held, the whole project would be written in vain, while the user waits.
AutoSaveOutcome CAutoSave::Save() const {
  if (thePlayThread.Player().IsLoading()) return AUTOSAVE_SAVED;
  if (IsHeld(m_path)) return AUTOSAVE_HELD;
  if (!SaveOpenProject(m_path)) return IsHeld(m_path) ? AUTOSAVE_HELD : AUTOSAVE_FAILED;
  UnmarkRecording();
  return AUTOSAVE_SAVED;
}

// MoveFileA never replaces a file, so a name that another program takes meanwhile is simply passed by.
std::optional<std::string> CAutoSave::KeepAside() const {
  for (int number = 1; number <= MOST_KEPT_FILES && Exists(); ++number) {
    const std::string kept = Format("%s%s %d.svp", TempFolder().c_str(), FILE_NAME, number);
    if (MoveFileA(m_path.c_str(), kept.c_str())) return kept;
  }
  return std::nullopt;
}

void CAutoSave::MarkRecording() const {
  if (!m_markPath.empty()) CFile(m_markPath, "wb").Close();
}

void CAutoSave::UnmarkRecording() const {
  if (!m_markPath.empty()) std::remove(m_markPath.c_str());
}

std::optional<CStreamSummary> CAutoSave::MarkedRecording() const {
  if (m_markPath.empty() || !IsThere(m_markPath)) return std::nullopt;
  CFile file(WorkingFilePath(), "rb");
  const CStreamSummary summary = SummariseStream(file);
  const bool hasSize = IsCaptureSize(summary.header.width, summary.header.height);
  return summary.hasKeyFrame && hasSize ? std::optional(summary) : std::nullopt;
}
