#include "framework/Wnd.h"

#include <windowsx.h>

#include "framework/Resources.h"
#include "framework/WaitCursor.h"

namespace {

constexpr char OBJECT_PROPERTY[] = "Rekalo.Wnd";

const char* WindowClass() {
  static const ATOM atom = [] {
    WNDCLASSA windowClass{};
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.hInstance = ProgramInstance();
    windowClass.hCursor = SystemCursor(IDC_ARROW);
    windowClass.lpszClassName = "RekaloWindow";
    return RegisterClassA(&windowClass);
  }();
  return MAKEINTATOM(atom);
}

// Group boxes and frames draw an outline and leave their inside to the parent.
bool IsSeeThrough(HWND control) {
  char className[16] = "";
  GetClassNameA(control, className, sizeof className);
  const LONG style = GetWindowLongA(control, GWL_STYLE);
  if (lstrcmpiA(className, "Button") == 0) return (style & BS_TYPEMASK) == BS_GROUPBOX;
  if (lstrcmpiA(className, "Static") != 0) return false;
  const LONG type = style & SS_TYPEMASK;
  return (type >= SS_BLACKFRAME && type <= SS_WHITEFRAME) ||
         (type >= SS_ETCHEDHORZ && type <= SS_ETCHEDFRAME);
}

// WS_CLIPCHILDREN would also cut out the inside of the see-through controls.
void ExcludeControls(CWindow parent, HDC dc) {
  const CPoint origin = parent.ToScreen({});
  for (CWindow child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (!child.IsVisible() || IsSeeThrough(child)) continue;
    const CRect rect = child.WindowRect().Moved(-origin.x, -origin.y);
    ExcludeClipRect(dc, rect.left, rect.top, rect.right, rect.bottom);
  }
}

CPoint PointOf(LPARAM lParam) { return {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}; }

}  // namespace

// The derived parts are gone by now, so the window's last messages must not reach the maps.
CWnd::~CWnd() {
  if (!m_handle) return;
  SetWindowLongPtrA(m_handle, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_defaultProc));
  RemovePropA(m_handle, OBJECT_PROPERTY);
  DestroyWindow(m_handle);
}

bool CWnd::Create(HWND parent, int id, DWORD style, const CRect& rect) {
  return CreateEx(0, WS_CHILD | style, rect, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)));
}

bool CWnd::CreateEx(DWORD exStyle, DWORD style, const CRect& rect, HWND parent, HMENU menuOrId) {
  const HWND handle = CreateWindowExA(exStyle, WindowClass(), "", style, rect.left, rect.top, rect.Width(),
                                      rect.Height(), parent, menuOrId, ProgramInstance(), nullptr);
  if (!handle) return false;
  Attach(handle);
  if (!OnCreate()) {
    Destroy();
    return false;
  }
  OnSize();
  return true;
}

void CWnd::Attach(HWND handle) {
  m_handle = handle;
  SetPropA(handle, OBJECT_PROPERTY, this);
  m_defaultProc = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(handle, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Dispatch)));
}

void CWnd::Destroy() {
  if (m_handle) DestroyWindow(m_handle);
}

CWnd* CWnd::FromHandle(HWND handle) {
  if (GetWindowThreadProcessId(handle, nullptr) != GetCurrentThreadId()) return nullptr;
  return static_cast<CWnd*>(GetPropA(handle, OBJECT_PROPERTY));
}

