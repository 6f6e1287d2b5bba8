#pragma once

#include <atomic>
#include <list>
#include <mutex>

#include "recorder/capture/AudioBlock.h"
#include "recorder/capture/Sound.h"

// Plays packets of sound on the default device. It holds the first packet back until there is a second, and
// drops quiet ones when the device falls behind. Any thread may call anything.
class CWaveOut {
 public:
  ~CWaveOut() { Close(); }

  // Closes an open device first. After a failure the output is closed, and takes packets without a sound.
  bool Open(const CSoundFormat& format);
  void Close();

  // A flag for those who feed the output. Stop and Close clear it.
  void BeginPlay() { m_playing = true; }
  bool IsPlaying() const { return m_playing; }

  // Queues a copy of the packet.
  void AddBuffer(ByteSpan packet);

  // Falls silent at once and forgets the queue.
  void Stop();

 private:
  void FreeBuffers();
  void FreeDoneBuffers();

  std::atomic<bool> m_playing = false;

  std::recursive_mutex m_lock;  // Guards what follows.
  HWAVEOUT m_device = nullptr;
  bool m_prebuffering = true;
  std::list<CAudioBlock> m_queue;
};
