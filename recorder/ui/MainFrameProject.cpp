// The main frame's commands on the project: save, load, recover, undo and redo.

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
  if (!WithWaitCursor([&] { return SaveOpenProject(path); })) Tell("errorsave");
}

void CMainFrame::AutoSave() {
  if (!theAutoSave.Save()) return Tell("errorsave");
  m_recoveryPending = false;
}

void CMainFrame::OnFileLoadProject() {
  if (const auto path = AskFileToOpen(ProjectDialog())) LoadProject([&] { return LoadOpenProject(*path); });
}

bool CMainFrame::OnUpdateFileLoadProject() const {
  return theGlobal.step < STEP_SAVE && !m_recording.IsRecording();
}

// A sound auto-save that merely found no room may still be recovered at the next start.
void CMainFrame::CheckAutoSave() {
  if (!theAutoSave.Exists()) return;
  if (ShowMessage(theStringTab.GetString("autosavefind"), MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  const ProjectStatus status = LoadProject([] { return theAutoSave.Load(); });
  if (status == PROJECT_BAD_FORMAT) return theAutoSave.Delete();
  m_recoveryPending = status != PROJECT_LOADED;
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

void CMainFrame::OnProjectLoaded() {
  if (theGlobal.step == STEP_RECORD) {
    thePlayThread.SetClient(*this);
    if (!thePlayThread.Open(theWriteThread.Path(), *this)) {
      Tell("unexpect");
      EndProcess(UNREADABLE_PROJECT_EXIT_CODE);
    }
  }
  if (theGlobal.includeAudio) theAudioThread.CreateThread();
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
