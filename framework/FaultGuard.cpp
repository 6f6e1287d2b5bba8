#include "framework/FaultGuard.h"

// Calls function(context) in a frame that takes every structured exception, and returns false after one. The
// compiler has no __try, so each processor has this in a file of its own.
extern "C" bool CallInFaultFrame(bool (*function)(const void*), const void* context);

namespace {

// C++ exceptions are caught inside the frame, so that they unwind in the usual way.
bool RunCatching(const void* work) {
  try {
    (*static_cast<const std::function<void()>*>(work))();
    return true;
  } catch (...) {
    return false;
  }
}

}  // namespace

bool RunGuarded(const std::function<void()>& work) { return CallInFaultFrame(RunCatching, &work); }
