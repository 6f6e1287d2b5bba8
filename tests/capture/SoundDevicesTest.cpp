#include <gtest/gtest.h>

#include "recorder/capture/AudioThread.h"
#include "recorder/capture/Global.h"
#include "tests/capture/DivertedCall.h"
#include "tests/capture/Tone.h"

namespace {

constexpr CSoundFormat GSM{.gsm = true, .sampleRate = SAMPLE_RATE_8000};

// Takes the packets in the device's place, and plays none until a test marks it done.
class SoundDevices : public testing::Test {
 protected:
  SoundDevices() {
    written.clear();
    theGlobal.narration.clear();
    theGlobal.narrationChunks.clear();
  }
  ~SoundDevices() override { theGlobal.Shutdown(); }

  static MMRESULT WINAPI TakePacket(HWAVEOUT, WAVEHDR* packet, UINT) {
    written.push_back(packet);
    return MMSYSERR_NOERROR;
  }

  static inline std::vector<WAVEHDR*> written;
  const CDivertedCall<decltype(waveOutWrite)> spy{"winmm", "waveOutWrite", TakePacket};
};

Bytes Packet(int peak, size_t size = 2) {
  Bytes packet(size);
  packet[0] = LOBYTE(peak);
  packet[1] = HIBYTE(peak);
  return packet;
}

TEST_F(SoundDevices, OutputWaitsForTwoPacketsAndPlaysEachAtItsOwnLength) {
  CWaveOut& out = theGlobal.waveOut;
  for (const CSoundFormat& format : {CSoundFormat{}, GSM}) {
    written.clear();
    ASSERT_TRUE(out.Open(format));
    out.BeginPlay();
    out.AddBuffer(Packet(0, 130));
    EXPECT_TRUE(written.empty());
    out.AddBuffer(Packet(0, 260));
    ASSERT_EQ(written.size(), 2u);
    EXPECT_EQ(written[0]->dwBufferLength, 130u);
    EXPECT_EQ(written[1]->dwBufferLength, 260u);

    out.Stop();
    EXPECT_FALSE(out.IsPlaying());
    out.AddBuffer(Packet(0, 130));
    EXPECT_EQ(written.size(), 2u);
  }
}

TEST_F(SoundDevices, OutputDropsQuietPacketsWhileItIsBehind) {
  CWaveOut& out = theGlobal.waveOut;
  ASSERT_TRUE(out.Open({}));
  for (int i = 0; i < 3; ++i) out.AddBuffer(Packet(0));
  for (const int threshold : {100, 200, 400, 600, 800, 1000, 1000, 1000, 1000, 1000}) {
    const size_t waiting = written.size();
    out.AddBuffer(Packet(threshold - 1));
    out.AddBuffer(Packet(-threshold));
    EXPECT_EQ(written.size(), waiting + 1) << threshold;
  }
  for (WAVEHDR* packet : std::exchange(written, {})) packet->dwFlags |= WHDR_DONE;
  out.AddBuffer(Packet(0));
  EXPECT_EQ(written.size(), 1u);
}

TEST_F(SoundDevices, ATakeIsWholeOnceTheMicrophoneHasStopped) {
  ASSERT_TRUE(theAudioThread.OpenDevice(GSM));
  ASSERT_TRUE(theAudioThread.OpenDevice({}));
  ASSERT_TRUE(theGlobal.waveOut.Open({}));
  const HWND meter = CreateWindowA("STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
  theAudioThread.SetLevelWindow(meter);
  const auto awaitLevel = [&](WPARAM low, WPARAM high) {
    return WaitUntil([&] {
      MSG message;
      return PeekMessageA(&message, meter, WM_AUDIO_LEVEL, WM_AUDIO_LEVEL, PM_REMOVE) &&
             message.wParam >= low && message.wParam <= high;
    });
  };

  theAudioThread.PostCommand(AUDIO_CMD_MONITOR);
  EXPECT_TRUE(awaitLevel(0, 0));
  // The buffers that this stop takes back are announced when the device already runs again.
  theAudioThread.PostCommand(AUDIO_CMD_STOP);
  theGlobal.redubStartTick = GetTickCount();
  theAudioThread.PostCommand(AUDIO_CMD_REDUB);
  theAudioThread.WaitUntilHandled();
  EXPECT_FALSE(written.empty()) << "the microphone test is heard";

  PlayIntoMicrophone(1000, 1.5);
  EXPECT_TRUE(awaitLevel(70, 80));
  EXPECT_TRUE(awaitLevel(0, 0));
  EXPECT_TRUE(theGlobal.narration.empty());
  theAudioThread.StopAndWait();
  theAudioThread.SetLevelWindow(nullptr);
  DestroyWindow(meter);

  int offset = 0;
  for (const CRedubChunk& chunk : theGlobal.narrationChunks) {
    EXPECT_EQ(chunk.offset, offset);
    EXPECT_EQ(chunk.count, 1920);
    EXPECT_LE(DWORD(chunk.time), (GetTickCount() - theGlobal.redubStartTick) / 10);
    offset += chunk.count;
  }
  EXPECT_EQ(size_t(offset), theGlobal.narration.size());
  EXPECT_NEAR(ToneIn(theGlobal.narration).hertz, 1000, 40);
}

}  // namespace
