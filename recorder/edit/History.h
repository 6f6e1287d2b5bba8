#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "recorder/movie/QovPlayer.h"

// Undo and redo. Each step is a snapshot of all objects and entries, without block maps and thumbnails, which
// the movie gives back to its frames: the object list (ObjectStore.h), u32 entry count, then the entries in
// their short form. For the UI thread.
class CHistory {
 public:
  CHistory(CProjectState& project, CQovPlayer& movie) : m_project(project), m_movie(movie) {}

  // Stores the present state as the next step, in place of any that were undone. False when memory runs out.
  bool Record(std::string_view name);
  void Clear();

  bool CanUndo() const { return m_index > 1; }
  bool CanRedo() const { return m_index < m_entries.size(); }
  // Every object is replaced by a new one. False when there is no such step, or no memory to restore it.
  bool Undo() { return CanUndo() && Restore(m_index - 2); }
  bool Redo() { return CanRedo() && Restore(m_index); }
  // How many objects the last undo or redo had to leave out.
  int RefusedObjects() const { return m_refusedObjects; }

 private:
  struct CHistoryEntry {
    std::string name;
    Bytes data;
  };

  Bytes BuildSnapshot() const;
  bool Restore(size_t step);

  CProjectState& m_project;
  CQovPlayer& m_movie;
  std::vector<CHistoryEntry> m_entries;
  size_t m_index = 0;  // The present state is the step before this one.
  int m_refusedObjects = 0;
};
