/*
 * Compares each look at the mouse with the last one recorded, so a movement passed over once can
 * still be caught on the next look.
 */
#include "recorder/capture/CursorSampler.h"

Bytes CCursorSampler::Sample(const CCursorState& cursor, uint32_t time) {
  const bool moved = m_sampleCount++ % 2 == 0 && cursor.position != m_last.position;
  if (!moved && cursor.left == m_last.left && cursor.right == m_last.right)
    return MakeRecord(RECORD_EMPTY, time);
  m_last = cursor;
  return MakeCursorRecord(time, cursor.Word());
}
