// The main frame's commands on the project: save, load, recover, undo and redo.

#include <utility>

#include "base/Format.h"
#include "framework/CommonDialogs.h"
#include "framework/Process.h"
#include "framework/WaitCursor.h"
#include "recorder/capture/AudioThread.h"
#include "recorder/capture/StringTab.h"
#include "recorder/capture/WriteThread.h"
#include "recorder/edit/AutoSave.h"
#include "recorder/movie/QovPlayThread.h"
#include "recorder/ui/ChildView.h"
#include "recorder/ui/MainFrame.h"
#include "recorder/ui/Prompts.h"

namespace {

constexpr int UNREADABLE_PROJECT_EXIT_CODE = -1;

CFileDialogOptions ProjectDialog() { return {.defaultExtension = "svp", .initialName = "*.svp"}; }

auto WithWaitCursor(auto work) {
  const CWaitCursor wait;
  return work();
}

const char* FailureKey(ProjectStatus status) {
  if (status == PROJECT_CANNOT_OPEN) return "cannotopen";
  if (status == PROJECT_NO_ROOM) return "errorsave";
  return status == PROJECT_BAD_FORMAT ? "formaterr" : "unexpect";
}

}  // namespace

void CMainFrame::OnFileSaveProject() {
  if (const auto path = AskFileToSave(ProjectDialog())) SaveProject(*path);
}

bool CMainFrame::OnUpdateFileSaveProject() const {
  return theGlobal.step == STEP_SAVE || (theGlobal.step == STEP_EDIT && !m_view->editPage.HasSelection());
}

void CMainFrame::SaveProject(const std::string& path) {
  if (!WithWaitCursor([&] { return SaveOpenProject(path); })) return Tell("errorsave");
  m_savedFingerprint = FingerprintOfOpenProject();
}

// An earlier run's work that is still in the auto-save's place is moved aside first. Whether the auto-save
// holds the open project now. While another program holds the file, the user is told once, and the timer
// tries again quietly until it lets go; a discarded movie in the file goes when the project cannot take its
// place.
bool CMainFrame::AutoSave() {
  if (m_recoveryPending) KeepAutoSaveAside();
  if (m_recoveryPending) return false;
  const AutoSaveOutcome outcome = theAutoSave.Save();
  const bool wasHeld = std::exchange(m_autoSaveHeld, outcome == AUTOSAVE_HELD);
  if (m_autoSaveHeld != wasHeld)
    StartTimer(TIMER_AUTOSAVE, m_autoSaveHeld ? AUTOSAVE_HELD_RETRY_MS : AUTOSAVE_INTERVAL_MS);
  if (m_autoSaveHeld && !wasHeld)
    TellText(Format(theStringTab.GetString("autosaveheld"), theAutoSave.Path().c_str()));
  if (outcome == AUTOSAVE_SAVED) m_autoSaveStale = false;
  if (outcome == AUTOSAVE_FAILED) {
    Tell("errorsave");
    if (m_autoSaveStale) theAutoSave.Delete();
    m_autoSaveStale = m_autoSaveStale && theAutoSave.Exists();
  }
  return outcome == AUTOSAVE_SAVED;
}

// The movie that the project replaces has been discarded, and a crash must not bring it back: not even when
// the project cannot be auto-saved in its place.
void CMainFrame::OnFileLoadProject() {
  const auto path = AskFileToOpen(ProjectDialog());
  if (!path || !MayDiscardMovie()) return;
  if (LoadProject([&] { return LoadOpenProject(*path); }) != PROJECT_LOADED) return;
  m_savedFingerprint = FingerprintOfOpenProject();
  m_autoSaveStale = !m_recoveryPending;  // What is kept for an earlier run is no movie of this one.
  AutoSave();
}

// A recording that was never saved, and any edit since the last save or load, is asked about.
bool CMainFrame::MayDiscardMovie() {
  if (theGlobal.step == STEP_RECORD) return true;
  return m_savedFingerprint == FingerprintOfOpenProject() || Confirm("loadwar", MB_ICONQUESTION);
}

bool CMainFrame::OnUpdateFileLoadProject() const {
  return theGlobal.step < STEP_SAVE && !m_recording.IsRecording();
}

