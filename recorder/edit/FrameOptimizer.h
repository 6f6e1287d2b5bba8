#pragma once

#include <span>
#include <vector>

#include "base/Bytes.h"
#include "base/Geometry.h"
#include "recorder/movie/RecordEntry.h"

// Choosing the frames that the exporters may leave out.

// The places of the key and delta frames among the entries: of all, or only of the kept ones.
std::vector<size_t> ListFrames(std::span<const CRecordEntry> entries, bool all);

// Keeps a dropped frame and drops a kept one.
void ToggleFrame(CRecordEntry& frame);

// Drops those kept delta frames among `frames` in which few blocks changed, but never two in a row. The
// bottom of a recording of the whole desktop, where the task bar is, does not count.
void DropNearDuplicates(std::span<CRecordEntry> entries, std::span<const size_t> frames, CSize desktop);

void KeepDroppedFrames(std::span<CRecordEntry> entries);

struct CLine {
  CPoint from;
  CPoint to;

  bool operator==(const CLine&) const = default;
};

// The edges around the changed blocks of a frame that is shown in the rectangle `shown`. Nothing for a map
// that is too short for the frame.
std::vector<CLine> OutlineChangedBlocks(ByteSpan blockMap, CSize frame, const CRect& shown);
