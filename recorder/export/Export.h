#pragma once

#include <functional>
#include <optional>

#include "base/Bytes.h"

class CQovPlayer;
struct CProjectState;

// What both writers work on. They only read it, and need no window.
struct CExportSource {
  // The payload of an entry. When it cannot be read, the movie counts as damaged.
  std::optional<Bytes> Payload(size_t index) const;
  // For data of the movie that cannot be used, such as a frame that does not decode.
  void MarkDamaged() const;

  const CQovPlayer& movie;
  const CProjectState& project;  // Sound format, capture rectangle and objects.
  // Set when a write fails because of the movie's own data rather than the disk.
  bool* isDamaged = nullptr;
};

// Called on the writer's thread after every entry or frame, with 0 to 100. It may pump messages, but nothing
// may change or destroy the movie or the project until the writer has returned.
using ExportProgress = std::function<void(int percent)>;
