#include "recorder/ui/OutputKind.h"

#include <algorithm>
#include <climits>

namespace {

// Bytes per second. What a recording has beyond this rate shrinks more when it is saved.
constexpr double BASE_RATE = 15000;
constexpr int PLAYER_KILOBYTES = 100;
constexpr int AVI_FACTOR = 8;

struct CRateWeights {
  double base;
  double excess;
};
// By ExportQuality.
constexpr CRateWeights WEIGHTS[] = {{1, 0.9}, {0.9, 0.7}, {0.8, 0.7}, {0.7, 0.65}, {0.6, 0.6}};

}  // namespace

int EstimateOutputKilobytes(uint64_t recordedBytes, uint32_t duration, ExportQuality quality,
                            ExportKind kind) {
  const double centiseconds = std::max(duration, 1u);
  const double rate = static_cast<double>(recordedBytes) * 100 / centiseconds;
  const double base = std::min(rate, BASE_RATE);
  const double weightedRate = WEIGHTS[quality].base * base + WEIGHTS[quality].excess * (rate - base);
  constexpr double MOST = INT_MAX / AVI_FACTOR - PLAYER_KILOBYTES;
  const int kilobytes =
      PLAYER_KILOBYTES + static_cast<int>(std::min(weightedRate * centiseconds / 102400, MOST));
  return kind == EXPORT_KIND_AVI ? kilobytes * AVI_FACTOR : kilobytes;
}

std::string WithExtensionOf(ExportKind kind, const std::string& path) {
  if (path.empty()) return path;
  const size_t last = path.find_last_of(".\\/:");
  const bool hasExtension = last != path.npos && path[last] == '.';
  return path.substr(0, hasExtension ? last : path.npos) + (kind == EXPORT_KIND_AVI ? ".avi" : ".exe");
}
