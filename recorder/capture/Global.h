#pragma once

#include <atomic>
#include <string>
#include <vector>

#include "imaging/QxImage.h"
#include "recorder/capture/RecordClock.h"
#include "recorder/capture/RecordingHost.h"
#include "recorder/capture/WaveOut.h"
#include "recorder/edit/ProjectState.h"

enum WizardStep { STEP_RECORD = 10, STEP_OPTIMIZE = 20, STEP_EDIT = 21, STEP_SAVE = 30 };

constexpr int FRAME_RATE_FASTEST = 0;
constexpr int FRAME_RATE_DEFAULT = 2;

// The pictures of the skin folder, each named for its file.
struct CSkins {
  CQxImage steps;
  CQxImage selectStep;
  CQxImage titleRight;
  CQxImage start;
  CQxImage film;
  CQxImage clip1;
  CQxImage clip2;
  CQxImage edit;
  CQxImage tembrio;
  CQxImage capTip;
};

// The state of the application, and the hub that starts and stops a recording. It belongs to the UI thread,
// but for the members that say otherwise.
class CGlobal : public CProjectState {
 public:
  // Finds the program folder, loads the skins, opens the sound output and resets the log. False when a skin
  // cannot be loaded.
  bool LoadData();

  // Records captureRect, or the whole screen when that is empty. After a failure, which is the caller's to
  // report, the host has not been called and it can be tried again. The host must outlive the recording.
  bool StartRecording(IRecordingHost& host);
  // Completes the working file and hands it to the host. Ignored until a first block is in the file, unless
  // writing has failed.
  void StopRecording();
  void PauseRecording();
  void ResumeRecording();

  // For any thread.
  bool IsCapturing() const { return capturing; }
  bool IsPaused() const { return clock.IsPaused(); }

  // At exit: winds up a running recording, ends the capture, audio and writer threads and closes the devices.
  void Shutdown();

  std::string programFolder;  // With its closing backslash.
  CSkins skins;
  CQxImage desktop;  // The snapshot that the splash and the area pickers show.
  WizardStep step = STEP_RECORD;
  int frameRate = FRAME_RATE_DEFAULT;

  bool narrationExists = false;
  std::vector<CRedubChunk> narrationChunks;

  int selectionStart = 0;  // Of the timeline, in centiseconds.
  int selectionEnd = 0;

  // Shared with the worker threads.
  std::atomic<bool> capturing = false;
  CRecordClock clock;  // Runs on after the stop, for the after-record dialog.
  CWaveOut waveOut;
  std::atomic<DWORD> redubStartTick = 0;

 private:
  bool LoadSkinImage(const char* name, CQxImage& image) const;
  bool PrepareRecording();
  void BeginCapture();

  IRecordingHost* m_host = nullptr;
};

extern CGlobal theGlobal;
