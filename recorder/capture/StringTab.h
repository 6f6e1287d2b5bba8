#pragma once

#include <string_view>

// The texts that the user sees, by short keys. The table is complete at compile time, so any thread may use
// it at any moment.
class CStringTab {
 public:
  // Keys match in any letter case; an unknown one gives "". The text lives as long as the process.
  const char* GetString(std::string_view key) const;
};

inline constexpr CStringTab theStringTab;

// The caption of the message boxes that do not carry the text of "tittle".
inline constexpr char APPLICATION_TITLE[] = "Pellow";
