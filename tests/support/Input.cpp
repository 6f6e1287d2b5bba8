#include "tests/support/Input.h"

#include <iterator>

namespace {

// The middle of the pixel, on the scale of 65536 to the screen.
DWORD Normalized(int pixel, int screenMetric) {
  return MulDiv(2 * pixel + 1, 32768, GetSystemMetrics(screenMetric));
}

// Every event carries its position, so that a late report of an earlier movement cannot displace a click.
void SendMouse(CPoint at, DWORD button) {
  mouse_event(MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE | button, Normalized(at.x, SM_CXSCREEN),
              Normalized(at.y, SM_CYSCREEN), 0, 0);
}

}  // namespace

void MoveMouse(CPoint to) {
  SetCursorPos(to.x, to.y);
  SendMouse(to, 0);
}

void PressMouse(CPoint at) {
  MoveMouse(at);
  SendMouse(at, MOUSEEVENTF_LEFTDOWN);
}

void ReleaseMouse(CPoint at) {
  MoveMouse(at);
  SendMouse(at, MOUSEEVENTF_LEFTUP);
}

void ClickMouse(CPoint at) { DragMouse(at, at); }

void DragMouse(CPoint from, CPoint to) {
  PressMouse(from);
  ReleaseMouse(to);
}

void PressKeys(std::initializer_list<BYTE> keys) {
  for (const BYTE key : keys) keybd_event(key, 0, 0, 0);
  for (auto key = std::rbegin(keys); key != std::rend(keys); ++key) keybd_event(*key, 0, KEYEVENTF_KEYUP, 0);
}
