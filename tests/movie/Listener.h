#pragma once

#include <windows.h>

#include <optional>

#include "tests/support/TestSupport.h"

// A window without a face, for a worker thread to post to.
class CListener {
 public:
  CListener() = default;
  ~CListener() { DestroyWindow(m_window); }
  CListener(const CListener&) = delete;
  CListener& operator=(const CListener&) = delete;

  operator HWND() const { return m_window; }

  std::optional<MSG> Take(UINT message) const {
    MSG taken;
    return PeekMessageA(&taken, m_window, message, message, PM_REMOVE) ? std::optional(taken) : std::nullopt;
  }
  // Nothing when none arrives in time.
  std::optional<MSG> Await(UINT message) const {
    std::optional<MSG> taken;
    WaitUntil([&] { return (taken = Take(message)).has_value(); });
    return taken;
  }

 private:
  const HWND m_window = CreateWindowA("STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
};
