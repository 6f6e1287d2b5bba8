#pragma once

#include <cstdint>

#include "base/Bytes.h"

constexpr int SAMPLE_RATE_8000 = 8000;
constexpr int SAMPLE_RATE_11025 = 11025;

constexpr size_t AUDIO_BLOCK_SIZE = 1920;  // One microphone buffer: 87 ms of a new recording's sound.
constexpr int GSM_BLOCK_BYTES = 65;
constexpr int GSM_BLOCK_SAMPLES = 320;

// Mono sound, as 16-bit signed PCM or as GSM 6.10. The default is what every new recording has.
struct CSoundFormat {
  constexpr int BytesPerSecond() const {
    return gsm ? sampleRate * GSM_BLOCK_BYTES / GSM_BLOCK_SAMPLES : sampleRate * int{sizeof(int16_t)};
  }
  bool operator==(const CSoundFormat&) const = default;

  bool gsm = false;
  int sampleRate = SAMPLE_RATE_11025;
};

// Where one microphone buffer of a re-dub take lies in the narration bytes.
struct CRedubChunk {
  int time = 0;  // Centiseconds from the start of the take to the end of the buffer.
  int offset = 0;
  int count = 0;
};

// The largest magnitude among the 16-bit samples: 0 to 32768.
int PeakOf(ByteSpan samples);

// What a level meter shows for a peak: 0 to 100.
int LevelOfPeak(int peak);

// While this many packets wait to be played, a packet whose peak is below the result is dropped to catch up.
int DropThreshold(size_t waitingPackets);
