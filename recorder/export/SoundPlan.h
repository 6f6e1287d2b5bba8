#pragma once

#include <cstdint>
#include <span>
#include <vector>

// Lays sound packets out as one unbroken track that stays with the picture.
//
// A packet is stamped when its sound has ended, often late but never early, and a late one is followed by
// others that catch up. So packets simply follow each other, except where all the coming stamps agree that
// time has passed without sound (an inserted delay), or where there is more sound than time (many cuts, or a
// sound card whose clock runs fast).

struct CSoundPacket {
  uint32_t time = 0;  // Centiseconds.
  uint32_t samples = 0;
};

struct CSoundPlacement {
  uint64_t silenceBefore = 0;  // Samples.
  bool isLeftOut = false;

  bool operator==(const CSoundPlacement&) const = default;
};

// One placement for each packet. Silence comes in multiples of `blockSamples`, which is at least 1.
std::vector<CSoundPlacement> PlanSound(std::span<const CSoundPacket> packets, uint32_t sampleRate,
                                       uint32_t blockSamples);
