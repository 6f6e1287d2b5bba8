#include "framework/FormView.h"

namespace {

constexpr int LINE = 16;  // Layout units.
constexpr int LINES_PER_WHEEL_NOTCH = 3;

SCROLLINFO ScrollInfo(HWND window, int bar) {
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_ALL;
  GetScrollInfo(window, bar, &info);
  return info;
}

// The system hides a bar whose page covers its range, and keeps the position within the range.
void SetScrollExtent(HWND window, int bar, int total, int visible) {
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_RANGE | SIF_PAGE;
  if (total > visible && visible > 0) {
    info.nMax = total - 1;
    info.nPage = visible;
  }
  SetScrollInfo(window, bar, &info, TRUE);
}

}  // namespace

bool CFormView::Create(HWND parent, int id, DWORD style, const CRect& rect) {
  if (!CreateFromTemplate(parent)) return false;
  SetWindowLongPtrA(m_handle, GWLP_ID, id);
  SetWindowLongA(m_handle, GWL_STYLE, GetWindowLongA(m_handle, GWL_STYLE) | (style & ~WS_VISIBLE));
  m_scrollSize = m_formSize = {ClientRect().right, ClientRect().bottom};
  if (!OnCreate()) {
    Destroy();
    return false;
  }
  OnInitialUpdate();
  if (!rect.IsEmpty()) Move(rect);
  OnSize();
  Show(style & WS_VISIBLE);
  return true;
}

bool CFormView::PreTranslateMessage(MSG& message) {
  return message.message >= WM_KEYFIRST && message.message <= WM_KEYLAST &&
         IsDialogMessageA(m_handle, &message);
}

LRESULT CFormView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SIZE:
      UpdateScrollBars();
      Invalidate();
      break;
    case WM_HSCROLL:
    case WM_VSCROLL:
      if (lParam != 0) break;  // From a control.
      OnScroll(message == WM_HSCROLL ? SB_HORZ : SB_VERT, LOWORD(wParam));
      return 0;
    case WM_MOUSEWHEEL:
      if (m_scrollSize.cy <= ClientRect().bottom) break;
      ScrollBy(SB_VERT, -GET_WHEEL_DELTA_WPARAM(wParam) * LINES_PER_WHEEL_NOTCH * Scale(LINE) / WHEEL_DELTA);
      return 0;
  }
  return CTemplateWnd::WindowProc(message, wParam, lParam);
}

void CFormView::SetScrollSize(CSize size) {
  m_scrollSize = size;
  UpdateScrollBars();
}

void CFormView::UpdateScrollBars() {
  if (std::exchange(m_updatingBars, true)) return;  // A bar that comes or goes sends WM_SIZE.
  const LONG style = GetWindowLongA(m_handle, GWL_STYLE);
  const CSize bar{GetSystemMetrics(SM_CXVSCROLL), GetSystemMetrics(SM_CYHSCROLL)};
  const CSize whole{ClientRect().right + (style & WS_VSCROLL ? bar.cx : 0),
                    ClientRect().bottom + (style & WS_HSCROLL ? bar.cy : 0)};

  // Each bar takes room, which may call for the other.
  CSize room = whole;
  for (int pass = 0; pass < 2; ++pass) {
    if (m_scrollSize.cy > room.cy) room.cx = whole.cx - bar.cx;
    if (m_scrollSize.cx > room.cx) room.cy = whole.cy - bar.cy;
  }
  SetScrollExtent(m_handle, SB_HORZ, m_scrollSize.cx, room.cx);
  SetScrollExtent(m_handle, SB_VERT, m_scrollSize.cy, room.cy);
  FollowScrollBars();
  m_updatingBars = false;
}

void CFormView::OnScroll(int bar, int request) {
  const SCROLLINFO info = ScrollInfo(m_handle, bar);
  const int page = static_cast<int>(info.nPage);
  switch (request) {
    case SB_LINEUP:
      return ScrollBy(bar, -Scale(LINE));
    case SB_LINEDOWN:
      return ScrollBy(bar, Scale(LINE));
    case SB_PAGEUP:
      return ScrollBy(bar, -page);
    case SB_PAGEDOWN:
      return ScrollBy(bar, page);
    case SB_TOP:
      return ScrollBy(bar, -info.nMax);
    case SB_BOTTOM:
      return ScrollBy(bar, info.nMax);
    case SB_THUMBTRACK:
      return ScrollBy(bar, info.nTrackPos - info.nPos);
  }
}

void CFormView::ScrollBy(int bar, int distance) {
  SetScrollPos(m_handle, bar, GetScrollPos(m_handle, bar) + distance, TRUE);
  FollowScrollBars();
}

// The background stays where it is, so everything is drawn anew.
void CFormView::FollowScrollBars() {
  const CPoint position{GetScrollPos(m_handle, SB_HORZ), GetScrollPos(m_handle, SB_VERT)};
  const CPoint previous = std::exchange(m_scrollPosition, position);
  if (position == previous) return;
  for (CWindow child = GetWindow(m_handle, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    const CRect rect = child.WindowRect();
    child.MoveTo(ToClient({rect.left + previous.x - position.x, rect.top + previous.y - position.y}));
  }
  RedrawWindowNow();
}
