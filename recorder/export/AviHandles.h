#pragma once

#include <windows.h>

#include <vfw.h>

#include <memory>

// Keeps Video for Windows initialised for a scope. The system counts, so scopes may nest.
class CAviLibrary {
 public:
  CAviLibrary() { AVIFileInit(); }
  ~CAviLibrary() { AVIFileExit(); }
  CAviLibrary(const CAviLibrary&) = delete;
  CAviLibrary& operator=(const CAviLibrary&) = delete;
};

struct CAviReleaser {
  void operator()(PAVIFILE file) const { AVIFileRelease(file); }
  void operator()(PAVISTREAM stream) const { AVIStreamRelease(stream); }
};

using AviFileHandle = std::unique_ptr<IAVIFile, CAviReleaser>;
using AviStreamHandle = std::unique_ptr<IAVIStream, CAviReleaser>;
