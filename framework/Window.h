#pragma once

#include <windows.h>

#include <string>

#include "framework/Dpi.h"
#include "framework/Win32Geometry.h"

// Any window or control, by its handle: it owns nothing and converts to the handle. Operations on a null
// window do nothing. Coordinates are pixels unless they are called layout units (framework/Dpi.h).
class CWindow {
 public:
  CWindow(HWND handle = nullptr) : m_handle(handle) {}

  operator HWND() const { return m_handle; }

  CWindow Parent() const { return GetParent(m_handle); }
  CWindow Item(int id) const { return m_handle ? GetDlgItem(m_handle, id) : nullptr; }

  LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
  void Post(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;

  std::string Text() const;
  void SetText(const std::string& text) const;
  HFONT Font() const { return reinterpret_cast<HFONT>(Send(WM_GETFONT)); }
  void SetFont(HFONT font) const { Send(WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE); }
  // For the caption and the task bar.
  void SetIcons(int iconId) const;

  // Also false while a parent is hidden.
  bool IsVisible() const { return IsWindowVisible(m_handle); }
  void Show(bool show = true) const { ShowWindow(m_handle, show ? SW_SHOW : SW_HIDE); }
  bool IsEnabled() const { return IsWindowEnabled(m_handle); }
  // A control that has the focus hands it to its parent, so that the keyboard stays alive.
  void Enable(bool enable = true) const;
  bool HasFocus() const { return m_handle && GetFocus() == m_handle; }

  // Buttons. The icon's side is in layout units.
  bool IsChecked() const { return Send(BM_GETCHECK) == BST_CHECKED; }
  void SetCheck(bool checked) const { Send(BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED); }
  void SetButtonIcon(int iconId, int side = 32) const;

  CRect ClientRect() const;
  // The client size in layout units, rounded down: a layout that fills it stays inside.
  CSize LayoutSize() const;
  // On the screen.
  CRect WindowRect() const;
  // Where a control lies in this window's client area.
  CRect ItemRect(int id) const;
  CPoint ToScreen(CPoint client) const;
  CPoint ToClient(CPoint screen) const;
  // The mouse, in client coordinates.
  CPoint CursorPosition() const;

  // Within the parent's client area, or on the screen for a top-level window.
  void Move(const CRect& rect) const;
  void MoveTo(CPoint topLeft) const;
  // Move, in layout units.
  void Place(int x, int y, int width, int height) const { Move(Scale(CRect::At(x, y, width, height))); }
  void ResizeClient(CSize size) const;
  // Over the owner when that can be seen, else on its screen; always inside the work area.
  void Center() const;
  // On the primary screen, wherever the owner is.
  void CenterOnScreen() const;
  // Of the screen that the window is on: the screen less the task bar.
  CRect WorkArea() const;
  void MakeTopMost() const;

  // Repaint when there is time.
  void Invalidate() const;
  void Invalidate(const CRect& area) const;
  // Repaint before returning.
  void RedrawWindowNow() const;
  void RedrawWindowNow(const CRect& area) const;

  void StartTimer(UINT_PTR id, UINT milliseconds) const;
  void StopTimer(UINT_PTR id) const { KillTimer(m_handle, id); }

 protected:
  HWND m_handle;

 private:
  void CenterOver(const CRect& around, const CRect& work) const;
  void Redraw(const RECT* area, UINT when) const;
};
