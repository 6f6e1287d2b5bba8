#include "recorder/ui/MainFrame.h"

#include "framework/CommonDialogs.h"
#include "framework/WaitCursor.h"
#include "recorder/capture/Global.h"
#include "recorder/capture/StringTab.h"
#include "recorder/edit/AutoSave.h"
#include "recorder/edit/History.h"
#include "recorder/movie/QovPlayThread.h"
#include "recorder/ui/ChildView.h"
#include "recorder/ui/Messages.h"
#include "recorder/ui/Prompts.h"
#include "recorder/ui/Resource.h"
#include "recorder/ui/WebNotifyThread.h"

namespace {

constexpr CPoint SMALLEST_SIZE{640, 480};      // Layout units.
constexpr CSize LAYOUT_CLIENT_SIZE{640, 480};  // The client area that the pages are laid out for.
constexpr char HELP_FILE[] = "Tembrio.chm";

CMainFrame* theMainFrame = nullptr;

void GoTo(WizardStep step, CChildView& view) {
  theGlobal.step = step;
  view.ShowStepPage();
}

}  // namespace

CMainFrame& MainFrame() { return *theMainFrame; }

CMainFrame::CMainFrame() : m_view(std::make_unique<CChildView>()) {
  theMainFrame = this;
  MapCommand(ID_FILE_SAVE_PROJECT, &CMainFrame::OnFileSaveProject, &CMainFrame::OnUpdateFileSaveProject);
  MapCommand(ID_FILE_LOAD_PROJECT, &CMainFrame::OnFileLoadProject, &CMainFrame::OnUpdateFileLoadProject);
  MapCommand(ID_EDIT_UNDO, &CMainFrame::OnEditUndo, &CMainFrame::OnUpdateEditUndo);
  MapCommand(ID_EDIT_REDO, &CMainFrame::OnEditRedo, &CMainFrame::OnUpdateEditRedo);
  MapCommand(ID_HELP_INDEX, &CMainFrame::OnHelpIndex);
  MapCommand(ID_APP_EXIT, &CMainFrame::OnClose);
  MapMessage(WM_PLAYER_NOTIFY, &CMainFrame::OnPlayerNotify);
  MapMessage(WM_WEBNOTIFY_RESULT, &CMainFrame::OnWebNotify);
  MapMessage(WM_HOTKEY, [this](WPARAM id, LPARAM) { m_recording.OnHotKey(id); });
  MapMessage(WM_TRAY_NOTIFY, [this](WPARAM, LPARAM mouseMessage) { m_recording.OnTrayNotify(mouseMessage); });
}

// The window goes first, while the pages that its messages reach are whole.
CMainFrame::~CMainFrame() { Destroy(); }

bool CMainFrame::OnCreate() {
  if (!m_view->Create(*this, IDW_CHILD_VIEW, WS_VISIBLE | WS_BORDER)) return false;
  SetText(theStringTab.GetString("tittle"));
  StartTimer(TIMER_AUTOSAVE, AUTOSAVE_INTERVAL_MS);
  theWebNotifyThread.Start(*this);
  theAutoSave.Init();
  return m_recording.Create();
}

void CMainFrame::ShowFirst() {
  const CRect outer = WindowRect();
  const CRect inner = ClientRect();
  const CSize layout = Scale(LAYOUT_CLIENT_SIZE);
  const CSize needed{layout.cx + outer.Width() - inner.Width(), layout.cy + outer.Height() - inner.Height()};
  const CRect work = WorkArea();
  const bool fits = needed.cx <= work.Width() && needed.cy <= work.Height();
  const int width = std::min(std::max(outer.Width(), needed.cx), work.Width());
  const int height = std::min(std::max(outer.Height(), needed.cy), work.Height());
  Move(CRect::At(work.left, work.top, width, height));
  Center();
  ShowWindow(m_handle, fits ? SW_SHOW : SW_SHOWMAXIMIZED);
}

void CMainFrame::OnClose() {
  if (IsSaving() || !IsEnabled()) return;  // The writer, or a dialog, is still at work above us on the stack.
  const bool hasWork = theGlobal.step >= STEP_OPTIMIZE || m_recording.IsRecording();
  if (hasWork && !Confirm("onclose")) return;
  if (!m_recoveryPending) theAutoSave.Delete();
  theAutoSave.UnmarkRecording();
  Destroy();
}

