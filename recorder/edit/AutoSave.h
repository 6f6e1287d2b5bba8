#pragma once

#include <string>

#include "recorder/edit/OpenProject.h"

// The project file in the temp folder that outlives a crash. Before Init there is none. For the UI thread.
class CAutoSave {
 public:
  void Init();
  bool Exists() const;
  void Delete() const;
  // It does not wait for a recording that is still being parsed: there is nothing to save yet.
  bool Save() const;
  CProjectLoad Load() const { return LoadOpenProject(m_path); }

 private:
  std::string m_path;
};

extern CAutoSave theAutoSave;
