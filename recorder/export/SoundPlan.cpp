#include "recorder/export/SoundPlan.h"

#include <algorithm>
#include <limits>

namespace {

constexpr size_t LOOKAHEAD_PACKETS = 32;  // Almost three seconds: longer than the sound card can hold back.
constexpr uint32_t SHORTEST_GAP_CS = 8;
constexpr uint32_t LONGEST_LAG_CS = 15;  // More than a packet, so that leaving one out never opens a gap.

int64_t SamplesIn(uint32_t centiseconds, uint32_t sampleRate) {
  return int64_t{centiseconds} * sampleRate / 100;
}

// How many samples after `position` the packets could start, one behind the other, with none of the first few
// ending after its stamp. Negative when they are late already.
int64_t Leeway(std::span<const CSoundPacket> packets, int64_t position, uint32_t sampleRate) {
  int64_t leeway = std::numeric_limits<int64_t>::max();
  for (const CSoundPacket& packet : packets.first(std::min(packets.size(), LOOKAHEAD_PACKETS))) {
    position += packet.samples;
    leeway = std::min(leeway, SamplesIn(packet.time, sampleRate) - position);
  }
  return leeway;
}

}  // namespace

std::vector<CSoundPlacement> PlanSound(std::span<const CSoundPacket> packets, uint32_t sampleRate,
                                       uint32_t blockSamples) {
  std::vector<CSoundPlacement> plan(packets.size());
  int64_t position = 0;
  for (size_t i = 0; i < packets.size(); ++i) {
    if (position + packets[i].samples > SamplesIn(packets[i].time + LONGEST_LAG_CS, sampleRate)) {
      plan[i].isLeftOut = true;
      continue;
    }
    // Before the first sound there is nothing to interrupt, so it takes its exact place.
    const int64_t shortestGap = position == 0 ? 0 : SamplesIn(SHORTEST_GAP_CS, sampleRate);
    if (const int64_t gap = Leeway(packets.subspan(i), position, sampleRate); gap > shortestGap)
      plan[i].silenceBefore = gap - gap % blockSamples;
    position += plan[i].silenceBefore + packets[i].samples;
  }
  return plan;
}
