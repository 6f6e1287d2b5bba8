#pragma once

#include <atomic>

#include "framework/WinThread.h"
#include "recorder/capture/RecordStream.h"
#include "recorder/capture/ScreenGrabber.h"
#include "scv2/SCV2Encoder.h"

inline constexpr UINT WM_CAPTURE_FRAME = WM_USER + 0x71;
inline constexpr WPARAM CAPTURE_CMD_GRAB = 1;

// Turns the screen into frame records. It clocks itself: each grab message posts the next.
// A fault in a grab or an encode saves the grab as a bitmap, tells the user and ends the process.
class CScrCapThread : public CWinThread {
 public:
  ~CScrCapThread() override { EndThread(); }

  // These belong to the UI thread. A frame rate is in frames a second; 0 is as fast as it can.
  bool CreateCapture(int frameRate);
  void SetCaptureRect(const CRect& area);  // Ignored while capturing.
  void SetFrameRate(int frameRate);
  void StartCapture();
  void StopCapture();  // No frame is written or counted after it.
  void PauseCapture();
  void ResumeCapture();

  bool IsCapturing() const;
  bool IsPaused() const;

  // The frame records of the running or the last recording.
  int FrameCount() const { return m_frameCount; }

 private:
  bool InitInstance() override;
  void OnThreadMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

  void PostGrab() const { PostThreadMessage(WM_CAPTURE_FRAME, CAPTURE_CMD_GRAB, 0); }
  void OnCaptureFrame();
  void WaitForGrabTime() const;
  void RecordFrame();
  void WriteFrame(RecordKind kind);
  [[noreturn]] void OnFault();
  bool IsKeyFrameDue() const;

  CRect m_area;  // Changes only while the thread is idle.
  std::atomic<DWORD> m_grabInterval = 0;
  std::atomic<int> m_frameCount = 0;

  // The capture thread's own.
  DWORD m_lastGrabTick = 0;
  CScreenGrabber m_grabber;
  CSCV2Encoder m_encoder;
  Bytes m_frame;
};

extern CScrCapThread theCaptureThread;
