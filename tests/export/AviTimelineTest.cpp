/*
 * Renders test movies into video frames and hands each one to a check as it comes. Times are in
 * centiseconds and the video has 15 frames a second, so a movie of 200 has 30 frames and frame i
 * shows the time i * 100 / 15. Each test compares the number of frames too, since a check that is
 * never called would find nothing wrong.
 */
#include <gtest/gtest.h>

#include "recorder/export/AviTimeline.h"
#include "tests/export/AviChecks.h"

namespace {

constexpr CPixel WHITE{255, 255, 255, 255};

// The number of frames, each shown to `check`; -1 when the rendering fails.
int Render(const CTestMovie& test, const std::function<void(int index, const CQxImage&)>& check) {
  int count = 0;
  const auto sink = [&](const CQxImage& frame) {
    SCOPED_TRACE(testing::Message() << "frame " << count);
    // The count is the index of this frame and, in the end, the result. A failed ASSERT leaves
    // only the check, and the rendering goes on.
    check(count++, frame);
    return true;
  };
  return CAviTimeline(test.Source(), SquareCursorImages(), sink).Render([](int) {}) ? count : -1;
}

}  // namespace

TEST(AviTimeline, AnEditedMovieHasEverythingInTheRightFrames) {
  // 195 frames are 1300 centiseconds.
  EXPECT_EQ(Render(CEditedMovie(), CheckFrameOfEditedMovie), 195);
}

// The pictures are coded in whole blocks, and what lies past the movie's own size is no part of it.
TEST(AviTimeline, FramesHaveTheMovieSizeAndPictureUpToTheirEdges) {
  CTestMovie test({.duration = 200, .size = {630, 470}});
  // The zoom reaches to 640 by 480, the size in whole blocks of 16, and so past the movie's 630 by
  // 470.
  test.AddZoom({100, 200}, {320, 240, 640, 480}).fadeIn = true;
  const auto check = [](int, const CQxImage& frame) {
    ASSERT_EQ(frame.Size(), (CSize{630, 470}));
    EXPECT_NEAR(LevelOf(frame, {629, 20, 630, 470}), GROUND_LEVEL, 2);
    EXPECT_NEAR(LevelOf(frame, {0, 469, 630, 470}), GROUND_LEVEL, 2);
  };
  EXPECT_EQ(Render(test, check), 30);
}

TEST(AviTimeline, TheFirstPictureFillsTheStartAndKeepsItsMosaic) {
  CTestMovie test({.duration = 200, .firstFrame = 45});
  test.AddBlur({45, 200}, SECRET_AREA);
  const auto check = [](int index, const CQxImage& frame) {
    // A picture shows from the centisecond after its time: the second one, at 70, is not due at
    // index 10, time 66, but is at index 11, time 73. Before 45 the result is held at 0.
    EXPECT_EQ(FrameNumberOf(frame), std::max(0, index * 100 / 15 - 46) / 25);
    EXPECT_FALSE(ShowsSecret(frame));
  };
  EXPECT_EQ(Render(test, check), 30);
}

TEST(AviTimeline, NothingShowsOfACutAtTheStart) {
  CTestMovie test({.duration = 300});
  test.movie.CutClip(0, 100);
  // The pictures 0 to 3, at 0 to 75, lie in the cut.
  EXPECT_EQ(Render(test, [](int, const CQxImage& frame) { EXPECT_GE(FrameNumberOf(frame), 4); }), 30);
}

TEST(AviTimeline, AMosaicWaitsForNoTransition) {
  // The starts fall before, in and after the fades of the image at 100 and the zoom at 130.
  for (uint32_t start = 95; start < 180; start += 6) {
    SCOPED_TRACE(start);
    CTestMovie test({.duration = 200, .frameInterval = 200});
    test.AddImage({100, 200}, LAMP_AREA, WHITE).fadeIn = true;
    // Nearly the whole frame, so the secret stays readable during and after the zoom.
    test.AddZoom({130, 200}, {0, 0, 320, 239}).fadeIn = true;
    // True for every other start: 95 % 12 is 11, 101 % 12 is 5.
    test.AddBlur({start, 200}, SECRET_AREA).fadeIn = start % 12 == 11;
    const auto check = [&](uint32_t index, const CQxImage& frame) {
      // With a start of 101, index 15 at 100 still shows the secret and index 16 at 106 must not.
      EXPECT_EQ(ShowsSecret(frame), index * 100 / 15 < start);
    };
    EXPECT_EQ(Render(test, check), 30);
  }
}

TEST(AviTimeline, TransitionsAtTheEndAndZoomsBeyondTheFrameLoseNoFrame) {
  CTestMovie test({.duration = 300});
  // Extreme edges, where a width or a sum could overflow, and below an area that lies wholly
  // outside the frame.
  test.AddZoom({0, 100}, {LAMP_AREA.left, LAMP_AREA.top, INT32_MAX, INT32_MAX});
  test.AddZoom({100, 200}, {1000, 1000, 2000, 2000});
  test.AddZoom({275, 300}, {INT32_MIN, INT32_MIN, 64, 64}).fadeIn = true;
  // Only the frames 43 and 44, at 286 and 293, are left for this fade, fewer than the four it
  // blends.
  test.AddImage({285, 300}, LAMP_AREA, WHITE).fadeIn = true;
  const auto check = [](int index, const CQxImage& frame) {
    // The lamp fills the view up to index 15, which is time 100.
    EXPECT_EQ(LevelOf(frame, {0, 20, 150, 110}) > 245, index <= 15);
  };
  EXPECT_EQ(Render(test, check), 45);
}

TEST(AviTimeline, AMissingOrDamagedPictureIsAFailure) {
  const auto ignore = [](int, const CQxImage&) {};
  // The first picture comes just when the movie ends, so there is none to show.
  EXPECT_EQ(Render(CTestMovie({.duration = 100, .firstFrame = 100}), ignore), -1);

  CTestMovie test({.duration = 100});
  // One byte further on, the data no longer decodes as a picture.
  test.ChangeEntry(RECORD_DELTA_FRAME, 50, [](CRecordEntry& entry) { ++entry.offset; });
  EXPECT_EQ(Render(test, ignore), -1);
}
