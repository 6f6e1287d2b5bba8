/*
 * Checks how a callout is built, from splitting its text and shaping the bubble to composing the
 * layers of its picture, and how a period is written as text. The composing tests use plain
 * rectangles as masks in place of a drawn bubble and text, so the expected pixel at each point
 * follows from known edges.
 */
#include <gtest/gtest.h>

#include <bit>
#include <numbers>

#include "recorder/edit/Period.h"
#include "recorder/movie/Callout.h"

namespace {

void MakeMask(CQxImage& mask, CSize size, const CRect& ink) {
  mask.Create(size.cx, size.cy);
  for (int y = 0; y < size.cy; ++y) {
    for (int x = 0; x < size.cx; ++x)
      mask.Row(y)[x] = std::bit_cast<CPixel>(ink.Contains({x, y}) ? 0xFFFFFF : 0);
  }
}

TEST(Callout, RunsOfBreaksSeparateLines) {
  using Lines = std::vector<std::string_view>;
  // Breaks in a row count as one and a break at the end adds no line, but one at the start leaves
  // an empty first line.
  EXPECT_EQ(SplitLines(""), Lines());
  EXPECT_EQ(SplitLines("one\r\n\r\ntwo\r\n"), (Lines{"one", "two"}));
  EXPECT_EQ(SplitLines("\r\none"), (Lines{"", "one"}));
}

TEST(Callout, TheMaskGrowsTowardsThePointer) {
  // A text of 100 x 50 has a body of 172 x 102, and its tip lies 41 beyond that.
  const struct {
    bool pointTo;
    double angle;
    CSize size;
    CPoint body, tip;
  } cases[] = {{false, 0, {177, 107}, {2, 2}, {88, 53}},
               {true, 0, {220, 109}, {3, 3}, {216, 54}},
               {true, -std::numbers::pi / 2, {177, 148}, {2, 43}, {88, 2}},
               {true, 2.0, {177, 148}, {2, 2}, {29, 145}}};
  // Angles are in radians with y growing downwards, so -pi/2 points up and 2.0 down to the left.
  // Pointing right, the tip is at 3 + 172 + 41 = 216; pointing up, the body moves down to 2 + 41 =
  // 43 to make room.
  for (const auto& [pointTo, angle, size, body, tip] : cases) {
    const CBubbleShape shape = ShapeBubble({100, 50}, pointTo, angle);
    EXPECT_EQ(shape.size, size) << angle;
    EXPECT_EQ(shape.body, CRect::At(body.x, body.y, 172, 102)) << angle;
    EXPECT_EQ(shape.pointer[0], tip) << angle;
  }
}

TEST(Callout, IsLayeredFromShadowToText) {
  const CRect body{10, 10, 110, 110};
  CQxImage bubble;
  CQxImage text;
  MakeMask(bubble, {120, 120}, body);
  MakeMask(text, {20, 20}, {0, 0, 10, 10});
  CAnnotation annotation;
  // Both colours have red in the lowest byte, while GetPixel gives it above green and blue: the
  // text's 0x030201 is expected as 0xFF010203.
  annotation.backColor = 0x0064C8;
  annotation.foreColor = 0x030201;

  const struct {
    const char* what;
    CPoint at;
    uint32_t withCloud;
    int alphaWithout;
  } cases[] = {{"nothing", {5, 5}, 0, 0},
               {"shadow", {112, 112}, 0x55000000, 0},
               {"outline", {11, 60}, 0xA0000000, 0},
               {"light band", {60, 15}, 0xFFFFB400, 0},
               {"gradient", {30, 60}, 0xFFE38C00, 0},
               {"the text's unused first column", {50, 55}, 0xFFE18800, 0},
               {"text", {51, 51}, 0xFF010203, 255}};
  const SharedImage with = ComposeImage(text, bubble, body, annotation);
  annotation.backCloud = false;
  const SharedImage without = ComposeImage(text, bubble, body, annotation);
  for (const auto& [what, at, withCloud, alphaWithout] : cases) {
    EXPECT_EQ(with->GetPixel(at.x, at.y), withCloud) << what;
    EXPECT_EQ(without->GetPixel2(at.x, at.y).alpha, alphaWithout) << what;
  }

  annotation.source = with;
  // The height of 5 does not count: the source is square, so a width of 60 gives an image 60 high.
  // With 50 as the second argument the rectangle ends at y = 50 and keeps its width.
  annotation.rect = {10, 20, 70, 25};
  UpdateObjectSize(annotation, 100);
  EXPECT_EQ(annotation.image->Size(), (CSize{60, 60}));
  UpdateObjectSize(annotation, 50);
  EXPECT_EQ(annotation.rect, (CRect{10, 20, 70, 50}));
}

TEST(Callout, HasItsWholeOutlineWithoutAMargin) {
  // The body begins in the picture's first row and column. Its edges are half-open, so 45 is the
  // last column and row where the outline can lie.
  const CRect body{0, 0, 46, 46};
  CQxImage bubble;
  CQxImage text;
  MakeMask(bubble, {47, 47}, body);
  MakeMask(text, {10, 10}, {});
  const SharedImage image = ComposeImage(text, bubble, body, CAnnotation());
  for (const CPoint at : {CPoint{0, 23}, {23, 0}, {45, 23}, {23, 45}})
    EXPECT_EQ(image->GetPixel(at.x, at.y), 0xA0000000) << at.x << "," << at.y;
}

TEST(Period, ReadsAsMinutesAndSeconds) {
  // Times are in hundredths of a second. 6550 is 65.5 seconds, which the short text cuts to 1:05
  // and the long one gives as 05:50.
  const CPeriod period{500, 6550};
  EXPECT_EQ(period.Text(), "0:05 - 1:05  60.5(s)");
  EXPECT_EQ(period.InfoText(), "From 0(m):05:00 to 1(m):05:50, 60.5 seconds.");
}

}  // namespace
