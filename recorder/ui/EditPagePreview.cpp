// The Edit page's preview, and what the mouse does on the page.

#include "framework/Resources.h"
#include "imaging/ImageDrawing.h"
#include "recorder/edit/ObjectPlacement.h"
#include "recorder/edit/ZoomView.h"
#include "recorder/ui/EditPage.h"
#include "recorder/ui/Look.h"
#include "recorder/ui/OpenMovie.h"
#include "recorder/ui/Resource.h"

namespace {

// The right margin clears the button column, which begins 170 units from the edge, and the bottom
// one the timeline band, which begins 140 units from it. At a scale of 1, a client area of 800 by
// 600 leaves 10 to 620 across and 10 to 430 down.
constexpr CRect PREVIEW_MARGINS{10, 10, 180, 170};  // Layout units.
constexpr CPoint HANDLE_MARK_CENTER{HANDLE_REACH, HANDLE_REACH};

bool IsIdle() { return thePlayThread.GetState() == PLAYSTATE_IDLE; }
bool IsPlaying() { return thePlayThread.GetState() == PLAYSTATE_PLAY; }

void DrawOutline(CDC& dc, const CHandlePoints& corners) {
  // The first corner is repeated to close the outline.
  dc.Lines({corners[0], corners[1], corners[2], corners[3], corners[0]});
}

HCURSOR CursorOf(DragHandle handle) {
  switch (handle) {
    case HANDLE_TOP_LEFT:
    case HANDLE_BOTTOM_RIGHT:
      return SystemCursor(IDC_SIZENWSE);
    case HANDLE_TOP_RIGHT:
    case HANDLE_BOTTOM_LEFT:
      return SystemCursor(IDC_SIZENESW);
    case HANDLE_INSIDE:
      return SystemCursor(IDC_SIZEALL);
    default:
      return nullptr;
  }
}

}  // namespace

const CQxImage& CEditPage::Frame() { return theRenderThread.GetFrameImage(); }

CRect CEditPage::PreviewArea() const {
  const CRect margins = Scale(PREVIEW_MARGINS);
  return {margins.left, margins.top, ClientRect().right - margins.right,
          ClientRect().bottom - margins.bottom};
}

CRect CEditPage::PreviewRect() const {
  if (!Frame().HasPixels() || PreviewArea().IsEmpty()) return {};
  // The pixel taken off each side is where DrawPreview puts its border, which thus stays within
  // the preview area.
  return FitRect(PreviewArea(), Frame().Size()).Deflated(1, 1);
}

void CEditPage::MoveToPreviewOrigin(CWindow window) const {
  // Without a frame the whole area stands in, so the window still gets a sensible place.
  const CRect preview = PreviewRect().IsEmpty() ? PreviewArea() : PreviewRect();
  window.MoveTo(ToScreen({preview.left, preview.bottom}));
}

void CEditPage::OnPreviewReady(WPARAM, LPARAM) {
  // Measured before TakePicture, since the new picture may bring a frame of another size, and
  // PreviewRect follows the frame.
  const CRect before = PreviewRect();
  const std::optional<CPreviewPicture> picture = theRenderThread.TakePicture();
  if (!picture) return;
  // Copied even when empty, so that a zoom that has stopped moving is no longer drawn from its
  // last step.
  m_zoomStep = picture->zoomStep;
  // When the rectangle changes, the old border and the background around it are out of date as
  // well.
  if (PreviewRect() != before) Invalidate();  // The first frame, or one of another size.
  RedrawPreview();
}

void CEditPage::RedrawPreview() { RedrawWindowNow(PreviewRect()); }

void CEditPage::DrawPreview(CDC& dc) {
  const CRect preview = PreviewRect();
  if (preview.IsEmpty()) return dc.Fill(PreviewArea(), SILVER);

  // Deflating by -1 grows the rectangle by a pixel on each side. The silver shadow, one pixel
  // further right and down, goes first so that the black border covers the overlap.
  const CRect border = preview.Deflated(-1, -1);
  dc.Frame(border.Moved(1, 1), SILVER);
  dc.Frame(border, BLACK);
  if (!dc.IsVisible(preview)) return;

  // Zooms show only during playback, so that at rest the whole frame is there to edit. When there
  // is no zoom, or its view can't be made, the plain frame is drawn instead.
  if (!IsPlaying() || !DrawZoomStep(dc)) DrawImageFitted(dc, preview, Frame(), BLACK, true);
  if (IsIdle()) DrawOutlines(dc);
}

// A zoom that is moving, or else one that has arrived. False when there is neither.
bool CEditPage::DrawZoomStep(CDC& dc) {
  // The moving step comes first, because the active zoom would be drawn at its full extent at
  // once.
  if (m_zoomStep) return DrawZoomedView(dc, *m_zoomStep);
  const ObjectPtr zoom = theRenderThread.GetActiveZoom();
  return zoom && DrawZoomedView(dc, {zoom->rect, ZOOM_ALPHA_FULL});
}

