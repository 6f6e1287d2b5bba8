// A self-playing file, opened and shown at every time at which anything happens, forwards and back.

#include <sys/mman.h>
#include <unistd.h>

#include "base/Format.h"
#include "player/Projector.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const int file = memfd_create("movie", 0);
  if (ftruncate(file, 0) != 0 || pwrite(file, data, size, 0) < 0) return 0;

  CSelfPlayMovie movie;
  if (!movie.Open(CFile(Format("/proc/self/fd/%d", file), "rb"))) return 0;
  CProjector projector(movie);
  for (const auto& frame : movie.Frames()) projector.ShowTime(frame.time + 1);
  for (const auto& zoom : movie.Zooms()) projector.ShowTime(zoom.time + 1);
  projector.ShowTime(0);
  if (projector.View().Intersection(projector.Picture().Bounds()) != projector.View()) __builtin_trap();
  return 0;
}
