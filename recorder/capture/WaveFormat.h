#pragma once

#include <windows.h>

#include <mmsystem.h>

#include "recorder/capture/Sound.h"

// A sound format as the wave devices, the compression manager and WAV files take it.
class CWaveFormat {
 public:
  static constexpr CWaveFormat Pcm(int sampleRate, int bitsPerSample = 16) {
    const int sampleBytes = bitsPerSample / 8;
    return {WAVE_FORMAT_PCM, sampleRate, sampleRate * sampleBytes, sampleBytes, bitsPerSample, 0};
  }
  static constexpr CWaveFormat Gsm(int sampleRate) {
    const int bytesPerSecond = CSoundFormat{.gsm = true, .sampleRate = sampleRate}.BytesPerSecond();
    return {GSM_FORMAT_TAG, sampleRate, bytesPerSecond, GSM_BLOCK_BYTES, 0, GSM_BLOCK_SAMPLES};
  }
  static constexpr CWaveFormat Of(const CSoundFormat& sound) {
    return sound.gsm ? Gsm(sound.sampleRate) : Pcm(sound.sampleRate);
  }

  // Followed in memory by the format's extra bytes, so it must not be copied alone.
  WAVEFORMATEX* Get() { return &m_format; }
  const WAVEFORMATEX* Get() const { return &m_format; }

 private:
  static constexpr WORD GSM_FORMAT_TAG = 0x31;

  constexpr CWaveFormat(WORD tag, int sampleRate, int bytesPerSecond, int blockBytes, int bitsPerSample,
                        WORD samplesPerBlock)
      : m_format{.wFormatTag = tag,
                 .nChannels = 1,
                 .nSamplesPerSec = static_cast<DWORD>(sampleRate),
                 .nAvgBytesPerSec = static_cast<DWORD>(bytesPerSecond),
                 .nBlockAlign = static_cast<WORD>(blockBytes),
                 .wBitsPerSample = static_cast<WORD>(bitsPerSample),
                 .cbSize = static_cast<WORD>(samplesPerBlock != 0 ? sizeof samplesPerBlock : 0)},
        m_samplesPerBlock(samplesPerBlock) {}

  WAVEFORMATEX m_format;
  WORD m_samplesPerBlock;
};
static_assert(sizeof(CWaveFormat) == 20, "The extra bytes follow the format without a gap.");
