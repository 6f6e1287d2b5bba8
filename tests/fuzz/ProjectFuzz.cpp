#include "recorder/edit/ProjectFile.h"
#include "tests/fuzz/MovieWorkout.h"

// The input is a project file. Whatever loads must save, and load again.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CProjectState project;
  CQovPlayer movie(project, {{}, [](ByteSpan) {}});
  const std::string path = ScratchFile("project", {data, size});
  const auto load = [&] {
    return ReadProject(path, ScratchPath("stream"), project, movie).status == PROJECT_LOADED;
  };
  if (!load()) return 0;
  WorkOut(movie, project);
  if (!WriteProject(path, project, movie) || !load()) std::abort();
  return 0;
}
