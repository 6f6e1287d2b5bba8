#pragma once

#include <cstdint>
#include <string>

#include "recorder/export/ExeOptions.h"

enum ExportKind { EXPORT_KIND_EXE, EXPORT_KIND_AVI };

// A rough guess at the saved file's size in KB, from the recording's size and its length in centiseconds.
int EstimateOutputKilobytes(uint64_t recordedBytes, uint32_t duration, ExportQuality quality,
                            ExportKind kind);

// The path with the kind's extension in place of its own. An empty path stays empty.
std::string WithExtensionOf(ExportKind kind, const std::string& path);
