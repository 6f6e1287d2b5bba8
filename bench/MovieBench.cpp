// movie_bench record STREAM MINUTES PAGE   films a 1920x1080 desktop on which PAGE is read and written
// movie_bench parse STREAM SHORT_STREAM    parses both, and seeks all over the first
//
// PAGE is raw BGRA, PAGE_SIZE large. Each command is a process of its own, so that its memory can be
// measured.

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>

#include "bench/Measure.h"
#include "imaging/Overlay.h"
#include "recorder/movie/QovPlayer.h"
#include "scv2/SCV2Encoder.h"

namespace {

constexpr CSize SCREEN{1920, 1080};
constexpr CSize CODED_SCREEN{1920, 1088};
constexpr CSize PAGE_SIZE{1600, 4000};
constexpr CRect WINDOW = CRect::At(160, 60, PAGE_SIZE.cx, 960);
constexpr uint32_t FRAME_INTERVAL = 25;  // Centiseconds, as are the next three.
constexpr uint32_t SOUND_INTERVAL = 9;
constexpr uint32_t CURSOR_INTERVAL = 7;
constexpr uint32_t MINUTE = 6000;
constexpr int KEY_FRAME_INTERVAL = 25;
constexpr int DISTINCT_FRAMES = 200;  // They repeat.

// The page scrolls in every frame for a quarter of the time, and is typed on for the rest.
std::vector<Bytes> EncodeDesktop(const CQxImage& page) {
  CQxImage screen;
  Require(screen.Create(CODED_SCREEN.cx, CODED_SCREEN.cy) == QX_OK, "make the screen");
  for (int y = 0; y < screen.Height(); ++y)
    std::fill_n(screen.Row(y), screen.Width(), CPixel(static_cast<uint8_t>(120 + y / 12), 90, 40, 255));
  const auto copy = [](CPixel& under, CPixel over, int) { under = over; };

  CSCV2Encoder encoder;
  std::vector<Bytes> frames(DISTINCT_FRAMES);
  for (int n = 0; n < DISTINCT_FRAMES; ++n) {
    if (n < DISTINCT_FRAMES / 4) {
      const int top = n * 57;
      Overlay(screen, {WINDOW.left, WINDOW.top - top}, page,
              CRect::At(0, top, WINDOW.Width(), WINDOW.Height()), copy);
    } else {
      Overlay(screen, {WINDOW.left, 500}, page, CRect::At(0, 0, n * 8, 40), copy);
    }
    encoder.SetParams(
        {.colorMode = SCV2_MODE_RGB565, .quality = 98, .keyFrame = n % KEY_FRAME_INTERVAL == 0});
    Require(encoder.Encode(screen, frames[n]), "encode");
  }
  return frames;
}

void Record(const char* path, uint32_t minutes, const char* pagePath) {
  CQxImage page;
  Require(page.Create(PAGE_SIZE.cx, PAGE_SIZE.cy) == QX_OK &&
              CFile(pagePath, "rb").Read({reinterpret_cast<uint8_t*>(page.Row(0)), page.GetAreaByteSize()}),
          "read the page");
  const std::vector<Bytes> frames = EncodeDesktop(page);

  CFile file(path, "wb");
  const auto write = [&](const Bytes& record) { Require(file.Write(record), "write"); };
  write(MakeHeaderRecord({.width = SCREEN.cx, .height = SCREEN.cy}));
  for (uint32_t time = 0; time < minutes * MINUTE; ++time) {
    if (const uint32_t n = time / FRAME_INTERVAL; time % FRAME_INTERVAL == 0)
      write(MakeRecord(n % KEY_FRAME_INTERVAL ? RECORD_DELTA_FRAME : RECORD_KEY_FRAME, time,
                       frames[n % DISTINCT_FRAMES]));
    if (time % SOUND_INTERVAL == 0) write(MakeRecord(RECORD_AUDIO, time, Bytes(AUDIO_BLOCK_SIZE)));
    if (time % CURSOR_INTERVAL == 0)
      write(MakeCursorRecord(time, CCursorState{.position = {500, 500}}.Word()));
  }
  Require(file.Close(), "write");
}

// The milliseconds that parsing takes for each second of the movie.
double LoadTimed(CQovPlayer& movie, const char* path) {
  const double milliseconds = Timed(1, [&] { Require(movie.SetFile(path) && movie.Load(), "load"); });
  return milliseconds * 100 / movie.GetDuration();
}

// The seeks that go furthest from their key frames, each against a decode of the largest frame.
void MeasureSeeks(CQovPlayer& movie) {
  const EntryList& entries = movie.Entries();
  const Bytes largest = movie
                            .ReadPayload(*std::max_element(
                                movie.KeyFrames().begin(), movie.KeyFrames().end(),
                                [&](size_t a, size_t b) { return entries[a].length < entries[b].length; }))
                            .value();
  CSCV2Decoder decoder;
  CQxImage image;
  const double decode = Timed(10, [&] { Require(decoder.Decode(largest, image), "decode"); });

  double slowest = 0;
  for (const size_t key : movie.KeyFrames()) {
    const uint32_t time = entries[key].Time() + (KEY_FRAME_INTERVAL - 1) * FRAME_INTERVAL;
    slowest = std::max(slowest, Timed(3, [&] { Require(movie.SeekTo(time), "seek"); }));
  }
  std::printf("slowest seek %.1f ms, one key frame %.2f ms\n", slowest, decode);
  Report("slowest seek", slowest / decode, "frame decodes", slowest <= 30 * decode, "at most 30");
}

void Parse(const char* path, const char* shortPath) {
  CProjectState project;
  CQovPlayer movie(project);
  const double shortRate = LoadTimed(movie, shortPath);
  movie.Clear();
  const double rate = LoadTimed(movie, path);
  Report("parsing", 1000 / rate, "times real time", 1000 / rate >= 30, "at least 30");
  Report("cost of a second, long to short", rate / shortRate, "times", rate < 1.5 * shortRate, "about 1");
  MeasureSeeks(movie);

  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const double megabytes = static_cast<double>(usage.ru_maxrss) / 1024;
  Report("peak memory", megabytes, "MB", megabytes < 250, "under 250");
}

}  // namespace

int main(int argc, char** argv) {
  const std::string command = argc > 1 ? argv[1] : "";
  if (command == "record" && argc == 5) {
    Record(argv[2], std::atoi(argv[3]), argv[4]);
  } else {
    Require(command == "parse" && argc == 4, "understand the arguments");
    Parse(argv[2], argv[3]);
  }
}