bool CEditPage::DrawZoomedView(CDC& dc, const CZoomStep& step) {
  const CRect preview = PreviewRect();
  // The part of the frame that fills the preview at this step; the resizer brings it to the
  // preview's size.
  const CRect view = ZoomedViewRect(step.area, step.alpha, Frame().Size());
  if (!m_resizer.Resize(Frame(), m_zoomedView, {preview.Width(), preview.Height()}, view)) return false;
  DrawImage(dc, {preview.left, preview.top}, m_zoomedView);
  return true;
}

void CEditPage::DrawOutlines(CDC& dc) const {
  const CSavedState state(dc);
  const CSelection pen = dc.Select(m_outlinePen);
  dc.Clip(PreviewRect());
  // XOR with the white pen inverts the picture below, so the dots show on light and dark alike.
  // Drawing the same line twice would erase it, which is why DrawPreview paints the picture anew
  // each time before the outlines.
  SetROP2(dc, R2_XORPEN);
  SetBkMode(dc, TRANSPARENT);  // Or the gaps between the dots would be inverted too.

  const CPreviewGeometry geometry = Geometry();
  for (const ObjectPtr& object : theRenderThread.RefreshVisibleObjects()) {
    // The selected zoom is left out here because it is outlined below, and a second XOR pass would
    // remove the first. Objects of other types get an outline only when selected.
    if (object->type == EXOBJ_ZOOM && object != m_selected)
      DrawOutline(dc, geometry.HandlePoints(object->rect));
  }
  if (!m_selected) return;
  const CHandlePoints corners = geometry.HandlePoints(m_selected->rect);
  DrawOutline(dc, corners);
  for (CPoint corner : corners) DrawMark(dc, corner, IDI_HANDLE, HANDLE_MARK_CENTER);
}

DragHandle CEditPage::HitTestHandles(CPoint point) const {
  return m_selected ? Geometry().HitTestHandles(m_selected->rect, point, Scale(HANDLE_REACH)) : HANDLE_NONE;
}

CEditPage::ObjectPtr CEditPage::ObjectAtPoint(CPoint point) const {
  // The point is converted to frame coordinates, in which the objects are kept. Taking the
  // smallest match keeps an object of 10 by 10 reachable inside one of 100 by 100.
  return SmallestObjectAt(theRenderThread.RefreshVisibleObjects(), Geometry().ClientToFrame(point));
}

HCURSOR CEditPage::OnSetCursor(CPoint point) {
  // While an object is edited, its handles alone decide the cursor; the timeline and other objects
  // don't react.
  if (m_selected) return CursorOf(HitTestHandles(point));
  if (TimelineClickRect().Contains(point)) return SystemCursor(IDC_CROSS);
  if (!PreviewRect().Contains(point) || !(IsIdle() || IsPlaying())) return nullptr;
  return CursorResource(IsIdle() && ObjectAtPoint(point) ? IDCUR_HAND : IDCUR_PREVIEW);
}

void CEditPage::OnLButtonDown(CPoint point, UINT) {
  if (m_selected) {
    const DragHandle handle = HitTestHandles(point);
    // Capture keeps the moves and the button release coming when the mouse leaves the page.
    if (handle != HANDLE_NONE) SetCapture(*this);
    m_dragHandle = handle;
    m_lastMousePoint = point;
  } else if (TimelineClickRect().Contains(point) && Frame().HasPixels()) {
    SeekOnTimeline(point);
  } else if (PreviewRect().Contains(point)) {
    OnPreviewClicked(point);
  }
}

void CEditPage::OnPreviewClicked(CPoint point) {
  // Objects can be picked only at rest. During playback a click anywhere on the picture pauses,
  // and during a seek it does nothing.
  if (const ObjectPtr object = IsIdle() ? ObjectAtPoint(point) : nullptr) return SelectObject(object);
  if (IsIdle() || IsPlaying()) OnBnClickedPlayPause();
}

void CEditPage::OnMouseMove(CPoint point, UINT) {
  // A drag implies a selection, as EndEditing ends the drag before clearing m_selected. Windows
  // may also send moves with an unchanged point, which would cost a redraw.
  if (m_dragHandle == HANDLE_NONE || point == m_lastMousePoint) return;
  CRect& rect = m_selected->rect;
  // Moving needs the last point to get the distance, whereas a corner goes straight to the current
  // point, limited by the object's minimum side. Both write to the object itself, so the outline
  // follows at once.
  rect = m_dragHandle == HANDLE_INSIDE
             ? Geometry().Move(rect, m_lastMousePoint, point)
             : Geometry().DragCorner(rect, m_dragHandle, point, MinimumSideOf(*m_selected));
  m_lastMousePoint = point;
  RedrawPreview();
}

void CEditPage::EndDrag() {
  // Button release, loss of capture and EndEditing all lead here, and only the first call does the
  // work. The handle is cleared before ReleaseCapture, because that sends WM_CAPTURECHANGED and so
  // calls this again.
  if (std::exchange(m_dragHandle, HANDLE_NONE) == HANDLE_NONE) return;
  if (GetCapture() == *this) ReleaseCapture();
  // Left until the drag is over, so that the image is not made anew for each mouse move.
  m_selected->UpdateImage();
  RequestRender(false);
}
