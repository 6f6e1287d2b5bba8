#pragma once

#include <atomic>
#include <list>
#include <vector>

#include "framework/WinThread.h"
#include "recorder/capture/AudioBlock.h"
#include "recorder/capture/Sound.h"

// To the audio thread; wParam is an AudioCommand.
inline constexpr UINT WM_AUDIO_COMMAND = WM_USER + 0xD2;
// To the level window; wParam is 0 to 100.
inline constexpr UINT WM_AUDIO_LEVEL = WM_USER + 0xD2;

enum AudioCommand : WPARAM {
  AUDIO_CMD_RECORD = 1,  // Into the record stream.
  AUDIO_CMD_STOP = 2,
  AUDIO_CMD_MONITOR = 3,  // Through the sound output.
  AUDIO_CMD_REDUB = 4,    // Into a narration take, timed from CGlobal's redubStartTick.
};

// Owns the microphone. Without one the thread ends at once, and commands are lost.
//
// The device posts each filled buffer to this thread, as a device callback must not call back into the
// device. Commands and buffers thus take turns, and need no lock.
class CAudioThread : public CWinThread {
 public:
  ~CAudioThread() override { EndThread(); }

  // The public functions belong to the UI thread.

  // Starts the thread, unless it runs. It opens the device for GSM at 8000 Hz when CGlobal's sound is GSM,
  // else for PCM at 11025 Hz.
  bool CreateThread();
  // Has the device open in exactly this format, reopening it when need be. False when it does not open.
  bool OpenDevice(const CSoundFormat& format);
  // Waits for an opening that is under way.
  bool IsDeviceOpen();

  void PostCommand(AudioCommand command) const { PostThreadMessage(WM_AUDIO_COMMAND, command, 0); }

  // Returns when the microphone has stopped and nothing more will be played, posted or collected. Only now
  // is a take appended to CGlobal's narration chunks and bytes, so those never change behind the UI thread.
  void StopAndWait();

  // Null for none. The level is reported for PCM only.
  void SetLevelWindow(HWND window) { m_levelWindow = window; }

 private:
  enum AudioMode { AUDIO_MODE_IDLE, AUDIO_MODE_RECORD, AUDIO_MODE_MONITOR, AUDIO_MODE_REDUB };

  bool InitInstance() override;
  void OnThreadMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  void ExitInstance() override;

  void OnAudioCommand(WPARAM command);
  void SetMode(AudioMode mode);
  bool StartCapture();
  void StopCapture();
  void CloseDevice();
  bool QueueFreeBuffer();

  void OnBufferDone(const WAVEHDR* header);
  void AddToTake(ByteSpan sound);
  void ReportLevel(ByteSpan sound);

  CSoundFormat m_format;  // Changes only while the thread does not run.
  std::atomic<HWND> m_levelWindow = nullptr;

  // The audio thread's own; StopAndWait collects the take while that thread is idle.
  HWAVEIN m_device = nullptr;
  std::list<CAudioBlock> m_buffers;  // Empty unless the device runs.
  AudioMode m_mode = AUDIO_MODE_IDLE;
  unsigned m_levelCounter = 0;
  std::vector<CRedubChunk> m_takeChunks;
  Bytes m_takeBytes;
};

extern CAudioThread theAudioThread;
