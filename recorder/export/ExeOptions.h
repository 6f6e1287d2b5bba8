#pragma once

#include <cstdint>
#include <optional>
#include <string>

// In the order of the Save page's list.
enum ExportQuality { QUALITY_BEST, QUALITY_GOOD, QUALITY_NORMAL, QUALITY_BASIC, QUALITY_GRAYSCALE };

struct CExeOptions {
  std::string title{};        // Cut after 31 characters.
  std::string description{};  // Cut after 199.
  bool maximizedPlayer = false;
  ExportQuality quality = QUALITY_GOOD;
  uint64_t recordedBytes = 0;  // The size of the working stream. A busy recording gets coarser photo blocks.
  std::optional<int> colorMode{};  // Any of the codec's, in place of the quality's own.
  // Off, every block of every frame is decoded and looked at afresh. The bytes are the same either way.
  bool skipsUnchanged = true;
};
