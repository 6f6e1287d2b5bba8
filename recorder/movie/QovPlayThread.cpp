#include "recorder/movie/QovPlayThread.h"

#include <utility>

namespace {

constexpr DWORD PLAY_REST_MS = 10;
constexpr DWORD STEP_REST_MS = 80;
constexpr uint32_t LONGEST_CATCH_UP_CS = 300;  // In one pass.
// The decoder leaves the processor to others for a moment after a large entry.
constexpr uint32_t LARGE_ENTRY_BYTES = 5000;
constexpr DWORD LARGE_ENTRY_REST_MS = 5;

}  // namespace

CQovPlayThread::CQovPlayThread(CGlobal& global)
    : m_global(global),
      m_player(global, {.notify =
                            [this](PlayerNotification code, int value) {
                              if (m_client) Post(code, value);
                            },
                        .playSound = [this](ByteSpan sound) { m_global.waveOut.AddBuffer(sound); }}) {}

bool CQovPlayThread::Open(const std::string& path, HWND mainWindow) {
  m_mainWindow = mainWindow;
  return m_player.SetFile(path) && CreateThread();
}

void CQovPlayThread::Shutdown() {
  m_player.AbandonLoad();
  {
    const CLock lock(m_lock);
    m_ending = true;
    m_state = PLAYSTATE_IDLE;
  }
  m_changed.notify_all();
  EndThread();
}

bool CQovPlayThread::IsBusy() const {
  const CLock lock(m_lock);
  return m_busy || HasOrder();
}

void CQovPlayThread::FinishWork() {
  CLock lock(m_lock);
  m_changed.wait(lock, [this] { return !HasOrder(); });
}

// Ends playing or stepping, and waits until no pass is running or to come.
void CQovPlayThread::Halt(CLock& lock) {
  m_changed.wait(lock, [this] { return !HasOrder(); });
  m_state = PLAYSTATE_IDLE;
  m_changed.wait(lock, [this] { return !m_busy; });
}

void CQovPlayThread::SetState(PlayState state) {
  CLock lock(m_lock);
  if (state == m_state || !IsRunning()) return;
  Halt(lock);
  if (state == PLAYSTATE_LOAD) m_player.BeginLoad();
  if (state == PLAYSTATE_PLAY) {
    m_startTick = GetTickCount();
    m_startTime = m_player.GetCurTime();
    if (m_global.includeAudio) m_global.waveOut.BeginPlay();
  } else if (m_global.waveOut.IsPlaying()) {
    m_global.waveOut.Stop();
  }
  m_state = state;
  Post(PN_STATE_CHANGED);
  m_changed.notify_all();
}

void CQovPlayThread::Seek(uint32_t time) {
  {
    const CLock lock(m_lock);
    m_seekTarget = time;
    if (m_state == PLAYSTATE_SEEK) return;  // The pass looks for a newer target before it ends.
  }
  SetState(PLAYSTATE_IDLE);
  SetState(PLAYSTATE_SEEK);
}

bool CQovPlayThread::InitInstance() {
  for (DWORD rest = 0; Rest(rest);) {
    CLock lock(m_lock);
    m_changed.wait(lock, [this] { return m_state != PLAYSTATE_IDLE || m_ending; });
    if (m_ending) break;
    rest = RunStep(lock);
    m_changed.notify_all();
  }
  return false;
}

void CQovPlayThread::RunPass(CLock& lock, const std::function<void()>& pass) {
  m_busy = true;
  lock.unlock();
  pass();
  lock.lock();
  m_busy = false;
}

// One pass for the state. Returns how long to rest after it.
DWORD CQovPlayThread::RunStep(CLock& lock) {
  const auto becomeIdle = [this] {
    m_state = PLAYSTATE_IDLE;
    Post(PN_STATE_CHANGED);
  };
  switch (m_state) {
    case PLAYSTATE_IDLE:
      return 0;

    case PLAYSTATE_LOAD:
      RunPass(lock, [this] { m_player.Load(); });
      becomeIdle();
      Post(PN_LOAD_DONE);
      return 0;

    case PLAYSTATE_SEEK:
      while (const std::optional<uint32_t> target = std::exchange(m_seekTarget, std::nullopt))
        RunPass(lock, [&] { m_player.SeekTo(*target); });
      becomeIdle();
      Post(PN_SEEK_DONE);
      return 0;

    case PLAYSTATE_PLAY: {
      int shown = 0;
      int kept = 0;
      std::optional<PlayerNotification> ending;
      RunPass(lock, [&] { ending = PlayStep(shown, kept); });
      if (ending) {  // The sound output plays what it still holds.
        Post(*ending);
        becomeIdle();
      }
      if (shown > 0) Post(PN_FRAMES_SHOWN, kept);
      return PLAY_REST_MS;
    }

    case PLAYSTATE_STEP: {
      bool isAtEnd = false;
      RunPass(lock, [&] {
        const auto entriesLock = m_player.Lock();
        m_player.StepToKind(RECORD_DELTA_FRAME);
        isAtEnd = m_player.Current() < 0 || m_player.Current() + 1 >= std::ssize(m_player.Entries());
      });
      if (isAtEnd) {
        Post(PN_END_OF_MOVIE);
        becomeIdle();
      }
      return STEP_REST_MS;
    }
  }
  return 0;
}

// Shows the entries that the clock has reached. Returns why playback ends here, if it does.
std::optional<PlayerNotification> CQovPlayThread::PlayStep(int& shown, int& kept) {
  auto lock = m_player.Lock();
  const uint32_t elapsed = (GetTickCount() - m_startTick) / 10;
  const uint32_t target = std::min(m_startTime + elapsed, m_player.GetCurTime() + LONGEST_CATCH_UP_CS);

  const auto isBehind = [&] { return m_player.Current() < 0 || m_player.GetCurTime() < target; };
  while ((m_state == PLAYSTATE_PLAY && isBehind()) || IsInsideCut()) {
    const size_t next = m_player.Current() + 1;
    if (next >= m_player.Entries().size()) return PN_END_OF_MOVIE;
    if (!m_player.ShowRecord(next, muteAudio || !m_global.waveOut.IsPlaying())) return PN_PLAY_ERROR;

    const CRecordEntry& entry = m_player.Entries()[next];
    ++shown;
    if (entry.IsFrame() && ChangesPreview(entry)) ++kept;
    if (entry.length > LARGE_ENTRY_BYTES) {
      lock.unlock();
      Rest(LARGE_ENTRY_REST_MS);
      lock.lock();
    }
  }
  return std::nullopt;
}

// The frames that a cut leaves share one time, and all but the last show what was cut out.
bool CQovPlayThread::IsInsideCut() const {
  const size_t next = m_player.Current() + 1;
  return m_lastFrameWasDropped && next < m_player.Entries().size() &&
         m_player.Entries()[next].Time() == m_player.GetCurTime();
}

// What dropped frames have changed shows with the next frame, even one that adds nothing of its own.
// Otherwise a still screen after a cut would go on showing the picture from before it.
bool CQovPlayThread::ChangesPreview(const CRecordEntry& frame) {
  const bool followsDropped = std::exchange(m_lastFrameWasDropped, frame.state == ENTRY_DROPPED);
  return frame.state == ENTRY_KEEP || (frame.state == ENTRY_NO_CHANGE && followsDropped);
}

void CQovPlayThread::Post(PlayerNotification code, int value) const {
  if (const HWND window = m_mainWindow) PostMessageA(window, WM_PLAYER_NOTIFY, code, value);
}
