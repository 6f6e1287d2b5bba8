#pragma once

#include <condition_variable>

#include "framework/WinThread.h"
#include "recorder/capture/Global.h"
#include "recorder/movie/QovPlayer.h"

// Posted to the main window with a PlayerNotification and its value.
constexpr UINT WM_PLAYER_NOTIFY = WM_USER + 0x435;

enum PlayState { PLAYSTATE_IDLE, PLAYSTATE_LOAD, PLAYSTATE_PLAY, PLAYSTATE_STEP, PLAYSTATE_SEEK };

// Owns the movie, and parses, plays and seeks it in the background, one pass at a time. The UI thread gives
// the orders. Playing and stepping can be broken off; a load or a seek that was ordered is always carried
// out.
class CQovPlayThread : public CWinThread {
 public:
  explicit CQovPlayThread(CGlobal& global);
  ~CQovPlayThread() override { Shutdown(); }

  // Gives the movie its working file and starts the thread, if need be. False when either fails.
  bool Open(const std::string& path, HWND mainWindow);
  // Abandons a load and ends the thread.
  void Shutdown();

  CQovPlayer& Player() { return m_player; }

  // Progress is posted only while there is a client. It goes to the main window all the same.
  void SetClient(HWND client) { m_client = client; }
  HWND GetClient() const { return m_client; }

  PlayState GetState() const { return m_state; }
  // A pass is running, or a load or a seek is still to come.
  bool IsBusy() const;
  // Waits for a load or a seek, and for the running pass. After PLAYSTATE_IDLE the movie is left alone.
  void SetState(PlayState state);
  // Stops playback. Takes the place of a seek that has not begun.
  void Seek(uint32_t time);
  // Waits for a load or a seek; playback goes on.
  void FinishWork();

  std::atomic<bool> muteAudio = false;

 private:
  using CLock = std::unique_lock<std::mutex>;

  bool InitInstance() override;
  bool HasOrder() const { return m_state == PLAYSTATE_LOAD || m_state == PLAYSTATE_SEEK; }
  void Halt(CLock& lock);

  DWORD RunStep(CLock& lock);
  void RunPass(CLock& lock, const std::function<void()>& pass);
  std::optional<PlayerNotification> PlayStep(int& shown, int& kept);
  bool IsInsideCut() const;
  bool ChangesPreview(const CRecordEntry& frame);
  void Post(PlayerNotification code, int value = 0) const;

  CGlobal& m_global;
  CQovPlayer m_player;
  std::atomic<HWND> m_mainWindow = nullptr;
  std::atomic<HWND> m_client = nullptr;
  bool m_lastFrameWasDropped = false;  // The thread's own.

  mutable std::mutex m_lock;  // Guards what follows; the state may be read without it.
  std::condition_variable m_changed;
  std::atomic<PlayState> m_state = PLAYSTATE_IDLE;
  bool m_busy = false;
  bool m_ending = false;
  std::optional<uint32_t> m_seekTarget;
  DWORD m_startTick = 0;  // These two change only between passes.
  uint32_t m_startTime = 0;
};

extern CQovPlayThread thePlayThread;
