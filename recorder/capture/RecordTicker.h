#pragma once

#include "recorder/capture/CursorSampler.h"

constexpr unsigned RECORD_TICK_MS = 66;
constexpr int AUTO_STOP_TICKS = 150000;  // About 2 hours 45 minutes, not counting pauses.

// What the UI thread does every RECORD_TICK_MS: it records the cursor, and it stops the recording when the
// time is up, the working file is as large as it may get, or the disk takes no more.
class CRecordTicker {
 public:
  // At the start of a recording.
  void StartCountdown(int ticks = AUTO_STOP_TICKS) { m_countdown = ticks; }

  // Does nothing outside a recording. May run CGlobal::StopRecording, and so the after-record step.
  void OnTick();

 private:
  void RecordCursorSample();

  CCursorSampler m_sampler;
  int m_countdown = AUTO_STOP_TICKS;
};
