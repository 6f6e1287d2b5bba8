#include "tests/fuzz/MovieWorkout.h"

// The input is a working file.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CProjectState project;
  CQovPlayer movie(project, {{}, [](ByteSpan) {}});
  if (movie.SetFile(ScratchFile("stream", {data, size})) && movie.Load()) WorkOut(movie, project);
  return 0;
}
