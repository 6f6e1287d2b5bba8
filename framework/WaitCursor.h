#pragma once

#include "framework/Resources.h"

// Shows the wait cursor until the end of the scope, also while messages are pumped.
class CWaitCursor {
 public:
  CWaitCursor() : m_previous(SetCursor(SystemCursor(IDC_WAIT))) { ++m_depth; }
  ~CWaitCursor() {
    --m_depth;
    SetCursor(m_previous);
  }
  CWaitCursor(const CWaitCursor&) = delete;
  CWaitCursor& operator=(const CWaitCursor&) = delete;

  static bool IsShown() { return m_depth > 0; }

 private:
  static inline int m_depth = 0;
  HCURSOR m_previous;
};
