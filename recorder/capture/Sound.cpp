#include "recorder/capture/Sound.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "base/ByteReader.h"

int PeakOf(ByteSpan samples) {
  int peak = 0;
  for (CByteReader in(samples); in.Remaining() >= sizeof(int16_t);)
    peak = std::max(peak, std::abs(static_cast<int16_t>(in.U16())));
  return peak;
}

int LevelOfPeak(int peak) {
  constexpr int FULL_SCALE_LEVEL = 150;  // Speech seldom reaches full scale, but should fill the meter.
  constexpr int MAX_LEVEL = 100;
  constexpr int NOISE_LEVEL = 5;
  const int level = peak * FULL_SCALE_LEVEL / INT16_MAX;
  return level < NOISE_LEVEL ? 0 : std::min(level, MAX_LEVEL);
}

int DropThreshold(size_t waitingPackets) {
  constexpr std::array THRESHOLDS{0, 0, 0, 100, 200, 400, 600, 800, 1000};
  return THRESHOLDS[std::min(waitingPackets, THRESHOLDS.size() - 1)];
}
