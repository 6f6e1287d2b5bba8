#include "framework/Window.h"

#include "framework/Resources.h"

namespace {

constexpr UINT GEOMETRY_ONLY = SWP_NOZORDER | SWP_NOACTIVATE;

CRect WorkAreaAround(HWND window) {
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoA(MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY), &monitor);
  return ToRect(monitor.rcWork);
}

}  // namespace

LRESULT CWindow::Send(UINT message, WPARAM wParam, LPARAM lParam) const {
  return m_handle ? SendMessageA(m_handle, message, wParam, lParam) : 0;
}

void CWindow::Post(UINT message, WPARAM wParam, LPARAM lParam) const {
  if (m_handle) PostMessageA(m_handle, message, wParam, lParam);
}

std::string CWindow::Text() const {
  std::string text(Send(WM_GETTEXTLENGTH), '\0');
  text.resize(Send(WM_GETTEXT, text.size() + 1, reinterpret_cast<LPARAM>(text.data())));
  return text;
}

// Setting the same text again would flicker, and move the caret of an edit control.
void CWindow::SetText(const std::string& text) const {
  if (text != Text()) Send(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

void CWindow::Enable(bool enable) const {
  const bool losesFocus = !enable && HasFocus();
  EnableWindow(m_handle, enable);
  if (losesFocus) SetFocus(Parent());
}

void CWindow::SetIcons(int iconId) const {
  const auto setIcon = [&](WPARAM which, int side) {
    Send(WM_SETICON, which, reinterpret_cast<LPARAM>(IconResource(iconId, {side, side})));
  };
  setIcon(ICON_BIG, GetSystemMetrics(SM_CXICON));
  setIcon(ICON_SMALL, GetSystemMetrics(SM_CXSMICON));
}

void CWindow::SetButtonIcon(int iconId, int side) const {
  Send(BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(IconResource(iconId, Scale(CSize{side, side}))));
}

CRect CWindow::ClientRect() const {
  RECT rect{};
  GetClientRect(m_handle, &rect);
  return ToRect(rect);
}

CSize CWindow::LayoutSize() const {
  const CRect client = ClientRect();
  return {UnscaleDown(client.right), UnscaleDown(client.bottom)};
}

CRect CWindow::WindowRect() const {
  RECT rect{};
  GetWindowRect(m_handle, &rect);
  return ToRect(rect);
}

CRect CWindow::ItemRect(int id) const {
  const CWindow item = Item(id);
  const CPoint origin = ToScreen({});
  return item ? item.WindowRect().Moved(-origin.x, -origin.y) : CRect{};
}

CPoint CWindow::ToScreen(CPoint client) const {
  POINT point = ToPOINT(client);
  ClientToScreen(m_handle, &point);
  return ToPoint(point);
}

CPoint CWindow::ToClient(CPoint screen) const {
  POINT point = ToPOINT(screen);
  ScreenToClient(m_handle, &point);
  return ToPoint(point);
}

CPoint CWindow::CursorPosition() const {
  POINT point{};
  GetCursorPos(&point);
  return ToClient(ToPoint(point));
}

// Controls pass over each other while a layout moves them one by one, so their old pixels are not reused.
void CWindow::Move(const CRect& rect) const {
  SetWindowPos(m_handle, nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
               GEOMETRY_ONLY | SWP_NOCOPYBITS);
}

void CWindow::MoveTo(CPoint topLeft) const {
  SetWindowPos(m_handle, nullptr, topLeft.x, topLeft.y, 0, 0, GEOMETRY_ONLY | SWP_NOSIZE | SWP_NOCOPYBITS);
}

void CWindow::ResizeClient(CSize size) const {
  const CRect outer = WindowRect();
  const CRect inner = ClientRect();
  SetWindowPos(m_handle, nullptr, 0, 0, size.cx + outer.Width() - inner.Width(),
               size.cy + outer.Height() - inner.Height(), GEOMETRY_ONLY | SWP_NOMOVE);
}

void CWindow::Center() const {
  const CWindow owner = GetWindow(m_handle, GW_OWNER);
  const bool overOwner = owner.IsVisible() && !IsIconic(owner);
  const CRect work = WorkAreaAround(owner ? owner : *this);
  CenterOver(overOwner ? owner.WindowRect() : work, work);
}

void CWindow::CenterOnScreen() const {
  const CRect work = WorkAreaAround(GetDesktopWindow());
  CenterOver(work, work);
}

CRect CWindow::WorkArea() const { return WorkAreaAround(m_handle); }

void CWindow::CenterOver(const CRect& around, const CRect& work) const {
  const CRect own = WindowRect();
  const int x = around.left + (around.Width() - own.Width()) / 2;
  const int y = around.top + (around.Height() - own.Height()) / 2;
  MoveTo({std::max(work.left, std::min(x, work.right - own.Width())),
          std::max(work.top, std::min(y, work.bottom - own.Height()))});
}

void CWindow::MakeTopMost() const {
  SetWindowPos(m_handle, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void CWindow::Invalidate() const { Redraw(nullptr, 0); }

void CWindow::Invalidate(const CRect& area) const {
  const RECT rect = ToRECT(area);
  Redraw(&rect, 0);
}

void CWindow::RedrawWindowNow() const { Redraw(nullptr, RDW_UPDATENOW); }

void CWindow::RedrawWindowNow(const CRect& area) const {
  const RECT rect = ToRECT(area);
  Redraw(&rect, RDW_UPDATENOW);
}

void CWindow::Redraw(const RECT* area, UINT when) const {
  if (m_handle) RedrawWindow(m_handle, area, nullptr, RDW_INVALIDATE | RDW_ERASE | when);
}

void CWindow::StartTimer(UINT_PTR id, UINT milliseconds) const {
  if (m_handle) SetTimer(m_handle, id, milliseconds, nullptr);
}