void CMainFrame::OnDestroy() { m_recording.Destroy(); }

void CMainFrame::OnSize() { m_view->Move(ClientRect()); }

void CMainFrame::OnGetMinMaxInfo(MINMAXINFO& limits) {
  limits.ptMinTrackSize = ToPOINT(Scale(SMALLEST_SIZE));
}

void CMainFrame::OnSetFocus() { SetFocus(*m_view); }

void CMainFrame::OnTimer(UINT_PTR id) {
  if (id == TIMER_RECORD_TICK) m_recording.OnTick();
  if (id == TIMER_AUTOSAVE) OnAutoSaveDue();
}

// Under a dialog the project may be half way through a change, so the save waits for the dialog to close. One
// that another program kept out is tried again soon, on the Save page too.
void CMainFrame::OnAutoSaveDue() {
  const bool isDue = theGlobal.step == STEP_EDIT || (m_autoSaveHeld && theGlobal.step == STEP_SAVE);
  const bool canSave = IsEnabled() && !IsSaving();
  UINT interval = m_autoSaveHeld ? AUTOSAVE_HELD_RETRY_MS : AUTOSAVE_INTERVAL_MS;
  if (isDue && !canSave) interval = AUTOSAVE_RETRY_MS;
  StartTimer(TIMER_AUTOSAVE, interval);
  if (isDue && canSave) AutoSave();
}

LRESULT CMainFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_QUERYENDSESSION && IsSaving()) return FALSE;
  if (message == WM_GETMINMAXINFO) OnGetMinMaxInfo(*reinterpret_cast<MINMAXINFO*>(lParam));
  return CFrameWnd::WindowProc(message, wParam, lParam);
}

// The writers pump messages, so during a save every command is off.
const CCmdTarget::CCommand* CMainFrame::OnCmdMsg(int id, int code) const {
  if (IsSaving()) return nullptr;
  const CCommand* const command = m_view->OnCmdMsg(id, code);
  return command ? command : CFrameWnd::OnCmdMsg(id, code);
}

bool CMainFrame::IsSaving() const { return m_view->savePage.IsSaving(); }

void CMainFrame::GoToEditStep() { GoTo(STEP_EDIT, *m_view); }

void CMainFrame::GoToOptimizeStep() {
  m_view->optimizePage.FrameList().Refresh();
  GoTo(STEP_OPTIMIZE, *m_view);
}

void CMainFrame::GoToSaveStep() {
  {
    const CWaitCursor wait;
    thePlayThread.FinishWork();
  }
  m_view->savePage.UpdateSizeEstimate();
  GoTo(STEP_SAVE, *m_view);
}

void CMainFrame::OnPlayerNotify(WPARAM code, LPARAM lParam) {
  const int value = static_cast<int>(lParam);
  switch (code) {
    case PN_LOAD_PROGRESS:
      m_view->optimizePage.ShowProgress(value);
      return m_view->editPage.ShowLoadProgress(value);
    case PN_FRAMES_SHOWN:
      return m_view->editPage.OnPlayProgress(value);
    case PN_SEEK_PROGRESS:
      return m_view->editPage.ShowSeekProgress(value);
    case PN_PLAY_ERROR:
    case PN_END_OF_MOVIE:
      return thePlayThread.Seek(0);
    case PN_LOAD_DONE:
      return OnLoadDone();
    case PN_SEEK_DONE:
      return m_view->editPage.OnSeekDone();
  }
}

void CMainFrame::OnLoadDone() {
  m_view->optimizePage.ShowProgress(0);
  ShowNewMovie("his_rec");
  AutoSave();
}

void CMainFrame::ShowNewMovie(const char* historyKey) {
  m_view->optimizePage.FrameList().Refresh();
  m_view->editPage.ResetTimeline();
  theHistory.Clear();
  theHistory.Record(theStringTab.GetString(historyKey));
}

void CMainFrame::OnWebNotify(WPARAM code, LPARAM) {
  if (code == WN_NEW_VERSION) m_view->savePage.ShowUpdateIcon();
  if (code == WN_NOTICE) m_view->savePage.ShowNewsIcon();
}

void CMainFrame::OnHelpIndex() { ShellOpen(theGlobal.programFolder + HELP_FILE); }
