#pragma once

#include <windows.h>

#include <atomic>

#include "framework/Handles.h"

// A worker thread. It runs InitInstance, which either does all the work itself, polling with Rest, or returns
// true to go on taking posted messages.
//
// CreateThread, WaitUntilHandled and EndThread belong to the one thread that owns the object; the rest may be
// called from any thread. A derived class calls EndThread in its destructor, before its members go.
class CWinThread {
 public:
  CWinThread();
  virtual ~CWinThread();
  CWinThread(const CWinThread&) = delete;
  CWinThread& operator=(const CWinThread&) = delete;

  // Returns once messages can be posted. True at once for a running thread; one that has ended starts anew.
  bool CreateThread();
  bool IsRunning() const { return m_threadId != 0; }

  // False when the thread does not run: the message is lost.
  bool PostThreadMessage(UINT message, WPARAM wParam, LPARAM lParam) const;

  // Waits until the thread has handled every message posted so far, or has ended.
  void WaitUntilHandled();

  // Tells the thread to end and waits until it has.
  void EndThread();

 protected:
  // These three run on the thread. ExitInstance runs last, whatever InitInstance returned.
  virtual bool InitInstance() = 0;
  virtual void OnThreadMessage(UINT /*message*/, WPARAM /*wParam*/, LPARAM /*lParam*/) {}
  virtual void ExitInstance() {}

  // Sleeps. False, and at once, when the thread is told to end.
  bool Rest(DWORD milliseconds) const;
  bool IsEnding() const { return !Rest(0); }

 private:
  static unsigned WINAPI Run(void* self);
  void TakeMessages();
  bool WaitForAnswer();

  const CKernelHandle m_ending;  // Event: stays set from EndThread to the next CreateThread.
  const CKernelHandle m_answer;  // Event: the thread has done what its owner waits for.
  CKernelHandle m_thread;
  std::atomic<DWORD> m_threadId = 0;
};
