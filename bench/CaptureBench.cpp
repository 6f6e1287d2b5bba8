// Records the whole of a mostly still desktop with sound at the fastest rate for two minutes, and reports the
// frame rate, the memory and the GDI handles along the way.

#include <windows.h>

#include <psapi.h>

#include <algorithm>
#include <cstdio>

#include "recorder/capture/Global.h"
#include "recorder/capture/RecordTicker.h"
#include "recorder/capture/ScrCapThread.h"
#include "recorder/capture/WriteThread.h"
#include "tests/support/Stage.h"

namespace {

constexpr int LAPS = 6;
constexpr DWORD LAP_MS = 20'000;
constexpr double MEGABYTE = 1 << 20;

constexpr double MIN_FRAME_RATE = 25;
constexpr double MAX_MEMORY_MB = 150;
constexpr double MAX_GROWTH_MB = 5;
constexpr int MAX_HANDLE_GROWTH = 3;  // What one grab holds.

struct CHost final : IRecordingHost {
  void OnRecordingStarted() override {}
  bool LoadRecording(const std::string&) override { return true; }
  void OnRecordingStopped() override {}
  void ShowRecordingError(const char* textKey) override { std::puts(textKey); }
};

struct CUsage {
  double megabytes;
  double peakMegabytes;
  int gdiHandles;
};

// Wine does not keep the count, but it answers for every slot of its handle table.
int CountGdiHandles() {
  if (const DWORD count = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS)) return static_cast<int>(count);
  int count = 0;
  for (uintptr_t slot = 1; slot <= UINT16_MAX; ++slot)
    count += GetObjectType(reinterpret_cast<HGDIOBJ>(slot)) != 0;
  return count;
}

CUsage MeasureUsage() {
  PROCESS_MEMORY_COUNTERS memory{};
  GetProcessMemoryInfo(GetCurrentProcess(), &memory, sizeof memory);
  return {double(memory.WorkingSetSize) / MEGABYTE, double(memory.PeakWorkingSetSize) / MEGABYTE,
          CountGdiHandles()};
}

}  // namespace

int main() {
  const CStage stage(CRect::At(200, 200, 480, 320));
  CHost host;
  CRecordTicker ticker;
  theGlobal.frameRate = FRAME_RATE_FASTEST;
  theGlobal.includeAudio = true;
  if (!theGlobal.StartRecording(host)) return 1;

  CUsage first{}, last{};
  for (int lap = 1; lap <= LAPS; ++lap) {
    for (; theGlobal.clock.ElapsedMs() < lap * LAP_MS; Sleep(RECORD_TICK_MS)) ticker.OnTick();
    last = MeasureUsage();
    if (lap == 1) first = last;
    std::printf("%3lu s: %4d frames, file %5.1f MB, memory %5.1f MB, %d GDI handles\n", lap * LAP_MS / 1000,
                theCaptureThread.FrameCount(), theWriteThread.ByteCount() / MEGABYTE, last.megabytes,
                last.gdiHandles);
  }
  const double frameRate = theCaptureThread.FrameCount() * 1000.0 / theGlobal.clock.ElapsedMs();
  theGlobal.StopRecording();
  theGlobal.Shutdown();

  const bool met = frameRate >= MIN_FRAME_RATE && last.peakMegabytes < MAX_MEMORY_MB &&
                   last.megabytes - first.megabytes <= MAX_GROWTH_MB &&
                   last.gdiHandles - first.gdiHandles <= MAX_HANDLE_GROWTH;
  std::printf("%dx%d: %.1f frames a second (at least %.0f), peak %.1f MB (under %.0f), no growth: %s\n",
              theGlobal.captureRect.Width(), theGlobal.captureRect.Height(), frameRate, MIN_FRAME_RATE,
              last.peakMegabytes, MAX_MEMORY_MB, met ? "all met" : "NOT ALL MET");
  return met ? 0 : 1;
}
