#include "recorder/capture/ScrCapThread.h"

#include <algorithm>

#include "base/Format.h"
#include "framework/FaultGuard.h"
#include "framework/Process.h"
#include "recorder/capture/BuildSettings.h"
#include "recorder/capture/Global.h"
#include "recorder/capture/Log.h"
#include "recorder/capture/OutputStream.h"
#include "recorder/capture/StringTab.h"

namespace {

constexpr DWORD IDLE_MS = 100;
constexpr DWORD FASTEST_INTERVAL_MS = 33;
constexpr int MAX_FRAME_RATE = 10;
constexpr int KEY_FRAME_PERIOD = 25;
constexpr int CAPTURE_FAULT_EXIT_CODE = 1;

constexpr CSCV2Params CaptureParams(bool keyFrame) {
  return {.colorMode = SCV2_MODE_RGB565,
          .dct = true,
          .quality = 98,
          .halfSize = false,
          .keyFrame = keyFrame,
          .reserved = 1};
}

}  // namespace

bool CScrCapThread::CreateCapture(int frameRate) {
  SetFrameRate(frameRate);
  return CreateThread();
}

void CScrCapThread::SetCaptureRect(const CRect& area) {
  if (IsCapturing()) return;
  WaitUntilHandled();  // The last grab of an earlier recording may still be under way.
  m_area = area;
}

void CScrCapThread::SetFrameRate(int frameRate) {
  m_grabInterval = frameRate > 0 ? 1000 / std::min(frameRate, MAX_FRAME_RATE) : FASTEST_INTERVAL_MS;
}

void CScrCapThread::StartCapture() {
  m_frameCount = 0;
  theGlobal.capturing = true;
  PostGrab();
}

void CScrCapThread::StopCapture() {
  const auto lock = theOutputStream.Lock();
  theGlobal.capturing = false;
  theGlobal.clock.Resume();
}

void CScrCapThread::PauseCapture() {
  if (IsCapturing()) theGlobal.clock.Pause();
}

void CScrCapThread::ResumeCapture() {
  if (IsCapturing()) theGlobal.clock.Resume();
}

bool CScrCapThread::IsCapturing() const { return theGlobal.IsCapturing(); }

bool CScrCapThread::IsPaused() const { return theGlobal.IsPaused(); }

bool CScrCapThread::InitInstance() {
  m_encoder.BuildColorTable();
  return true;
}

void CScrCapThread::OnThreadMessage(UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_CAPTURE_FRAME && wParam == CAPTURE_CMD_GRAB) OnCaptureFrame();
}

void CScrCapThread::OnCaptureFrame() {
  WaitForGrabTime();
  if (!IsCapturing()) return;
  if (IsPaused() || theOutputStream.IsBackedUp()) {
    Rest(IDLE_MS);
  } else if (!RunGuarded([this] { RecordFrame(); })) {
    OnFault();
  }
  PostGrab();
}

// The interval counts from the start of the last grab, so a slow frame is followed by the next at once.
void CScrCapThread::WaitForGrabTime() const {
  const DWORD interval = m_grabInterval;
  const DWORD elapsed = GetTickCount() - m_lastGrabTick;
  if (elapsed < interval) Rest(interval - elapsed - 1);
}

void CScrCapThread::RecordFrame() {
  m_lastGrabTick = GetTickCount();
  const bool grabbed = m_grabber.GrabScreen(m_area);
  theLog.Write(Format("Capture screen, time=%d", static_cast<int>(GetTickCount() - m_lastGrabTick)));
  if (!grabbed) return;

  const bool keyFrame = IsKeyFrameDue();
  if (keyFrame) m_encoder.Reset();
  m_encoder.SetParams(CaptureParams(keyFrame));
  m_encoder.SetRowMask(m_grabber.ChangeMask());
  if (m_encoder.Encode(m_grabber.Image(), m_frame))
    WriteFrame(keyFrame ? RECORD_KEY_FRAME : RECORD_DELTA_FRAME);
}

void CScrCapThread::WriteFrame(RecordKind kind) {
  const Bytes record = MakeRecord(kind, theGlobal.clock.Stamp(), m_frame);
  const auto lock = theOutputStream.Lock();
  if (IsCapturing() && theOutputStream.Write(record)) ++m_frameCount;
}

void CScrCapThread::OnFault() {
  // Whatever went wrong may have damaged the image as well; the user must be told all the same.
  RunGuarded([this] {
    const std::string path = Format("%serr_%c.bmp", TempFolder().c_str(), IsKeyFrameDue() ? 'I' : 'P');
    m_grabber.Image().SaveToFile(path.c_str());
  });
  MessageBoxA(nullptr, "Unexpected error happen, please contact " SUPPORT_ADDRESS " and report this error",
              APPLICATION_TITLE, MB_OK | MB_ICONEXCLAMATION | MB_SETFOREGROUND | MB_TOPMOST);
  EndProcess(CAPTURE_FAULT_EXIT_CODE);
}

bool CScrCapThread::IsKeyFrameDue() const { return m_frameCount % KEY_FRAME_PERIOD == 0; }
