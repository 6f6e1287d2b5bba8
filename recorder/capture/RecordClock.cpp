#include "recorder/capture/RecordClock.h"

void CRecordClock::Start() {
  const std::scoped_lock lock(m_lock);
  m_timeBase = GetTickCount();
  m_pauseTick.reset();
}

void CRecordClock::Pause() {
  const std::scoped_lock lock(m_lock);
  if (!m_pauseTick) m_pauseTick = GetTickCount();
}

void CRecordClock::Resume() {
  const std::scoped_lock lock(m_lock);
  if (m_pauseTick) m_timeBase += GetTickCount() - *m_pauseTick;
  m_pauseTick.reset();
}

bool CRecordClock::IsPaused() const {
  const std::scoped_lock lock(m_lock);
  return m_pauseTick.has_value();
}

DWORD CRecordClock::ElapsedMs() const {
  const std::scoped_lock lock(m_lock);
  return m_pauseTick.value_or(GetTickCount()) - m_timeBase;
}
