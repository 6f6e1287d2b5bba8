/*
 * Uses a named mutex to tell the first copy of the program from a later one, which shows the first
 * one's window instead.
 */
#include "recorder/ui/SingleInstance.h"

bool CSingleInstance::Check(const char* mutexName, const char* windowTitle) {
  const HANDLE mutex = CreateMutexA(nullptr, FALSE, mutexName);
  // Read at once, before another call can replace the error code.
  const bool isFirst = GetLastError() != ERROR_ALREADY_EXISTS;
  m_mutex.reset(mutex);
  if (isFirst) return true;

  m_mutex.reset();
  if (const HWND window = FindWindowA(nullptr, windowTitle)) {
    ShowWindow(window, SW_SHOW);
    ShowWindow(window, SW_RESTORE);
    BringWindowToTop(window);
    SetForegroundWindow(window);
  }
  return false;
}
