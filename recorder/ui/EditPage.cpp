// The Edit page's window, and how it follows playback.

#include "recorder/ui/EditPage.h"

#include <commctrl.h>

#include "imaging/ImageDrawing.h"
#include "recorder/capture/Global.h"
#include "recorder/capture/StringTab.h"
#include "recorder/ui/Look.h"
#include "recorder/ui/Messages.h"
#include "recorder/ui/OpenMovie.h"
#include "recorder/ui/Resource.h"

namespace {

// EnableEditButtons switches these and the command buttons together. IDC_DELETE is in neither
// list, because BeginEditing and EndEditing switch it the other way round.
constexpr int TRANSPORT_BUTTONS[] = {IDC_PLAY_PAUSE, IDC_SET_START, IDC_SET_END};
// From the top.
constexpr int COMMAND_BUTTONS[] = {IDC_ADD_ANNOTATION, IDC_ADD_IMAGE, IDC_ADD_ZOOM,       IDC_ADD_MOSAIC,
                                   IDC_ADD_DELAY,      IDC_CUT_CLIP,  IDC_FRAME_OPTIMIZE, IDC_AUDIO_REDUB};
// A button is 20 units high, which leaves a gap of 2. Eight buttons take 8 * 22 = 176 units, and
// the panes begin there.
constexpr int COMMAND_BUTTON_PITCH = 22;

}  // namespace

CEditPage::CEditPage() : CCreateableFormView(IDD_EDIT_PAGE), m_objectList(theGlobal) {
  MapCommands();
  MapMessage(WM_PANE_NOTIFY, &CEditPage::OnPaneNotify);
  MapMessage(WM_TAB_CHANGED, &CEditPage::OnTabChanged);
  MapMessage(WM_PREVIEW_READY, &CEditPage::OnPreviewReady);
  MapNotify(IDW_OBJECT_LIST, LVN_ITEMCHANGED, &CEditPage::OnNotify);
}

bool CEditPage::OnCreate() {
  SetScrollSize({});
  m_listFont = MakeLabelFont();
  // The pen must stay one pixel wide, since GDI draws wider pens of this style as solid lines.
  m_outlinePen = MakePen(WHITE, 1, PS_DOT);
  m_tabs.SetColors(BODY_COLOR, WHITE);
  // The order of the tabs counts: RefreshObjectList takes index 1 for the tab with all objects.
  m_tabs.AddTab(theStringTab.GetString("curobj"));
  m_tabs.AddTab(theStringTab.GetString("allobj"));
  // The first failure skips the remaining windows and makes OnCreate fail. The panes get no
  // WS_VISIBLE, as BeginEditing shows the one that is needed. The render thread starts last, when
  // the windows exist.
  const bool created = m_listFont && m_outlinePen && m_zoomPane.Create(*this, IDW_PANE_ZOOM, 0) &&
                       m_imagePane.Create(*this, IDW_PANE_IMAGE, 0) &&
                       m_annotationPane.Create(*this, IDW_PANE_ANNOTATION, 0) &&
                       m_blurPane.Create(*this, IDW_PANE_BLUR, 0) &&
                       m_tabs.Create(*this, IDW_OBJECT_TABS, WS_VISIBLE | WS_TABSTOP) &&
                       m_objectList.Create(*this, IDW_OBJECT_LIST, m_listFont);
  return created && theRenderThread.Start(*this);
}

void CEditPage::OnInitialUpdate() {
  Item(IDC_SET_START).SetButtonIcon(IDI_SELECTION_START, MARK_SIDE);
  Item(IDC_SET_END).SetButtonIcon(IDI_SELECTION_END, MARK_SIDE);
  Item(IDC_PLAY_PAUSE).SetButtonIcon(IDI_PLAY, MARK_SIDE);
}

// Detaches the render thread from a page whose window is going away.
void CEditPage::OnDestroy() { theRenderThread.SetPage(nullptr); }

LRESULT CEditPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // Capture can be lost without a button release, for example to another window, and the drag has
  // to end then too.
  if (message == WM_CAPTURECHANGED) EndDrag();
  // The Optimize page moves through the movie by itself.
  if (message == WM_SHOWWINDOW && wParam) OnSeekDone();
  return CCreateableFormView::WindowProc(message, wParam, lParam);
}

void CEditPage::OnSize() {
  const auto [width, height] = LayoutSize();
  int top = 0;
  for (int id : COMMAND_BUTTONS) {
    Item(id).Place(width - 170, top, 160, 20);
    top += COMMAND_BUTTON_PITCH;
  }
  // All panes share one place, since one at most is shown. With top at 176 and a height of height
  // - 220, a pane ends at height - 44, just above the OK button at height - 35.
  for (CPropertyPane* pane : Panes()) pane->Place(width - 170, top, 160, height - 220);
  Item(IDOK).Place(width - 140, height - 35, 120, 30);
  Item(IDC_PLAY_PAUSE).Place(10, height - 140, 30, 30);
  Item(IDC_SET_START).Place(50, height - 140, 30, 30);
  Item(IDC_SET_END).Place(80, height - 140, 30, 30);
  Item(IDC_DELETE).Place(width - 200, height - 70, 25, 20);
  m_tabs.Place(10, height - 105, width - 220, 30);
  m_objectList.Place(20, height - 70, width - 240, 64);
}

