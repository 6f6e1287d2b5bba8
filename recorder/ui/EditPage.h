#pragma once

#include <memory>
#include <optional>

#include "imaging/FastResizerForShow.h"
#include "recorder/edit/PreviewGeometry.h"
#include "recorder/movie/RenderThread.h"
#include "recorder/ui/CreateableFormView.h"
#include "recorder/ui/ObjectList.h"
#include "recorder/ui/PropAnnotation.h"
#include "recorder/ui/PropBlurObject.h"
#include "recorder/ui/PropImage.h"
#include "recorder/ui/PropZoom.h"
#include "recorder/ui/TittleTab.h"

// The wizard page on which the movie is played, cut and given objects.
//
// It is either browsing, or editing the selected object. While editing, the object's pane is shown, the
// editing buttons are disabled and the mouse drags the object's rectangle.
class CEditPage : public CCreateableFormView {
 public:
  CEditPage();

  bool HasSelection() const { return m_selected != nullptr; }

  // Before objects or entries are replaced: drops the selection and brings the movie to rest.
  void ReleaseMovie();
  // After a movie has been parsed, loaded or changed in length: rewinds it and selects all of it.
  void ResetTimeline();
  // After undo and redo.
  void OnHistoryChanged();

  // The play thread's news.
  void ShowLoadProgress(int percent);
  void ShowSeekProgress(int percent);
  void OnSeekDone();
  void OnPlayProgress(int keptFrames);

  void OnBnClickedPlayPause();
  // Puts a top-level window right below the preview.
  void MoveToPreviewOrigin(CWindow window) const;

 private:
  using CZoomStep = CPreviewPicture::CZoomStep;
  using ObjectPtr = std::shared_ptr<CExObject>;

  // EditPage.cpp: the window and playback.
  bool OnCreate() override;
  void OnInitialUpdate() override;
  void OnDestroy() override;
  void OnSize() override;
  void OnEraseBkgnd(CDC& dc) override;
  void OnPaint(CDC& dc) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void EnableEditButtons(bool enable = true);
  void DisableEditButtons() { EnableEditButtons(false); }
  void UpdatePlayIcon();
  void StopPlayback();
  void SelectWholeMovie();
  static void RequestRender(bool full) { theRenderThread.RequestRender(full); }
  void RefreshAll();

  // EditPageCommands.cpp
  void MapCommands();
  void OnBnClickedSetStart();
  void OnBnClickedSetEnd();
  void OnBnClickedAddAnnotation();
  void OnBnClickedAddImage();
  void OnBnClickedAddMosaic();
  void OnBnClickedZoom();
  void OnBnClickedDelete();
  void OnBnClickedAddDelay();
  void OnBnClickedCutClip();
  void OnBnClickedFrameOptimize();
  void OnBnClickedAudioRedub();
  void OnOK();

  // EditPageObjects.cpp: the selection, the panes and the list.
  void AddObject(const ObjectPtr& object);
  void DeleteSelectedObject();
  void SelectObject(const ObjectPtr& object);
  void BeginEditing(const ObjectPtr& object);
  void EndEditing();
  CPropertyPane& PaneOf(const CExObject& object);
  // In the order of ExObjectType.
  std::array<CPropertyPane*, 4> Panes() {
    return {&m_zoomPane, &m_imagePane, &m_annotationPane, &m_blurPane};
  }
  void RefreshObjectList();
  void OnPaneNotify(WPARAM code, LPARAM);
  void OnTabChanged(WPARAM, LPARAM) { RefreshObjectList(); }
  void OnNotify(const NMHDR&);

  // EditPagePreview.cpp: the picture and the mouse.
  static const CQxImage& Frame();
  CRect PreviewArea() const;
  // Where the frame is shown; empty without one.
  CRect PreviewRect() const;
  CPreviewGeometry Geometry() const { return {PreviewRect(), Frame().Size()}; }
  void OnPreviewReady(WPARAM, LPARAM);
  void RedrawPreview();
  void DrawPreview(CDC& dc);
  bool DrawZoomStep(CDC& dc);
  bool DrawZoomedView(CDC& dc, const CZoomStep& step);
  void DrawOutlines(CDC& dc) const;
  DragHandle HitTestHandles(CPoint point) const;
  ObjectPtr ObjectAtPoint(CPoint point) const;
  void OnLButtonDown(CPoint point, UINT keys) override;
  void OnMouseMove(CPoint point, UINT keys) override;
  void OnLButtonUp(CPoint, UINT) override { EndDrag(); }
  HCURSOR OnSetCursor(CPoint point) override;
  void OnPreviewClicked(CPoint point);
  void EndDrag();

  // EditPageTimeline.cpp
  CRect TimelineRect() const;
  CRect TimelineClickRect() const;
  CRect TimelineExtent() const;
  void InvalidateTimeline() const { Invalidate(TimelineExtent()); }
  void DrawTimeline(CDC& dc) const;
  void DrawTimelineText(CDC& dc, const char* text) const;
  void SeekOnTimeline(CPoint point);

  CFont m_listFont;
  CPen m_outlinePen;
  CPropZoom m_zoomPane;
  CPropImage m_imagePane;
  CPropAnnotation m_annotationPane;
  CPropBlurObject m_blurPane;
  CTittleTab m_tabs;
  CObjectList m_objectList;

  ObjectPtr m_selected;
  bool m_justCreated = false;  // The selected object is new, and not yet in the history.
  DragHandle m_dragHandle = HANDLE_NONE;
  CPoint m_lastMousePoint;

  std::optional<int> m_progress;  // Of parsing or seeking, in percent.
  uint32_t m_lastTime = 0;        // Where the next search for fading objects begins.
  bool m_showsPause = false;

  std::optional<CZoomStep> m_zoomStep;  // Of the picture, while a zoom moves.
  CFastResizerForShow m_resizer;
  CQxImage m_zoomedView;
};
