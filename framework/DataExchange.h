#pragma once

#include <cstdint>
#include <string>

#include "framework/Window.h"

// One pass over the controls of a dialog or form, which either fills them from variables or reads them back.
// The first value that cannot be accepted is reported to the user and gets the focus; its variable and all
// later ones stay as they were.
class CDataExchange {
 public:
  CDataExchange(CWindow form, bool reading) : m_form(form), m_reading(reading) {}

  bool Ok() const { return m_ok; }

  void Text(int id, std::string& value);
  void Text(int id, std::string& value, size_t maxLength);
  void Number(int id, uint32_t& value, uint32_t least, uint32_t most);
  void Check(int id, bool& value);
  // The selection of a drop-down list; -1 for none.
  void Index(int id, int& value);

 private:
  void Refuse(int id, const std::string& message);

  CWindow m_form;
  bool m_reading;
  bool m_ok = true;
};
