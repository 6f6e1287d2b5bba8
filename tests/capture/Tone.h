#pragma once

#include <gtest/gtest.h>

#include "base/ByteReader.h"
#include "base/File.h"
#include "base/Format.h"
#include "recorder/capture/Sound.h"
#include "tests/support/TestSupport.h"

// Returns when the tone has been played.
inline void PlayIntoMicrophone(int hertz, double seconds) {
  const CHostResult result = RunOnHost(Format(
      "sox -n -r 44100 -c 1 -b 16 -t wav - synth %f sine %d vol 0.5 | paplay -d microphone", seconds, hertz));
  ASSERT_EQ(result.status, 0) << result.output;
}

// Listens to the speakers from its construction on.
class CSpeakers {
 public:
  CSpeakers() {
    EXPECT_TRUE(WaitUntil([this] { return CFile(m_path, "rb").Size() > 0; }));
  }
  ~CSpeakers() { RunOnHost("kill " + m_recorderId); }
  CSpeakers(const CSpeakers&) = delete;
  CSpeakers& operator=(const CSpeakers&) = delete;

  // So far, as PCM in the format of a recording.
  Bytes Heard() const { return BytesOfFile(m_path); }

 private:
  const CTempFolder m_folder;
  const std::string m_path = m_folder.Path("heard");
  const std::string m_recorderId =
      RunOnHost("parec -d speakers.monitor --latency-msec=50 --format=s16le --rate=11025 --channels=1 >" +
                HostPath(m_path) + " & echo $!")
          .output;
};

struct CTone {
  double hertz = 0;
  double seconds = 0;
};

// The pitch and length of what is loud in a recording's PCM sound.
inline CTone ToneIn(ByteSpan sound) {
  constexpr size_t SLICE = 200;
  constexpr int LOUD = 4000;
  int loudSamples = 0;
  int swings = 0;
  bool high = false;
  for (; sound.size() >= SLICE; sound = sound.subspan(SLICE)) {
    if (PeakOf(sound.first(SLICE)) < LOUD) continue;
    for (CByteReader in(sound.first(SLICE)); in.Remaining() > 0; ++loudSamples) {
      const int sample = static_cast<int16_t>(in.U16());
      if (high ? sample > -LOUD : sample < LOUD) continue;
      high = !high;
      ++swings;
    }
  }
  const double seconds = double(loudSamples) / SAMPLE_RATE_11025;
  return {swings / 2.0 / seconds, seconds};
}
