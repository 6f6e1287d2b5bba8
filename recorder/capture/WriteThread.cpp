#include "recorder/capture/WriteThread.h"

#include "framework/Process.h"

namespace {

constexpr DWORD POLL_MS = 100;

}  // namespace

void CWriteThread::SetFile(const std::string& path) {
  while (theOutputStream.IsCapturing() || IsBusy()) Sleep(POLL_MS);
  CStreamWriter::SetFile(path);
}

std::string WorkingFilePath() { return TempFolder() + WORKING_FILE_NAME; }

bool CWriteThread::InitInstance() {
  const auto rest = [this] { return Rest(POLL_MS); };
  do {
    if (theOutputStream.IsCapturing() || theOutputStream.HasBlocks()) WriteRecording(rest);
  } while (rest());
  return false;
}
