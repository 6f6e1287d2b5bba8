#include "recorder/ui/FullDlg.h"

#include "framework/WinApp.h"
#include "imaging/ImageDrawing.h"
#include "recorder/capture/Global.h"
#include "recorder/ui/Resource.h"

namespace {

CWindow Desktop() { return GetDesktopWindow(); }

CWindow DeepestChildAt(CWindow window, CPoint point) {
  for (;;) {
    const CWindow child = ChildWindowFromPointEx(window, ToPOINT(window.ToClient(point)), CWP_SKIPINVISIBLE);
    if (!child || child == window) return window;
    window = child;
  }
}

}  // namespace

CFullDlg::CFullDlg() : CDialog(IDD_BLANK_POPUP) {}

void CFullDlg::OnInitDialog() {
  SnapshotDesktop();
  Move(Desktop().ClientRect());
  RedrawWindowNow();
}

void CFullDlg::SnapshotDesktop() { CaptureDesktop(m_picker.snapshot, SRCCOPY); }

void CFullDlg::Compose(CDC& dc, const CRect& hover) {
  const CQxImage& picture = m_picker.Compose(hover, theGlobal.skins.capTip, Desktop().CursorPosition().x);
  DrawImage(dc, ClientRect(), picture, picture.Bounds(), COLORONCOLOR);
}

void CFullDlg::OnMouseMove(CPoint, UINT keys) {
  m_picker.shiftHeld = keys & MK_SHIFT;
  HighlightWindowAt(Desktop().CursorPosition());
}

void CFullDlg::OnLButtonDown(CPoint, UINT keys) {
  m_picker.shiftHeld = keys & MK_SHIFT;
  if (m_hovered) m_picker.Pick(m_hovered.WindowRect());
  m_tinted = {};
  RedrawWindowNow();
}

// The first of the windows behind the picker; its edges do not count.
CWindow CFullDlg::FindWindowAt(CPoint point) const {
  for (CWindow window = GetWindow(*this, GW_HWNDNEXT); window && window != m_handle;
       window = GetWindow(window, GW_HWNDNEXT)) {
    if (window == CWinApp::MainWindow() || !window.IsVisible()) continue;
    const CRect rect = window.WindowRect();
    if (rect.Contains(point) && point.x != rect.left && point.y != rect.top) return window;
  }
  return nullptr;
}

void CFullDlg::HighlightWindowAt(CPoint point) {
  const CWindow topLevel = FindWindowAt(point);
  const CWindow window = topLevel ? DeepestChildAt(topLevel, point) : Desktop();
  if (window == m_lastHighlighted || window == m_hovered) return;
  m_lastHighlighted = m_hovered = window;
  if (const CRect rect = window.WindowRect(); m_picker.IsSelectable(rect)) {
    m_tinted = rect;
    RedrawWindowNow();
  }
}
