#include "recorder/edit/AutoSave.h"

#include "framework/Process.h"
#include "recorder/movie/QovPlayThread.h"

CAutoSave theAutoSave;

void CAutoSave::Init() { m_path = TempFolder() + "tembrioauto.svp"; }

bool CAutoSave::Exists() const { return !m_path.empty() && CFile(m_path, "rb").IsOpen(); }

void CAutoSave::Delete() const {
  if (!m_path.empty()) std::remove(m_path.c_str());
}

bool CAutoSave::Save() const { return thePlayThread.Player().IsLoading() || SaveOpenProject(m_path); }
