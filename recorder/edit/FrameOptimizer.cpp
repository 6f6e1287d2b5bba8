/*
 * Marks the frames of a recording that can be left out, and outlines what changed in a frame.
 * Frames are passed around as places in the entry list, so a result of ListFrames holds only until
 * entries are inserted or erased. Dropping a frame changes just its state, which is why
 * KeepDroppedFrames can take it back. DropNearDuplicates and OutlineChangedBlocks both read the
 * block map, one byte per block, row by row.
 */
#include "recorder/edit/FrameOptimizer.h"

#include <algorithm>

#include "scv2/FrameFormat.h"

namespace {

constexpr int BLOCKS_WORTH_A_FRAME = 32;
constexpr size_t TASK_BAR_BLOCK_ROWS = 2;

bool IsChanged(uint8_t block) { return block != BLOCK_UNCHANGED; }

bool IsNearDuplicate(ByteSpan blockMap, size_t ignoredAtEnd) {
  // The min keeps the subtraction from wrapping when the map is shorter than the part to ignore.
  // Nothing is counted then, and the frame passes as a near duplicate.
  const ByteSpan counted = blockMap.first(blockMap.size() - std::min(ignoredAtEnd, blockMap.size()));
  return std::count_if(counted.begin(), counted.end(), IsChanged) < BLOCKS_WORTH_A_FRAME;
}

int BlocksIn(int pixels) { return (pixels + SCV2_BLOCK_SIZE - 1) / SCV2_BLOCK_SIZE; }

// Where a block begins when `pixels` are shown `shown` long. The last block may be cut short.
int ShownAt(int block, int pixels, int shown) {
  // `pixels` is not zero here: a side of zero has no blocks, and corners are only asked for around
  // changed blocks.
  return static_cast<int>(int64_t{shown} * std::min(block * SCV2_BLOCK_SIZE, pixels) / pixels);
}

}  // namespace

std::vector<size_t> ListFrames(std::span<const CRecordEntry> entries, bool all) {
  std::vector<size_t> frames;
  for (size_t i = 0; i < entries.size(); ++i) {
    if (entries[i].IsFrame() && (all || entries[i].state == ENTRY_KEEP)) frames.push_back(i);
  }
  return frames;
}

void ToggleFrame(CRecordEntry& frame) {
  // Entries in any other state, such as removed ones, stay as they are.
  if (frame.state == ENTRY_KEEP) {
    frame.state = ENTRY_DROPPED;
  } else if (frame.state == ENTRY_DROPPED) {
    frame.state = ENTRY_KEEP;
  }
}

void DropNearDuplicates(std::span<CRecordEntry> entries, std::span<const size_t> frames, CSize desktop) {
  if (frames.empty()) return;
  const size_t columns = desktop.cx / SCV2_BLOCK_SIZE;
  const size_t rows = desktop.cy / SCV2_BLOCK_SIZE;
  const bool isWholeDesktop = entries[frames.front()].blockMap.size() > columns * rows;
  const size_t ignoredAtEnd = isWholeDesktop ? TASK_BAR_BLOCK_ROWS * columns : 0;

  bool droppedPrevious = false;
  for (size_t index : frames) {
    CRecordEntry& frame = entries[index];
    if (frame.state != ENTRY_KEEP || frame.Kind() != RECORD_DELTA_FRAME) continue;
    // Of three near duplicates in a run, the first and third go and the second stays. Entries
    // skipped above leave the flag as it was.
    droppedPrevious = !droppedPrevious && IsNearDuplicate(frame.blockMap, ignoredAtEnd);
    if (droppedPrevious) frame.state = ENTRY_DROPPED;
  }
}

void KeepDroppedFrames(std::span<CRecordEntry> entries) {
  for (CRecordEntry& entry : entries) {
    if (entry.IsFrame() && entry.state == ENTRY_DROPPED) entry.state = ENTRY_KEEP;
  }
}

std::vector<CLine> OutlineChangedBlocks(ByteSpan blockMap, CSize frame, const CRect& shown) {
  const CRect blocks{0, 0, BlocksIn(frame.cx), BlocksIn(frame.cy)};
  if (blockMap.size() < static_cast<size_t>(blocks.right) * blocks.bottom) return {};
  const auto changed = [&](int x, int y) {
    return blocks.Contains({x, y}) && IsChanged(blockMap[y * blocks.right + x]);
  };
  const auto corner = [&](int x, int y) {
    return CPoint{shown.left + ShownAt(x, frame.cx, shown.Width()),
                  shown.top + ShownAt(y, frame.cy, shown.Height())};
  };

  std::vector<CLine> lines;
  for (int y = 0; y < blocks.bottom; ++y) {
    for (int x = 0; x < blocks.right; ++x) {
      if (!changed(x, y)) continue;
      // A side is drawn only where the neighbour is unchanged or outside the grid, so two changed
      // blocks side by side give six lines and none between them.
      if (!changed(x - 1, y)) lines.push_back({corner(x, y), corner(x, y + 1)});
      if (!changed(x + 1, y)) lines.push_back({corner(x + 1, y), corner(x + 1, y + 1)});
      if (!changed(x, y - 1)) lines.push_back({corner(x, y), corner(x + 1, y)});
      if (!changed(x, y + 1)) lines.push_back({corner(x, y + 1), corner(x + 1, y + 1)});
    }
  }
  return lines;
}
