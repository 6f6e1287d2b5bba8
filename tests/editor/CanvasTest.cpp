// The arithmetic of the Edit page's preview and timeline.

#include <gtest/gtest.h>

#include <climits>

#include "recorder/edit/Annotation.h"
#include "recorder/edit/ObjectPlacement.h"
#include "recorder/edit/PreviewGeometry.h"
#include "recorder/edit/Timeline.h"
#include "recorder/edit/ZoomObject.h"
#include "recorder/edit/ZoomView.h"

namespace {

constexpr CSize FRAME{640, 480};
constexpr CRect WHOLE{0, 0, 640, 480};
// A frame point (x, y) is shown at (10 + x / 2, 20 + y / 2), and a mouse movement counts twice in
// the frame.
const CPreviewGeometry HALF_SIZE(CRect::At(10, 20, 320, 240), FRAME);

TEST(ZoomView, GoesFromTheWholeFrameToTheZoomAndKeepsTheAspectRatio) {
  const struct {
    const char* name;
    CRect zoom;
    // Runs from 0 for the whole frame to 255 for the zoom. At 128 the left edge has gone 160 * 128
    // / 255 = 80 of its way, and the right edge is at 559.7, cut to 559.
    int alpha;
    CRect view;
  } cases[] = {
      {"not begun", {160, 120, 480, 360}, 0, WHOLE},
      {"on the way", {160, 120, 480, 360}, 128, {80, 60, 559, 419}},
      {"arrived", {160, 120, 480, 360}, 255, {160, 120, 480, 360}},
      {"wide, the odd row below", {100, 200, 500, 265}, 255, {100, 83, 500, 383}},
      {"wide at the top", {100, 0, 500, 64}, 255, {100, 0, 500, 300}},
      {"tall at the right", {576, 100, 640, 400}, 255, {240, 100, 640, 400}},
      {"partly outside", {320, 240, INT_MAX, INT_MAX}, 255, {320, 240, 640, 480}},
      {"inside out", {400, 300, 100, 100}, 255, WHOLE},
  };
  // A zoom of 400 x 65 needs 300 rows for 4:3. Of the 235 missing, 117 go above and 118 below,
  // hence 83 to 383. At an edge of the frame the view is shifted and keeps its size.
  for (const auto& test : cases)
    EXPECT_EQ(ZoomedViewRect(test.zoom, test.alpha, FRAME), test.view) << test.name;
  EXPECT_EQ(ZoomedViewRect(WHOLE, 255, {}), CRect{});
}

TEST(PreviewGeometry, CornersAreHalfOpenSquaresThatWinOverTheInside) {
  const CRect rect{100, 100, 300, 200};  // Shown from (60, 70) to (160, 120).
  // Each corner's square reaches from 3 before it to 3 behind it, with the far end left out: for
  // the corner at x = 60, 57 and 62 hit, 56 and 63 do not. The bottom right corner itself lies
  // outside the half-open rectangle but can still be grabbed.
  const std::pair<CPoint, DragHandle> cases[] = {
      {{57, 67}, HANDLE_TOP_LEFT},     {{62, 72}, HANDLE_TOP_LEFT},   {{63, 72}, HANDLE_INSIDE},
      {{56, 70}, HANDLE_NONE},         {{162, 70}, HANDLE_TOP_RIGHT}, {{160, 120}, HANDLE_BOTTOM_RIGHT},
      {{60, 122}, HANDLE_BOTTOM_LEFT}, {{160, 100}, HANDLE_NONE},
  };
  for (const auto& [point, handle] : cases) {
    EXPECT_EQ(HALF_SIZE.HitTestHandles(rect, point), handle) << point.x << "," << point.y;
  }
}

TEST(PreviewGeometry, ACornerStaysInTheFrameAndLeavesTheMinimumSide) {
  const struct {
    const char* name;
    CRect before;
    DragHandle corner;
    CPoint mouse;
    CRect after;
  } cases[] = {
      {"plain", {100, 100, 300, 200}, HANDLE_TOP_RIGHT, {210, 45}, {100, 50, 400, 200}},
      {"off the preview", {100, 100, 300, 200}, HANDLE_BOTTOM_LEFT, {-50, 900}, {0, 100, 300, 480}},
      {"past the opposite", {100, 100, 300, 200}, HANDLE_TOP_LEFT, {260, 220}, {300, 200, 500, 400}},
      {"narrow at the edge", {64, 100, 300, 200}, HANDLE_BOTTOM_RIGHT, {47, 120}, {64, 100, 128, 200}},
      {"narrow further in", {100, 100, 300, 200}, HANDLE_BOTTOM_RIGHT, {65, 120}, {46, 100, 110, 200}},
  };
  // The mouse at (210, 45) means (400, 50) in the frame. Past the opposite corner the sides change
  // places. A width below 64 is made up to it: 100 to 110 grows leftwards to 46, but 64 to 74
  // grows rightwards to 128.
  for (const auto& test : cases) {
    EXPECT_EQ(HALF_SIZE.DragCorner(test.before, test.corner, test.mouse, 64), test.after) << test.name;
  }
}

TEST(PreviewGeometry, AMoveIsScaledAndStopsAtTheEdges) {
  const CRect rect{100, 100, 300, 200};
  EXPECT_EQ(HALF_SIZE.Move(rect, {80, 80}, {85, 77}), rect.Moved(10, -6));
  // A move stops at the edges without shrinking the rectangle, which stays 200 x 100.
  EXPECT_EQ(HALF_SIZE.Move(rect, {80, 80}, {-500, 900}), (CRect{0, 380, 200, 480}));
}

TEST(PreviewGeometry, DoesNothingWithoutAFrameAndSurvivesAnyRectangle) {
  const CRect rect{0, 0, 300, 200};
  // With an empty preview or an empty frame there is no scale to convert by, so nothing is hit and
  // rectangles come back unchanged.
  for (const CPreviewGeometry& empty : {CPreviewGeometry({}, FRAME), CPreviewGeometry(WHOLE, {})}) {
    EXPECT_EQ(empty.HitTestHandles(rect, {}), HANDLE_NONE);
    EXPECT_EQ(empty.DragCorner(rect, HANDLE_TOP_LEFT, {5, 5}, 32), rect);
    EXPECT_EQ(empty.Move(rect, {}, {5, 5}), rect);
  }
  // The width of this rectangle does not fit in an int, so a plain right - left would overflow.
  const CRect vast{INT_MIN, INT_MIN, INT_MAX, INT_MAX};
  EXPECT_EQ(HALF_SIZE.HitTestHandles(vast, {50, 50}), HANDLE_INSIDE);
  EXPECT_EQ(HALF_SIZE.Move(vast, {}, {5, 5}).right, FRAME.cx);
}

TEST(ObjectPlacement, ANewObjectLiesInTheMiddleAndEndsWithTheMovieAtTheLatest) {
  CZoomObject zoom;
  // A new object lasts 300, as the callout below shows with 100 to 400. From 750 that would be
  // 1050, so the end is held at the movie's 1000.
  InitNewObject(zoom, 750, 1000, FRAME);
  EXPECT_EQ(zoom.rect, (CRect{160, 120, 480, 360}));
  EXPECT_EQ(zoom.end, 1000u);

  CAnnotation annotation;
  InitNewObject(annotation, 100, 1000, FRAME);
  EXPECT_EQ(annotation.rect, (CRect{274, 205, 366, 275}));
  EXPECT_EQ(annotation.end, 400u);
  ASSERT_TRUE(annotation.Serialize()) << "Or an undo would lose it";
  // This is the last pixel of a picture of 92 x 70, the size of the new rectangle.
  EXPECT_EQ(annotation.image->Row(69)[91].alpha, 0);
}

TEST(ObjectPlacement, AClickFindsTheFirstOfTheSmallestObjects) {
  ObjectList objects;
  // The second and third rectangles both have an area of 200, so at (10, 10) the order in the list
  // decides. (30, 10) is just past the second one's right edge.
  for (const CRect& rect : {WHOLE, CRect{10, 10, 30, 20}, CRect{10, 10, 20, 30}}) {
    objects.emplace_back(std::make_shared<CZoomObject>())->rect = rect;
  }
  EXPECT_EQ(SmallestObjectAt(objects, {10, 10}), objects[1]);
  EXPECT_EQ(SmallestObjectAt(objects, {30, 10}), objects[0]);
  EXPECT_EQ(SmallestObjectAt(objects, {640, 10}), nullptr);
}

TEST(Timeline, IsRightForTheLongestMovieOnTheWidestScreen) {
  // 990000 is 165 minutes. Converting the last column multiplies 6999 by 990000, which exceeds 32
  // bits, before dividing by 7000.
  const CTimeline timeline(CRect::At(160, 0, 7000, 5), 990000);
  EXPECT_EQ(timeline.TimeAt(160), 0u);
  EXPECT_EQ(timeline.TimeAt(7159), 989858u);
  EXPECT_EQ(timeline.SpanOf(742500, 990000), (CRect{5410, 0, 7160, 5}));
  EXPECT_EQ(timeline.PositionText(742599), "123:45/165:00");
}

TEST(Timeline, SpansStayOnTheBar) {
  const CRect bar = CRect::At(100, 0, 200, 5);
  // An end before the start gives an empty span at the start, and an end after the movie is held
  // at the end of the bar.
  EXPECT_EQ(CTimeline(bar, 1000).SpanOf(500, 100), (CRect{200, 0, 200, 5}));
  EXPECT_EQ(CTimeline(bar, 1000).SpanOf(500, 4000), (CRect{200, 0, 300, 5}));
  // A movie without length must not lead to a division by zero. ProgressOf takes a percentage, so
  // it needs no duration: 25 fills 50 of 200 columns.
  EXPECT_EQ(CTimeline(bar, 0).ColumnOf(0), 100);
  EXPECT_EQ(CTimeline(bar, 0).ProgressOf(25), (CRect{100, 0, 150, 5}));
}

}  // namespace