void CEditPage::OnEraseBkgnd(CDC& dc) {
  const CSavedState state(dc);
  dc.Exclude(PreviewRect());  // So that playback does not pay for the picture below.
  CCreateableFormView::OnEraseBkgnd(dc);
  const CRect client = ClientRect();
  const CRect corner{2 * client.right / 3, client.bottom / 2, client.right, client.bottom};
  if (dc.IsVisible(corner)) DrawImageFitted(dc, corner, theGlobal.skins.edit, BODY_COLOR, true);

  const CRect tabs = ItemRect(IDW_OBJECT_TABS);
  // The box reaches 10 units up into the tab strip, so that tabs and list look like one sheet. The
  // extra pixel at the bottom leaves room for the frame below the list.
  const CRect listBox{tabs.left, tabs.bottom - Scale(10), tabs.right, ItemRect(IDW_OBJECT_LIST).bottom + 1};
  dc.Fill(listBox, WHITE);
  dc.Frame(listBox, BLACK);
}

void CEditPage::OnPaint(CDC& dc) {
  DrawPreview(dc);
  // A new picture invalidates just the preview during playback, so the timeline is drawn only when
  // its own area is due.
  if (dc.IsVisible(TimelineExtent())) DrawTimeline(dc);
}

void CEditPage::EnableEditButtons(bool enable) {
  for (int id : TRANSPORT_BUTTONS) Item(id).Enable(enable);
  for (int id : COMMAND_BUTTONS)
    Item(id).Enable(enable && (id != IDC_FRAME_OPTIMIZE || Movie().CanOptimize()));
}

// Call this before loading begins: while the movie is loading, SelectObject and StopPlayback
// return without doing anything.
void CEditPage::ReleaseMovie() {
  SelectObject(nullptr);
  RefreshObjectList();
  StopPlayback();
}

void CEditPage::ResetTimeline() {
  SelectObject(nullptr);
  SelectWholeMovie();
  m_progress.reset();
  // Goes back together with the position. Otherwise the next search for fading objects would begin
  // at a time of the former movie.
  m_lastTime = 0;
  EnableEditButtons();
  RefreshObjectList();
  thePlayThread.Seek(0);
  InvalidateTimeline();
}

void CEditPage::OnHistoryChanged() {
  // Undo or redo may have changed the duration, so the old marks could lie beyond the end.
  SelectWholeMovie();
  RefreshAll();
  m_lastTime = Movie().GetCurTime();
}

void CEditPage::SelectWholeMovie() {
  theGlobal.selectionStart = 0;
  theGlobal.selectionEnd = Movie().GetDuration();
}

void CEditPage::RefreshAll() {
  EnableEditButtons();
  RequestRender(true);
  RefreshObjectList();
  InvalidateTimeline();
}

void CEditPage::ShowLoadProgress(int percent) { ShowSeekProgress(percent); }

void CEditPage::ShowSeekProgress(int percent) {
  // News of a seek that has ended, or that a dialog made by itself, would stay on the timeline.
  const bool isWorking = Movie().IsLoading() || thePlayThread.GetState() == PLAYSTATE_SEEK;
  const std::optional<int> progress = isWorking ? std::optional(percent) : std::nullopt;
  // Repaints only when the shown value changes: a second report of 40 percent costs nothing, while
  // the first one after the work has ended clears the bar.
  if (std::exchange(m_progress, progress) != progress) InvalidateTimeline();
}

void CEditPage::OnSeekDone() {
  m_progress.reset();
  // Starts the next search for fading objects here, so that the stretch a seek has jumped over is
  // not searched.
  m_lastTime = Movie().GetCurTime();
  RequestRender(true);
  UpdatePlayIcon();
  RefreshObjectList();
  InvalidateTimeline();
}

void CEditPage::OnPlayProgress(int keptFrames) {
  const uint32_t now = Movie().GetCurTime();
  // The exchange passes the old time and stores the new one. With 1000 stored and 1040 now, this
  // call covers 1000 to 1040 and the next one begins at 1040, so the spans join without a gap.
  theRenderThread.CollectFadingObjects(std::exchange(m_lastTime, now), now);
  RequestRender(keptFrames > 0);
  m_progress.reset();
  RefreshObjectList();
  InvalidateTimeline();
}

void CEditPage::OnBnClickedPlayPause() {
  if (thePlayThread.GetState() == PLAYSTATE_PLAY) return StopPlayback();
  thePlayThread.SetState(PLAYSTATE_PLAY);
  UpdatePlayIcon();
}

// Also waits for a seek, so that the current time stands still afterwards.
void CEditPage::StopPlayback() {
  if (Movie().IsLoading()) return;
  thePlayThread.SetState(PLAYSTATE_IDLE);
  UpdatePlayIcon();
  RequestRender(false);
}

void CEditPage::UpdatePlayIcon() {
  const bool isPlaying = thePlayThread.GetState() == PLAYSTATE_PLAY;
  // Many callers report here after a seek or a change of state, so the icon is set only when it
  // differs from the one on the button.
  if (std::exchange(m_showsPause, isPlaying) == isPlaying) return;
  Item(IDC_PLAY_PAUSE).SetButtonIcon(isPlaying ? IDI_PAUSE : IDI_PLAY, MARK_SIDE);
}
