#pragma once

#include <windows.h>

#include <mmsystem.h>

#include <list>
#include <optional>

#include "player/SelfPlayMovie.h"
#include "recorder/capture/AudioBlock.h"
#include "recorder/export/SoundConverter.h"

// Plays a movie's sound on the default device, with silence wherever it has none, and so keeps the movie's
// time. Without sound in the movie or a device to play it, it does nothing.
class CSoundTrack {
 public:
  explicit CSoundTrack(CSelfPlayMovie& movie) : m_movie(movie) {}
  ~CSoundTrack() { Stop(); }
  CSoundTrack(const CSoundTrack&) = delete;
  CSoundTrack& operator=(const CSoundTrack&) = delete;

  void Start(uint32_t time);
  void Stop();

  // Tops the device up, and gives the movie time that is being heard; nothing while no sound is playing.
  // To be called several times a second.
  std::optional<uint32_t> Advance();

 private:
  bool Refill();
  Bytes NextSamples();

  CSelfPlayMovie& m_movie;
  CSoundConverter m_converter;
  HWAVEOUT m_device = nullptr;
  uint32_t m_sampleRate = 0;
  uint32_t m_startTime = 0;
  uint64_t m_nextSample = 0;
  std::list<CAudioBlock> m_queue;
};
