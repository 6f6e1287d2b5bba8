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
// system says so.
bool IsThere(const std::string& path) {
  if (GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES) return true;
  const DWORD error = GetLastError();
  return error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND;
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

bool CAutoSave::Save() const {
  if (thePlayThread.Player().IsLoading()) return true;
  if (!SaveOpenProject(m_path)) return false;
  UnmarkRecording();
  return true;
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
