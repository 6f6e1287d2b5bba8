/*
 * Carries one recording from its start to the choice of the next step. Start hands this object to
 * theGlobal as the host, and the two host callbacks do the rest: OnRecordingStarted hides the
 * frame, runs the start dialog and begins the countdown, while OnRecordingStopped brings the frame
 * back and follows the user's choice. In between, hot keys and tray clicks control the capture.
 */
#include "recorder/ui/RecordingControl.h"

#include "recorder/capture/Global.h"
#include "recorder/capture/StringTab.h"
#include "recorder/edit/AutoSave.h"
#include "recorder/movie/QovPlayThread.h"
#include "recorder/ui/AfterRecordDlg.h"
#include "recorder/ui/CapStartDlg.h"
#include "recorder/ui/MainFrame.h"
#include "recorder/ui/Messages.h"
#include "recorder/ui/Prompts.h"
#include "recorder/ui/Resource.h"

namespace {

constexpr int HOTKEY_STOP = 1861;
constexpr int HOTKEY_PAUSE = 1862;

// For the windows behind the countdown to repaint before the first frame.
constexpr DWORD REPAINT_DELAY_MS = 100;

}  // namespace

// A key that another program holds is simply not available; the tray icon still stops the recording.
bool CRecordingControl::Create() {
  RegisterHotKey(m_frame, HOTKEY_STOP, 0, VK_F10);
  RegisterHotKey(m_frame, HOTKEY_PAUSE, 0, VK_F9);
  m_frame.StartTimer(TIMER_RECORD_TICK, RECORD_TICK_MS);
  return m_areaFrame.CreateModeless(GetDesktopWindow());
}

void CRecordingControl::Destroy() {
  m_trayIcon.reset();
  m_areaFrame.Destroy();
  m_frame.StopTimer(TIMER_RECORD_TICK);
  UnregisterHotKey(m_frame, HOTKEY_STOP);
  UnregisterHotKey(m_frame, HOTKEY_PAUSE);
}

void CRecordingControl::Start() {
  if (!m_recording && !theGlobal.StartRecording(*this)) Tell("unexpect");
}

void CRecordingControl::OnRecordingStarted() {
  m_recording = true;
  theAutoSave.MarkRecording();
  m_frame.Show(false);
  CCapStartDlg().DoModal();
  m_areaFrame.ShowAround(theGlobal.captureRect);
  // The Sleep below blocks this thread, so no paint message would be handled before the countdown.
  // The ring has to be painted at once.
  m_areaFrame.RedrawWindowNow();
  Sleep(REPAINT_DELAY_MS);
  m_trayIcon.emplace(m_frame, WM_TRAY_NOTIFY, IDI_APP, theStringTab.GetString("tittle"));
  m_ticker.StartCountdown();
}

void CRecordingControl::OnHotKey(WPARAM id) {
  // The keys are registered from Create to Destroy, so they can also arrive while nothing is being
  // captured.
  if (!theGlobal.IsCapturing()) return;
  if (id == HOTKEY_STOP) theGlobal.StopRecording();
  if (id == HOTKEY_PAUSE) TogglePause();
}

void CRecordingControl::TogglePause() {
  if (theGlobal.IsPaused()) {
    theGlobal.ResumeRecording();
  } else {
    theGlobal.PauseRecording();
  }
  // Asks for the state again after the switch, so the icon shows the state that was really
  // reached.
  m_trayIcon->SetIcon(theGlobal.IsPaused() ? IDI_TRAY_PAUSED : IDI_APP);
}

void CRecordingControl::OnTrayNotify(LPARAM mouseMessage) {
  if (mouseMessage == WM_LBUTTONDOWN || mouseMessage == WM_RBUTTONDOWN) theGlobal.StopRecording();
}

bool CRecordingControl::LoadRecording(const std::string& path) {
  thePlayThread.SetClient(m_frame);
  if (!thePlayThread.Open(path, m_frame)) return false;
  thePlayThread.SetState(PLAYSTATE_LOAD);
  return true;
}

void CRecordingControl::ShowRecordingError(const char* textKey) { Tell(textKey); }

void CRecordingControl::OnRecordingStopped() {
  // Cleared before the dialog below runs its message loop, so IsRecording is already false for
  // whatever is handled there.
  m_recording = false;
  m_trayIcon.reset();
  m_frame.Show();
  BringWindowToTop(m_frame);
  SetForegroundWindow(m_frame);  // The recorded program has the keyboard.
  m_areaFrame.Show(false);

  CAfterRecordDlg dialog;
  dialog.DoModal();
  switch (dialog.Result()) {
    case AFTERREC_EXIT:
      m_frame.Send(WM_CLOSE);
      return;
    case AFTERREC_EDIT:
      m_frame.GoToEditStep();
      break;
    case AFTERREC_OPTIMIZE:
      m_frame.GoToOptimizeStep();
      break;
    case AFTERREC_SAVE_NOW:
      m_frame.GoToSaveStep();
      break;
  }
  // The run has one recording, so the hot keys, the tick and the ring are not needed in the later
  // steps.
  Destroy();
}
