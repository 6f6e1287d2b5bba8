#pragma once

#include <optional>

#include "framework/TrayIcon.h"
#include "recorder/capture/RecordTicker.h"
#include "recorder/capture/RecordingHost.h"
#include "recorder/ui/RecRangeDlg.h"

class CMainFrame;

inline constexpr UINT_PTR TIMER_RECORD_TICK = 1;

// The main frame's side of the run's one recording. The frame is hidden meanwhile, so the user works with the
// hot keys and the tray icon, whose messages the frame passes on.
class CRecordingControl : private IRecordingHost {
 public:
  explicit CRecordingControl(CMainFrame& frame) : m_frame(frame) {}

  // Take and give back the hot keys, the record tick and the frame around the area.
  bool Create();
  void Destroy();

  void Start();
  // From the countdown to the stop. A second copy of the program may show the frame in that time.
  bool IsRecording() const { return m_recording; }

  void OnHotKey(WPARAM id);
  void OnTrayNotify(LPARAM mouseMessage);
  void OnTick() { m_ticker.OnTick(); }

  // Parses a recording, also one that an earlier run has left in the working file.
  bool LoadRecording(const std::string& path) override;

 private:
  void OnRecordingStarted() override;
  void OnRecordingStopped() override;
  void ShowRecordingError(const char* textKey) override;

  void TogglePause();

  CMainFrame& m_frame;
  CRecRangeDlg m_areaFrame;
  CRecordTicker m_ticker;
  std::optional<CTrayIcon> m_trayIcon;
  bool m_recording = false;
};
