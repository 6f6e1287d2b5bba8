#include "framework/WinThread.h"

#include <process.h>

#include <iterator>

namespace {

constexpr UINT WM_ANSWER_OWNER = WM_APP + 0x3FFF;

}  // namespace

CWinThread::CWinThread()
    : m_ending(CreateEventA(nullptr, TRUE, FALSE, nullptr)),
      m_answer(CreateEventA(nullptr, FALSE, FALSE, nullptr)) {}

CWinThread::~CWinThread() { EndThread(); }

bool CWinThread::CreateThread() {
  if (IsRunning()) return true;
  if (!m_ending || !m_answer) return false;
  EndThread();
  ResetEvent(m_ending.get());
  m_thread.reset(reinterpret_cast<HANDLE>(_beginthreadex(nullptr, 0, Run, this, 0, nullptr)));
  return m_thread && WaitForAnswer();
}

bool CWinThread::PostThreadMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
  const DWORD id = m_threadId;
  return id != 0 && ::PostThreadMessageA(id, message, wParam, lParam);
}

void CWinThread::WaitUntilHandled() {
  if (PostThreadMessage(WM_ANSWER_OWNER, 0, 0)) WaitForAnswer();
}

void CWinThread::EndThread() {
  if (!m_thread) return;
  SetEvent(m_ending.get());
  PostThreadMessage(WM_QUIT, 0, 0);
  WaitForSingleObject(m_thread.get(), INFINITE);
  m_thread.reset();
}

bool CWinThread::Rest(DWORD milliseconds) const {
  return WaitForSingleObject(m_ending.get(), milliseconds) == WAIT_TIMEOUT;
}

unsigned WINAPI CWinThread::Run(void* self) {
  auto& thread = *static_cast<CWinThread*>(self);
  MSG message;
  PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE);  // Gives the thread its message queue.
  thread.m_threadId = GetCurrentThreadId();
  SetEvent(thread.m_answer.get());

  if (thread.InitInstance()) thread.TakeMessages();
  thread.ExitInstance();
  thread.m_threadId = 0;
  return 0;
}

void CWinThread::TakeMessages() {
  MSG message;
  while (!IsEnding() && GetMessageA(&message, nullptr, 0, 0) > 0) {
    if (message.hwnd) {
      DispatchMessageA(&message);  // Device drivers may keep hidden windows on the thread.
    } else if (message.message == WM_ANSWER_OWNER) {
      SetEvent(m_answer.get());
    } else {
      OnThreadMessage(message.message, message.wParam, message.lParam);
    }
  }
}

bool CWinThread::WaitForAnswer() {
  const HANDLE outcomes[] = {m_answer.get(), m_thread.get()};
  return WaitForMultipleObjects(DWORD{std::size(outcomes)}, outcomes, FALSE, INFINITE) == WAIT_OBJECT_0;
}
