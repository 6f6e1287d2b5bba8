/*
 * Judges a frame of the edited test movie by its index alone. The index gives the time at 15
 * frames a second, and the time gives the brightness that each area should have. While a zoom is
 * in effect the areas lie elsewhere, so such a frame is judged only by the width of the lamp.
 */
#include "tests/export/AviChecks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace {

// Used for brightness levels and, in CheckZoom, for a number of columns.
constexpr int TOLERANCE = 4;

// Four blended frames from frame `first` on.
int FadePercent(int index, int first) { return std::clamp((index - first + 1) * 20, 0, 100); }

void CheckZoom(const CQxImage& frame, int percent) {
  // The view slides in a straight line from the whole frame at 0 percent to the lamp at 100. At
  // 100 the view is as wide as the lamp, so all columns have to be bright.
  const int viewLeft = LAMP_AREA.left * percent / 100;
  const int viewRight = (LAMP_AREA.right * percent + frame.Width() * (100 - percent)) / 100;
  int brightColumns = 0;
  for (int x = 0; x < frame.Width(); ++x) brightColumns += frame.Row(170)[x].green > 200;
  EXPECT_NEAR(brightColumns, LAMP_AREA.Width() * frame.Width() / (viewRight - viewLeft), TOLERANCE);
}

void CheckCursor(const CQxImage& frame, uint32_t time) {
  const int arrow = time <= CURSOR_TIME ? GROUND_LEVEL : 0;
  const bool isClicking = CLICK_SPAN.Covers(time - 1);
  // The arrow covers both squares. The click mark reaches the first 16 pixels right of and below
  // the position, but not the next 16, as an image of 32 pixels does when centred there.
  const CRect tip = CRect::At(CURSOR_POSITION.x, CURSOR_POSITION.y, 16, 16);
  EXPECT_NEAR(LevelOf(frame, tip), isClicking ? 255 : arrow, TOLERANCE);
  EXPECT_NEAR(LevelOf(frame, tip.Moved(16, 16)), arrow, TOLERANCE);
  EXPECT_NEAR(LevelOf(frame, {0, 16, 32, 32}), GROUND_LEVEL, TOLERANCE) << "A cursor in the corner.";
}

}  // namespace

const CCursorImages& SquareCursorImages() {
  static CCursorImages images;
  for (CQxImage* image : {&images.cursorImage, &images.leftClickImage, &images.rightClickImage}) {
    const uint8_t level = image == &images.cursorImage ? 0 : 255;
    image->Create(32, 32);
    std::fill(image->Pixels().begin(), image->Pixels().end(), CPixel(level, level, level, 255));
  }
  return images;
}

void CheckFrameOfEditedMovie(int index, const CQxImage& frame) {
  using Movie = CEditedMovie;
  ASSERT_EQ(frame.Size(), (CSize{316, 236}));
  // Frame 121 is at 20 percent and 125 at 100; the way back starts with 80 at frame 144 and ends
  // with 0 at 148.
  if (const int zoom = FadePercent(index, 121) - FadePercent(index, 144); zoom > 0)
    return CheckZoom(frame, zoom);

  const uint32_t time = index * 100 / 15;
  // The same sum for the image: 20 percent at frame 45, full from 49 to 59, gone at 64.
  const int image = FadePercent(index, 45) - FadePercent(index, 60);
  EXPECT_NEAR(LevelOf(frame, Movie::IMAGE_AREA), GROUND_LEVEL + (255 - GROUND_LEVEL) * image / 100,
              TOLERANCE);
  EXPECT_NEAR(LevelOf(frame, Movie::CALLOUT_AREA), Movie::CALLOUT.Covers(time) ? 0 : GROUND_LEVEL, TOLERANCE);
  EXPECT_NEAR(LevelOf(frame, LAMP_AREA), Movie::TINT.Covers(time) ? 63 : 255, TOLERANCE);
  // The mosaic ends while the image fades out, and stays until that is over.
  EXPECT_EQ(ShowsSecret(frame), index < 20 || index > 64);
  CheckCursor(frame, time);

  // The start, a dropped frame, both sides of the cut, the delay and after it, the end.
  const std::map<int, int> numbers{{0, 0},   {4, 1},   {16, 4},   {30, 7},
                                   {31, 12}, {90, 23}, {106, 24}, {194, 47}};
  // Indexes 30 and 31 lie at 200 and 206, on both sides of the cut, where the number jumps from 7
  // to 12.
  if (numbers.contains(index)) {
    EXPECT_EQ(FrameNumberOf(frame), numbers.at(index));
  }
}
