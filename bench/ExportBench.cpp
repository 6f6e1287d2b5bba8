// export_bench DESKTOP PAGE FOLDER: records ten minutes of work on a desktop and exports them to an
// executable. DESKTOP and PAGE are raw BGRA pictures, 1920 pixels wide; the page is the taller one.

#include <windows.h>

#include <psapi.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "base/ReplacingFile.h"
#include "imaging/QxImage.h"
#include "recorder/edit/BlurObject.h"
#include "recorder/edit/ProjectState.h"
#include "recorder/export/ExeWriter.h"
#include "recorder/movie/QovPlayer.h"
#include "scv2/SCV2Encoder.h"

namespace {

constexpr CSize SCREEN{1920, 1080};
constexpr uint32_t DURATION = 60000;
constexpr uint32_t FRAME_INTERVAL = 25;
constexpr CRect WINDOW{304, 156, 1616, 956};

bool LoadPicture(const char* path, CQxImage& image) {
  CFile file(path, "rb");
  const auto height = static_cast<unsigned>(file.Size() / (SCREEN.cx * sizeof(CPixel)));
  return image.Create(SCREEN.cx, height) == QX_OK &&
         file.Read({reinterpret_cast<uint8_t*>(image.Row(0)), image.GetAreaByteSize()});
}

// Of every ten seconds, two are spent scrolling the window and eight typing in it.
void Work(int frame, const CQxImage& page, CQxImage& screen) {
  const int step = frame % 40;
  const bool isScrolling = step < 8;
  const int scroll = (frame / 40 * 8 + std::min(step, 7)) * 57 % (page.Height() - WINDOW.Height());
  const CRect area = isScrolling ? WINDOW : CRect::At(WINDOW.left + 18 * step, 500, 18, 22);
  for (int y = area.top; y < area.bottom; ++y) {
    const CPixel* source = page.Row(y - WINDOW.top + (isScrolling ? scroll : 0)) + area.left;
    std::copy_n(source, area.Width(), screen.Row(y) + area.left);
  }
}

Bytes SoundPacket() {
  Bytes packet(AUDIO_BLOCK_SIZE);
  for (size_t i = 1; i < packet.size(); i += 2) packet[i] = static_cast<uint8_t>(i * i / 64 % 32);
  return packet;
}

bool Record(const std::string& path, CQxImage& screen, const CQxImage& page) {
  CReplacingFile out(path);
  out.Write(MakeHeaderRecord({.width = SCREEN.cx, .height = SCREEN.cy}));
  CSCV2Encoder encoder;
  Bytes frame;
  uint32_t soundBytes = 0;
  for (uint32_t time = 0; time <= DURATION; ++time) {
    if (time % 7 == 0) out.Write(MakeRecord(RECORD_EMPTY, time));
    if (soundBytes + AUDIO_BLOCK_SIZE <= time * CSoundFormat().BytesPerSecond() / 100) {
      out.Write(MakeRecord(RECORD_AUDIO, time, SoundPacket()));
      soundBytes += AUDIO_BLOCK_SIZE;
    }
    if (time % FRAME_INTERVAL != 0) continue;
    const bool isKey = time / FRAME_INTERVAL % 25 == 0;
    Work(time / FRAME_INTERVAL, page, screen);
    encoder.SetParams({.colorMode = SCV2_MODE_RGB565, .quality = 98, .keyFrame = isKey});
    if (!encoder.Encode(screen, frame)) return false;
    out.Write(MakeRecord(isKey ? RECORD_KEY_FRAME : RECORD_DELTA_FRAME, time, frame));
  }
  return out.Commit();
}

void AddMosaic(CProjectState& project) {
  auto mosaic = std::make_unique<CBlurObject>();
  mosaic->start = 0;
  mosaic->end = DURATION / 4;
  mosaic->rect = {400, 300, 900, 500};
  mosaic->inside = true;
  project.InsertObject(std::move(mosaic));
}

size_t ResidentMebibytes() {
  PROCESS_MEMORY_COUNTERS counters{};
  GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
  return counters.WorkingSetSize >> 20;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) return 2;
  const std::string stream = std::string(argv[3]) + "/recording.scv";
  const std::string output = std::string(argv[3]) + "/movie.exe";
  CQxImage screen, page;
  CProjectState project;
  CQovPlayer movie(project);
  if (!LoadPicture(argv[1], screen) || !LoadPicture(argv[2], page) || !Record(stream, screen, page) ||
      !movie.SetFile(stream) || !movie.Load())
    return 1;
  project.includeAudio = true;
  project.captureRect = {0, 0, SCREEN.cx, SCREEN.cy};
  AddMosaic(project);

  size_t memory[101] = {};
  const auto sampleMemory = [&](int percent) {
    if (memory[percent] == 0) memory[percent] = ResidentMebibytes();
  };
  CExeOptions options;
  options.recordedBytes = CFile(stream, "rb").Size();
  const auto start = std::chrono::steady_clock::now();
  if (!SaveExe(output, argv[0], {movie, project}, options, sampleMemory)) return 1;
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

  std::printf("ten minutes of 1920x1080 with sound: %.1f s, %.1f times real time (goal: 15), %.1f MB\n",
              seconds, DURATION / 100 / seconds, static_cast<double>(CFile(output, "rb").Size()) / 1e6);
  std::printf("memory at 10, 50 and 90 %%: %zu, %zu, %zu MiB\n", memory[14], memory[50], memory[86]);
  return 0;
}
