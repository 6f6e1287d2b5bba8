/*
 * Builds lists of frame entries by hand, runs the frame optimizer on them and compares the states
 * it leaves. A block map with a chosen number of changed blocks stands for the picture, so nothing
 * is decoded. The states are read back as one letter for each entry. The last test instead checks
 * the lines drawn around changed blocks.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "recorder/edit/FrameOptimizer.h"
#include "scv2/FrameFormat.h"

namespace {

constexpr CSize DESKTOP{1920, 1080};
// Blocks are 16 pixels square: 1920 / 16 = 120 columns, and 1080 / 16 = 67.5 is rounded up to 68
// rows.
constexpr size_t DESKTOP_BLOCKS = 120 * 68;
constexpr size_t WINDOW_BLOCKS = 120 * 67;

// The last `changed` blocks are the changed ones.
CRecordEntry Frame(size_t changed, size_t blocks = WINDOW_BLOCKS, RecordKind kind = RECORD_DELTA_FRAME,
                   EntryState state = ENTRY_KEEP) {
  CRecordEntry frame;
  frame.word = CStreamRecordHeader::For(kind, 0, 0).word;
  frame.state = state;
  frame.blockMap.assign(blocks, BLOCK_UNCHANGED);
  // Filling from the back puts the changes in the bottom rows, where the task bar test needs them.
  std::fill_n(frame.blockMap.rbegin(), changed, SCV2_BLOCK_RAW);
  return frame;
}

// K for kept, d for dropped, n for no change.
std::string StatesOf(const EntryList& entries) {
  std::string states;
  // Relies on dropped, no change and keep being consecutive values in this order.
  for (const CRecordEntry& entry : entries) states += "dnK"[entry.state - ENTRY_DROPPED];
  return states;
}

std::string Optimized(EntryList entries) {
  DropNearDuplicates(entries, ListFrames(entries, true), DESKTOP);
  return StatesOf(entries);
}

TEST(FrameOptimizer, DropsFramesWithFewChangesButNeverTwoInARow) {
  const CRecordEntry key = Frame(0, WINDOW_BLOCKS, RECORD_KEY_FRAME);
  const CRecordEntry still = Frame(0, WINDOW_BLOCKS, RECORD_DELTA_FRAME, ENTRY_NO_CHANGE);
  // 32 changed blocks keep a frame, 31 let it go.
  EXPECT_EQ(Optimized({key, Frame(32), Frame(31), Frame(32), Frame(31)}), "KKdKd");
  // The frame with 0 changes stays because the no-change entry before it counts as a gap already.
  EXPECT_EQ(Optimized({key, Frame(5), key, CRecordEntry(), still, Frame(0), Frame(3)}), "KdKKnKd");
  EXPECT_EQ(Optimized({}), "");
}

TEST(FrameOptimizer, IgnoresTheTaskBarOfAWholeDesktop) {
  const CRecordEntry key = Frame(0, DESKTOP_BLOCKS, RECORD_KEY_FRAME);
  // Two bottom rows of 120 blocks are left out, so 240 + 31 counts as 31.
  EXPECT_EQ(Optimized({key, Frame(240 + 32, DESKTOP_BLOCKS), Frame(240 + 31, DESKTOP_BLOCKS)}), "KKd");
  EXPECT_EQ(Optimized({key, Frame(0, 0)}), "Kd") << "A frame without a map";
}

TEST(FrameOptimizer, TogglingAndResettingLeaveUnchangedFramesAlone) {
  EntryList entries{Frame(1), Frame(1, 1, RECORD_DELTA_FRAME, ENTRY_DROPPED),
                    Frame(0, 1, RECORD_DELTA_FRAME, ENTRY_NO_CHANGE)};
  for (CRecordEntry& frame : entries) ToggleFrame(frame);
  EXPECT_EQ(StatesOf(entries), "dKn");
  EXPECT_EQ(ListFrames(entries, false), std::vector<size_t>{1});
  KeepDroppedFrames(entries);
  EXPECT_EQ(StatesOf(entries), "KKn");
}

TEST(FrameOptimizer, OutlinesChangedAreasOfAFrameThatEndsInPartBlocks) {
  constexpr CSize FRAME{40, 24};  // Three blocks by two.
  Bytes map(6, BLOCK_UNCHANGED);
  map[4] = map[5] = SCV2_BLOCK_FLAT;
  // The frame is drawn at double size, so a block takes 32 pixels and the part blocks 16. Block 4
  // starts at 100 + 32 = 132 and 10 + 32 = 42. The edge at 164 between the two changed blocks gets
  // no line.
  const std::vector<CLine> around{{{132, 42}, {132, 58}}, {{132, 42}, {164, 42}}, {{132, 58}, {164, 58}},
                                  {{180, 42}, {180, 58}}, {{164, 42}, {180, 42}}, {{164, 58}, {180, 58}}};
  EXPECT_EQ(OutlineChangedBlocks(map, FRAME, CRect::At(100, 10, 80, 48)), around);

  // Five entries for six blocks do not fit the frame, which gives no lines at all.
  map.pop_back();
  EXPECT_TRUE(OutlineChangedBlocks(map, FRAME, CRect::At(100, 10, 80, 48)).empty());
}

}  // namespace
