#pragma once

#include <functional>

class CQovPlayer;
struct CProjectState;

// What both writers work on. They only read it, and need no window.
struct CExportSource {
  const CQovPlayer& movie;
  const CProjectState& project;  // Sound format, capture rectangle and objects.
};

// Called on the writer's thread after every entry or frame, with 0 to 100. It may pump messages, but nothing
// may change or destroy the movie or the project until the writer has returned.
using ExportProgress = std::function<void(int percent)>;
