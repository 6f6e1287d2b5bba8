#pragma once

#include "framework/CmdTarget.h"
#include "framework/DC.h"
#include "framework/Window.h"

// A window whose messages this object handles. The window is destroyed with the object at the latest.
//
// The common messages are virtual functions, and the default processing follows by itself. Commands
// (CCmdTarget), control notifications and the program's own messages go through maps.
//
// Painting is buffered: OnEraseBkgnd and then OnPaint draw off screen, with the window's font selected. What
// they draw shows through group boxes and static frames, and never covers another control.
class CWnd : public CWindow, public CCmdTarget {
 public:
  ~CWnd() override;

  // Creates the window as a child. `style` adds to WS_CHILD: WS_VISIBLE, WS_BORDER, WS_TABSTOP ...
  virtual bool Create(HWND parent, int id, DWORD style, const CRect& rect = {});
  void Destroy();

  // Null for a window that is not one of ours.
  static CWnd* FromHandle(HWND handle);

  // Offered each queued message for this window or a descendant, innermost window first. True consumes it.
  virtual bool PreTranslateMessage(MSG&) { return false; }

 protected:
  // The window exists, and so do the controls of its template. False makes the creation fail.
  virtual bool OnCreate() { return true; }
  virtual void OnDestroy() {}
  virtual void OnClose() { Destroy(); }
  // The client size has changed. Never before OnCreate, and not for minimising.
  virtual void OnSize() {}
  virtual void OnEraseBkgnd(CDC& dc);
  virtual void OnPaint(CDC&) {}
  // Sets up `dc` for a control and returns the brush behind it; null for the system's colours. `kind` is
  // WM_CTLCOLOREDIT, WM_CTLCOLORSTATIC and so on.
  virtual HBRUSH OnCtlColor(CDC&, UINT /*kind*/) { return nullptr; }
  virtual void OnTimer(UINT_PTR /*id*/) {}
  virtual void OnSetFocus() {}
  virtual void OnKeyDown(UINT /*virtualKey*/) {}
  // `keys` holds MK_SHIFT and its kin. A double click is two presses.
  virtual void OnLButtonDown(CPoint, UINT /*keys*/) {}
  virtual void OnLButtonUp(CPoint, UINT /*keys*/) {}
  virtual void OnMouseMove(CPoint, UINT /*keys*/) {}
  // The cursor for a point of the client area; null for the arrow.
  virtual HCURSOR OnSetCursor(CPoint) { return nullptr; }

  // The handler takes (WPARAM, LPARAM) and replaces all other processing; the message's result is 0.
  void MapMessage(UINT message, auto handler) { m_messages[message] = Bind(handler); }
  // WM_NOTIFY from a control. The handler takes (const NMHDR&); the message's result is 0.
  void MapNotify(int id, UINT code, auto handler) { m_notifications[{id, code}] = Bind(handler); }

  // Overridden for a message whose result matters.
  virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);

  bool CreateEx(DWORD exStyle, DWORD style, const CRect& rect, HWND parent, HMENU menuOrId);
  // Takes over the messages of a window that exists already.
  void Attach(HWND handle);

 private:
  static LRESULT CALLBACK Dispatch(HWND handle, UINT message, WPARAM wParam, LPARAM lParam);
  bool RunCommand(WPARAM wParam, LPARAM lParam);
  bool RunNotification(const NMHDR& header);
  bool ChooseCursor(HWND under, int hitTest);
  void Paint();
  void Draw(CDC& dc);

  WNDPROC m_defaultProc = nullptr;
  std::map<UINT, std::function<void(WPARAM, LPARAM)>> m_messages;
  std::map<std::pair<int, UINT>, std::function<void(const NMHDR&)>> m_notifications;
};
