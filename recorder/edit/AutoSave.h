#pragma once

#include <optional>
#include <string>

#include "recorder/capture/RecordStream.h"
#include "recorder/edit/OpenProject.h"

// What became of an auto-save.
enum AutoSaveOutcome {
  AUTOSAVE_SAVED,
  // Another program holds the file, as a virus scanner or a backup may. It stays as it was, and the same
  // auto-save may succeed as soon as the other program lets go.
  AUTOSAVE_HELD,
  AUTOSAVE_FAILED,  // As any save may fail: for want of room, or of the right to write.
};

// The project file in the temp folder that outlives a crash. Before Init there is none. For the UI thread.
//
// A recording is not in it until it has been parsed, and may never be when the disk is full. So from its
// start until an auto-save holds it, a mark beside the working file says that the working file is worth
// recovering.
class CAutoSave {
 public:
  void Init();
  // Also while another program holds the file open, and wherever the system cannot tell, so that a file that
  // is out of reach for a moment is neither replaced nor deleted. A folder of that name is none.
  bool Exists() const;
  void Delete() const;
  const std::string& Path() const { return m_path; }
  // It does not wait for a recording that is still being parsed: there is nothing to save yet. Once the
  // recording is saved, its mark goes. A file that is held is not written at all.
  AutoSaveOutcome Save() const;
  CProjectLoad Load() const { return LoadOpenProject(m_path); }
  // Gives the file a name of its own in the same folder, so that later auto-saves leave it alone; that name.
  std::optional<std::string> KeepAside() const;

  // A recording has begun in the working file.
  void MarkRecording() const;
  // It is held elsewhere now, or it is not wanted.
  void UnmarkRecording() const;
  // What the working file holds of a marked recording that can be shown: one with a size and a key frame.
  // Nothing when there is none; the files stay as they are either way.
  std::optional<CStreamSummary> MarkedRecording() const;

 private:
  std::string m_path;
  std::string m_markPath;
};

extern CAutoSave theAutoSave;
