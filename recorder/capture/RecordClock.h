#pragma once

#include <windows.h>

#include <mutex>
#include <optional>

// The time of the running recording, which stands still during a pause. Any thread may call anything.
class CRecordClock {
 public:
  static constexpr DWORD MS_PER_STAMP = 10;

  void Start();
  // Each does nothing when the clock is in that state already.
  void Pause();
  void Resume();

  bool IsPaused() const;
  DWORD ElapsedMs() const;
  // In centiseconds, for a record that is written now.
  DWORD Stamp() const { return ElapsedMs() / MS_PER_STAMP; }

 private:
  mutable std::mutex m_lock;  // The base and the pause only make sense together.
  DWORD m_timeBase = 0;
  std::optional<DWORD> m_pauseTick;
};