LRESULT CALLBACK CWnd::Dispatch(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
  CWnd& window = *static_cast<CWnd*>(GetPropA(handle, OBJECT_PROPERTY));
  if (const auto mapped = window.m_messages.find(message); mapped != window.m_messages.end()) {
    mapped->second(wParam, lParam);
    return 0;
  }
  const LRESULT result = window.WindowProc(message, wParam, lParam);
  if (message == WM_NCDESTROY) {
    RemovePropA(handle, OBJECT_PROPERTY);
    window.m_handle = nullptr;
  }
  return result;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      if (RunCommand(wParam, lParam)) return 0;
      break;
    case WM_NOTIFY:
      if (RunNotification(*reinterpret_cast<const NMHDR*>(lParam))) return 0;
      break;
    case WM_CLOSE:
      OnClose();
      return 0;
    case WM_DESTROY:
      OnDestroy();
      break;
    case WM_SIZE:
      if (wParam != SIZE_MINIMIZED) OnSize();
      break;
    case WM_ERASEBKGND:
      return TRUE;
    case WM_PAINT:
      Paint();
      return 0;
    case WM_PRINTCLIENT: {  // Themed controls ask for what lies behind their corners.
      CDC dc(reinterpret_cast<HDC>(wParam));
      const CSavedState state(dc);
      OnEraseBkgnd(dc);
      return 0;
    }
    case WM_CTLCOLORBTN:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORSTATIC: {
      CDC dc(reinterpret_cast<HDC>(wParam));
      if (const HBRUSH brush = OnCtlColor(dc, message)) return reinterpret_cast<LRESULT>(brush);
      break;
    }
    case WM_SETCURSOR:
      if (ChooseCursor(reinterpret_cast<HWND>(wParam), static_cast<short>(LOWORD(lParam)))) return TRUE;
      break;
    case WM_TIMER:
      OnTimer(wParam);
      return 0;
    case WM_SETFOCUS:
      OnSetFocus();
      if (!HasFocus()) return 0;
      break;
    case WM_KEYDOWN:
      OnKeyDown(static_cast<UINT>(wParam));
      break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      OnLButtonDown(PointOf(lParam), static_cast<UINT>(wParam));
      break;
    case WM_LBUTTONUP:
      OnLButtonUp(PointOf(lParam), static_cast<UINT>(wParam));
      break;
    case WM_MOUSEMOVE:
      OnMouseMove(PointOf(lParam), static_cast<UINT>(wParam));
      break;
  }
  return m_handle ? CallWindowProcA(m_defaultProc, m_handle, message, wParam, lParam) : 0;
}

bool CWnd::RunCommand(WPARAM wParam, LPARAM lParam) {
  const CWindow control = reinterpret_cast<HWND>(lParam);
  if (control && !control.IsEnabled()) return true;  // Enter and Escape stand for buttons too.
  const CCommand* const command = OnCmdMsg(LOWORD(wParam), control ? HIWORD(wParam) : BN_CLICKED);
  if (command && command->isEnabled()) command->run();
  return command != nullptr;
}

bool CWnd::RunNotification(const NMHDR& header) {
  const auto mapped = m_notifications.find({static_cast<int>(header.idFrom), header.code});
  if (mapped == m_notifications.end()) return false;
  mapped->second(header);
  return true;
}

bool CWnd::ChooseCursor(HWND under, int hitTest) {
  if (hitTest != HTCLIENT) return false;
  HCURSOR cursor = nullptr;
  if (CWaitCursor::IsShown()) {
    cursor = SystemCursor(IDC_WAIT);
  } else if (under == m_handle) {
    cursor = OnSetCursor(CursorPosition());
  }
  if (cursor) SetCursor(cursor);
  return cursor != nullptr;
}

void CWnd::OnEraseBkgnd(CDC& dc) { dc.Fill(ClientRect(), GetSysColor(COLOR_BTNFACE)); }

void CWnd::Paint() {
  PAINTSTRUCT paint;
  const HDC target = BeginPaint(m_handle, &paint);
  if (target && !IsRectEmpty(&paint.rcPaint)) {
    const CSavedState state(target);
    ExcludeControls(*this, target);
    CBufferedDC buffer(target, ToRect(paint.rcPaint));
    Draw(buffer);
  }
  EndPaint(m_handle, &paint);
}

void CWnd::Draw(CDC& dc) {
  const CSavedState state(dc);
  if (const HFONT font = Font()) SelectObject(dc, font);
  OnEraseBkgnd(dc);
  OnPaint(dc);
}
