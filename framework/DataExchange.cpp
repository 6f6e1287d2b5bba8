#include "framework/DataExchange.h"

#include <charconv>
#include <optional>

#include "base/Format.h"
#include "framework/CommonDialogs.h"

namespace {

// Digits, with nothing but blanks around them. A number too large for the result gives the largest.
std::optional<uint64_t> ParseUnsigned(const std::string& text) {
  constexpr char BLANKS[] = " \t";
  const size_t first = text.find_first_not_of(BLANKS);
  if (first == std::string::npos) return std::nullopt;
  const char* const end = text.data() + text.find_last_not_of(BLANKS) + 1;
  uint64_t number = UINT64_MAX;
  if (std::from_chars(text.data() + first, end, number).ptr != end) return std::nullopt;
  return number;
}

}  // namespace

void CDataExchange::Text(int id, std::string& value) {
  if (!m_reading) {
    m_form.Item(id).SetText(value);
  } else if (m_ok) {
    value = m_form.Item(id).Text();
  }
}

void CDataExchange::Text(int id, std::string& value, size_t maxLength) {
  if (!m_reading) {
    m_form.Item(id).Send(EM_LIMITTEXT, maxLength);
  } else if (m_ok && m_form.Item(id).Text().size() > maxLength) {
    Refuse(id, Format("Enter no more than %u characters.", static_cast<unsigned>(maxLength)));
  }
  Text(id, value);
}

void CDataExchange::Number(int id, uint32_t& value, uint32_t least, uint32_t most) {
  if (!m_reading) return m_form.Item(id).SetText(Format("%u", value));
  if (!m_ok) return;
  const std::optional<uint64_t> number = ParseUnsigned(m_form.Item(id).Text());
  if (!number) return Refuse(id, "Enter a positive integer.");
  if (*number < least || *number > most) {
    return Refuse(id, Format("Enter an integer between %u and %u.", least, most));
  }
  value = static_cast<uint32_t>(*number);
}

void CDataExchange::Check(int id, bool& value) {
  if (!m_reading) {
    m_form.Item(id).SetCheck(value);
  } else if (m_ok) {
    value = m_form.Item(id).IsChecked();
  }
}

void CDataExchange::Index(int id, int& value) {
  if (!m_reading) {
    m_form.Item(id).Send(CB_SETCURSEL, value);
  } else if (m_ok) {
    value = static_cast<int>(m_form.Item(id).Send(CB_GETCURSEL));
  }
}

void CDataExchange::Refuse(int id, const std::string& message) {
  m_ok = false;
  ShowMessage(message);
  SetFocus(m_form.Item(id));
  m_form.Item(id).Send(EM_SETSEL, 0, -1);
}
