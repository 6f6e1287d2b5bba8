#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "framework/Window.h"
#include "recorder/edit/ProjectState.h"

// The Edit page's list view of a project's objects. Rows know their objects by their places in the project,
// so a row that is out of date never leads to a destroyed object.
class CObjectList : public CWindow {
 public:
  explicit CObjectList(const CProjectState& project) : m_project(project) {}

  bool Create(HWND parent, int id, HFONT font);

  // Lists all objects, or those whose span holds `time`, its end included; the last one comes first.
  void Fill(std::optional<uint32_t> time);

  // The object of the selected row; null for none.
  std::shared_ptr<CExObject> Selection() const;
  // Null, or an object that is not listed, clears the selection.
  void Select(const CExObject* object);

  // True while the list's notifications come from Fill or Select, and not from the user.
  bool IsFilling() const { return m_filling; }

 private:
  struct CRow {
    bool operator==(const CRow&) const = default;

    size_t place = 0;
    int icon = 0;
    std::array<std::string, 3> texts;
  };

  static CRow RowOf(const CExObject& object, size_t place);
  void AddColumns() const;
  void InsertRow(int index, CRow row) const;
  std::shared_ptr<CExObject> ObjectIn(size_t row) const;

  const CProjectState& m_project;
  std::vector<CRow> m_rows;
  bool m_filling = false;
};