// A recording whose auto-save never came is newer than any auto-save there is, which is kept for File > Load
// Project before the recording's auto-save can take its place. An auto-save that cannot be recovered, one
// that another program holds for the moment too, may be all that is left of a recording, so it is kept: under
// a name of its own, or else in its place.
void CMainFrame::CheckAutoSave() {
  const std::optional<CStreamSummary> recording = theAutoSave.MarkedRecording();
  if (!recording && !theAutoSave.Exists()) return;
  if (ShowMessage(theStringTab.GetString("autosavefind"), MB_YESNO | MB_ICONQUESTION) != IDYES)
    return theAutoSave.UnmarkRecording();
  if (recording && theAutoSave.Exists()) {
    m_keptKey = "autosavebeside";
    KeepAutoSaveAside();
  }
  if (recording) return RecoverRecording(*recording);
  if (LoadProject([] { return theAutoSave.Load(); }) != PROJECT_LOADED) KeepAutoSaveAside();
}

// Until it is moved aside, or gone by other hands, no auto-save is made, which the user is told when it
// begins.
void CMainFrame::KeepAutoSaveAside() {
  const std::optional<std::string> kept = theAutoSave.KeepAside();
  const bool wasPending = m_recoveryPending;
  m_recoveryPending = !kept && theAutoSave.Exists();
  if (kept) TellText(Format(theStringTab.GetString(m_keptKey), kept->c_str()));
  if (m_recoveryPending && !wasPending)
    TellText(Format(theStringTab.GetString("autosaveoff"), theAutoSave.Path().c_str()));
}

// As after a recording, which this is; the working file holds all that is known of it.
void CMainFrame::RecoverRecording(const CStreamSummary& recording) {
  const std::string path = WorkingFilePath();
  theWriteThread.SetFile(path);
  theWriteThread.SetByteCount(static_cast<uint32_t>(CFile(path, "rb").Size()));
  theGlobal.captureRect = {0, 0, static_cast<int>(recording.header.width),
                           static_cast<int>(recording.header.height)};
  theGlobal.includeAudio = recording.hasSound;
  if (!m_recording.LoadRecording(path)) return Tell("cannotopen");
  if (theGlobal.includeAudio) theAudioThread.CreateThread();
  GoToEditStep();
}

ProjectStatus CMainFrame::LoadProject(const std::function<CProjectLoad()>& read) {
  if (theGlobal.step != STEP_RECORD) m_view->editPage.ReleaseMovie();
  const CProjectLoad load = WithWaitCursor(read);
  if (load.status == PROJECT_LOADED) {
    OnProjectLoaded();
    if (load.refusedObjects > 0) Tell("formaterr");
  } else {
    Tell(FailureKey(load.status));
  }
  return load.status;
}

// Whatever recording was open, the working file no longer holds it.
void CMainFrame::OnProjectLoaded() {
  theAutoSave.UnmarkRecording();
  if (theGlobal.step == STEP_RECORD) {
    thePlayThread.SetClient(*this);
    if (!thePlayThread.Open(theWriteThread.Path(), *this)) {
      Tell("unexpect");
      EndProcess(UNREADABLE_PROJECT_EXIT_CODE);
    }
  }
  if (theGlobal.includeAudio) theAudioThread.CreateThread();
  m_view->savePage.ForgetPath();  // It was chosen for another movie.
  ShowNewMovie("his_load");
  GoToEditStep();
}

void CMainFrame::OnEditUndo() { StepHistory(&CHistory::Undo); }

void CMainFrame::OnEditRedo() { StepHistory(&CHistory::Redo); }

bool CMainFrame::OnUpdateEditUndo() const { return theGlobal.step == STEP_EDIT && theHistory.CanUndo(); }

bool CMainFrame::OnUpdateEditRedo() const { return theGlobal.step == STEP_EDIT && theHistory.CanRedo(); }

void CMainFrame::StepHistory(bool (CHistory::*step)()) {
  m_view->editPage.ReleaseMovie();
  if (!(theHistory.*step)()) return;
  m_view->editPage.OnHistoryChanged();
  if (theHistory.RefusedObjects() > 0) Tell("formaterr");
}
