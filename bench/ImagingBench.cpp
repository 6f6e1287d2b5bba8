// What scaling a 1920 x 1080 frame costs, measured against copying it once.

#include <bit>
#include <chrono>
#include <cstdio>
#include <random>

#include "imaging/FastResizerForShow.h"
#include "imaging/ImageTransforms.h"

namespace {

// The best of many runs, which other work on the machine disturbs least.
double Milliseconds(const auto& work) {
  using Clock = std::chrono::steady_clock;
  auto best = Clock::duration::max();
  for (int run = 0; run < 100; ++run) {
    const auto start = Clock::now();
    work();
    best = std::min(best, Clock::now() - start);
  }
  return std::chrono::duration<double, std::milli>(best).count();
}

}  // namespace

int main() {
  CQxImage frame, target;
  if (frame.Create(1920, 1080) != QX_OK) return 1;
  std::minstd_rand random;
  for (CPixel& pixel : frame.Pixels()) pixel = std::bit_cast<CPixel>(static_cast<uint32_t>(random()));

  const double copy = Milliseconds([&] { target.DuplicateFrom(&frame); });
  const auto report = [copy](const char* name, double time) {
    std::printf("%-20s %6.2f ms %5.1f copies\n", name, time, time / copy);
  };
  report("copy", copy);
  report("thumbnail 107x60", Milliseconds([&] { ScaleImage(frame, target, {107, 60}, true); }));
  report("preview 960x540", Milliseconds([&] { CFastResizerForShow().Resize(frame, target, {960, 540}); }));
}
