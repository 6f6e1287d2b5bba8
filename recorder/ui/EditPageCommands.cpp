// The Edit page's buttons.

#include "recorder/capture/Global.h"
#include "recorder/edit/Annotation.h"
#include "recorder/edit/BlurObject.h"
#include "recorder/edit/OpenProject.h"
#include "recorder/edit/ZoomObject.h"
#include "recorder/ui/DelayDlg.h"
#include "recorder/ui/EditPage.h"
#include "recorder/ui/MainFrame.h"
#include "recorder/ui/OpenMovie.h"
#include "recorder/ui/Prompts.h"
#include "recorder/ui/RedubDialog.h"
#include "recorder/ui/Resource.h"

namespace {

// Has to lie in the range that CDelayDlg accepts, 0 to 60000.
constexpr uint32_t DEFAULT_DELAY_MS = 2000;
constexpr uint32_t MS_PER_CENTISECOND = 10;

int Now() { return static_cast<int>(Movie().GetCurTime()); }
int Duration() { return static_cast<int>(Movie().GetDuration()); }

}  // namespace

void CEditPage::MapCommands() {
  MapCommand(IDC_PLAY_PAUSE, &CEditPage::OnBnClickedPlayPause);
  MapCommand(IDC_SET_START, &CEditPage::OnBnClickedSetStart);
  MapCommand(IDC_SET_END, &CEditPage::OnBnClickedSetEnd);
  MapCommand(IDC_ADD_ANNOTATION, &CEditPage::OnBnClickedAddAnnotation);
  MapCommand(IDC_ADD_IMAGE, &CEditPage::OnBnClickedAddImage);
  MapCommand(IDC_ADD_MOSAIC, &CEditPage::OnBnClickedAddMosaic);
  MapCommand(IDC_ADD_ZOOM, &CEditPage::OnBnClickedZoom);
  MapCommand(IDC_DELETE, &CEditPage::OnBnClickedDelete);
  MapCommand(IDC_ADD_DELAY, &CEditPage::OnBnClickedAddDelay);
  MapCommand(IDC_CUT_CLIP, &CEditPage::OnBnClickedCutClip);
  MapCommand(IDC_FRAME_OPTIMIZE, &CEditPage::OnBnClickedFrameOptimize);
  MapCommand(IDC_AUDIO_REDUB, &CEditPage::OnBnClickedAudioRedub);
  MapCommand(IDOK, &CEditPage::OnOK);
}

void CEditPage::OnBnClickedSetStart() {
  theGlobal.selectionStart = Now();
  // Keeps the start from passing the end. In a movie of 10000 ms with 0 to 3000 selected, a start
  // at 5000 gives 5000 to 10000.
  if (theGlobal.selectionStart > theGlobal.selectionEnd) theGlobal.selectionEnd = Duration();
  InvalidateTimeline();
}

void CEditPage::OnBnClickedSetEnd() {
  theGlobal.selectionEnd = Now();
  // The mirror case: with 5000 to 10000 selected, an end at 2000 gives 0 to 2000.
  if (theGlobal.selectionStart > theGlobal.selectionEnd) theGlobal.selectionStart = 0;
  InvalidateTimeline();
}

void CEditPage::OnBnClickedAddAnnotation() {
  auto annotation = std::make_shared<CAnnotation>();
  // Must come before AddObject, which hands the annotation to the pane for editing.
  m_annotationPane.ApplyLastStyle(*annotation);
  AddObject(annotation);
}

void CEditPage::OnBnClickedAddImage() { AddObject(std::make_shared<CImgObject>()); }

void CEditPage::OnBnClickedAddMosaic() { AddObject(std::make_shared<CBlurObject>()); }

void CEditPage::OnBnClickedZoom() {
  // Refuses a second zoom where one is already active at the current position.
  if (theRenderThread.GetActiveZoom()) return Tell("zoomfind");
  AddObject(std::make_shared<CZoomObject>());
}

void CEditPage::OnBnClickedDelete() {
  // DeleteSelectedObject relies on a selection, because EndEditing dereferences it.
  if (m_selected) DeleteSelectedObject();
}

void CEditPage::OnBnClickedAddDelay() {
  if (!Confirm("timelinewar")) return;
  CDelayDlg dialog;
  dialog.milliseconds = DEFAULT_DELAY_MS;
  if (dialog.DoModal() != IDOK) return;
  // Comes before Now() is read, so that the delay goes in at a position that stands still.
  StopPlayback();
  // InsertDelay gets centiseconds: 2000 ms become 200. The division drops the rest, so 1999 ms
  // become 199.
  Movie().InsertDelay(Now(), dialog.milliseconds / MS_PER_CENTISECOND);
  // Recorded after the change, so that the step contains it. ResetTimeline then works with the new
  // duration.
  theHistory.Record("AddDelay");
  ResetTimeline();
}

void CEditPage::OnBnClickedCutClip() {
  if (!Confirm("timelinewar")) return;
  // Something must remain of the movie. In one of 10000 ms, 0 to 10000 is refused, but 1 to 10000
  // is cut.
  if (theGlobal.selectionStart == 0 && theGlobal.selectionEnd >= Duration()) return Tell("cantdel");
  StopPlayback();
  Movie().CutClip(theGlobal.selectionStart, theGlobal.selectionEnd);
  theHistory.Record("CutClip");
  ResetTimeline();
}

void CEditPage::OnBnClickedFrameOptimize() {
  // The button shows what was true when EnableEditButtons last ran, so the question is asked again
  // here.
  if (!Movie().CanOptimize()) return Item(IDC_FRAME_OPTIMIZE).Enable(false);
  StopPlayback();
  MainFrame().GoToOptimizeStep();
}

void CEditPage::OnBnClickedAudioRedub() {
  thePlayThread.Seek(0);
  // Waits for the seek above, so that the session starts with the movie at rest.
  StopPlayback();
  CRedubSession session(Movie(), theGlobal);
  // IDOK and IDCANCEL are both positive, so neither reverts the session here; a negative result
  // does.
  if (CRedubDialog(*this, session).DoModal() < 0) session.RevertRedub();
  if (session.OutdatesSnapshots()) {  // Undo would bring back entries that no longer make sound.
    theHistory.Clear();
    theHistory.Record("Redub");
  }
  thePlayThread.Seek(0);
}

void CEditPage::OnOK() {
  StopPlayback();
  MainFrame().GoToSaveStep();
}
