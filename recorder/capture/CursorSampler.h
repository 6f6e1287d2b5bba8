#pragma once

#include "recorder/capture/RecordStream.h"

// Decides which looks at the mouse are worth a cursor record: a button change always, a movement on every
// second look.
class CCursorSampler {
 public:
  // The record for one tick: the cursor, or else an empty time mark.
  Bytes Sample(const CCursorState& cursor, uint32_t time);

 private:
  uint32_t m_sampleCount = 0;
  CCursorState m_last{.position = {-1, -1}};
};
