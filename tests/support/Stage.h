#pragma once

#include <atomic>
#include <thread>

#include "framework/Window.h"

// A window to film, with a thread of its own. Its upper half has one colour; its lower half is noise that
// changes several times a second, so that a recording of it has frames and soon fills a block of the stream.
class CStage {
 public:
  explicit CStage(const CRect& onScreen, COLORREF color = RGB(0, 0, 255));
  ~CStage();

  CWindow Window() const { return m_window.load(); }
  // Returns when the window shows it.
  void SetColor(COLORREF color);

 private:
  std::atomic<HWND> m_window = nullptr;
  std::thread m_thread;
};
