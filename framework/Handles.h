#pragma once

#include <windows.h>

#include <memory>
#include <type_traits>

template <auto Release>
struct CHandleReleaser {
  void operator()(auto handle) const { Release(handle); }
};

// Owns a handle whose "none" is null, and gives it to Release at the end of the scope.
template <typename Handle, auto Release>
using CScoped = std::unique_ptr<std::remove_pointer_t<Handle>, CHandleReleaser<Release>>;

inline void CloseKernelHandle(HANDLE handle) { CloseHandle(handle); }

// A thread, an event or a mutex.
using CKernelHandle = CScoped<HANDLE, CloseKernelHandle>;
