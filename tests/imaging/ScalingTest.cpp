/*
 * Checks the image scalers, the rectangle fitting and the rotation on tiny pictures whose results
 * can be worked out by hand. Most sources carry their values in the blue channel alone, so a
 * result reads as a short list of levels. Refused calls are tested beside accepted ones, to fix
 * the limits on sizes and regions.
 */
#include <numbers>

#include "imaging/FastResizerForShow.h"
#include "imaging/ImageHelpers.h"
#include "imaging/ImageTransforms.h"
#include "tests/imaging/TestImages.h"

namespace {

using Levels = std::vector<int>;

Levels BluesOf(const CQxImage& image) {
  Levels blues;
  for (const CPixel pixel : image.Pixels()) blues.push_back(pixel.blue);
  return blues;
}

TEST(Resizer, TakesNearestPixelsUnlessTheWidthShrinks) {
  const CTestImage source(3, 4, [](int x, int y) { return 0x77000000 + 10 * y + x; });
  CFastResizerForShow resizer;
  CQxImage target;
  ASSERT_TRUE(resizer.Resize(source, target, {6, 2}));
  // The columns follow x * 3 / 6 with halves rounded up and the last held at 2, and the rows are 0
  // and 2, whose levels start at 0 and 20.
  EXPECT_EQ(BluesOf(target), (Levels{0, 1, 1, 2, 2, 2, 20, 21, 21, 22, 22, 22}));
  EXPECT_EQ(target.GetPixel2(0, 0).alpha, 0x77);
  ASSERT_TRUE(resizer.Resize(source, target, {2, 1}, {1, 3, 3, 4}));
  EXPECT_EQ(BluesOf(target), (Levels{31, 32}));
}

TEST(Resizer, BlendsColumnsByCoverageAndKeepsTheTargetsAlpha) {
  const CTestImage source(3, 3, {0, 255, 100, 10, 10, 10, 30, 30, 30});
  CTestImage target(2, 2, Words(4, 0x55000000));
  // The width shrinks from 3 to 2, so columns are blended. The first is (0 * 170 + 255 * 86) / 256
  // = 85 and the second (255 * 85 + 100 * 171) / 256 = 151, both rounded down.
  ASSERT_TRUE(CFastResizerForShow().Resize(source, target, {2, 2}));
  // Weights 170 and 86, then 85 and 171; the second row lies halfway between the last two.
  EXPECT_EQ(WordsOf(target), (Words{0x55000000 + 85, 0x55000000 + 151, 0x55000000 + 20, 0x55000000 + 20}));
}

TEST(Resizer, RefusesWhatLiesOutsideTheSourceOrItsTables) {
  const CTestImage source(4, 4, Slope);
  CFastResizerForShow resizer;
  CQxImage target;
  // In turn: left of the source, too wide, too low, sides reversed, and no height.
  for (const CRect region : {CRect{-1, 0, 2, 2}, {0, 0, 5, 4}, {0, 3, 4, 5}, {3, 0, 1, 4}, {0, 0, 4, 0}})
    EXPECT_FALSE(resizer.Resize(source, target, {2, 2}, region));
  for (const CSize size : {CSize{20001, 1}, {1, 20001}, {-1, 1}})
    EXPECT_FALSE(resizer.Resize(source, target, size));
  EXPECT_FALSE(resizer.Resize(CQxImage(), target, {2, 2}));
  EXPECT_TRUE(resizer.Resize(source, target, {20000, 1}));
}

TEST(ResampleImage, AveragesBoxesOfAllChannels) {
  CQxImage target;
  ASSERT_TRUE(
      ResampleImage(CTestImage(4, 1, {0x0A00000A, 0x14000014, 0x1E00001E, 0x28000028}), target, {2, 1}));
  // A box reaches one pixel beyond its share and is cut at the edge. Columns 0 to 2 give (10 + 20
  // + 30) / 3 = 20, and columns 2 and 3 give (30 + 40) / 2 = 35.
  EXPECT_EQ(WordsOf(target), (Words{0x14000014, 0x23000023}));
  const CTestImage column(1, 2, {10, 20});
  ASSERT_TRUE(ResampleImage(column, target, {1, 4}));
  EXPECT_EQ(BluesOf(target), (Levels{15, 15, 20, 20}));
  ASSERT_TRUE(ResampleImage(column, target, {2, 70000}));
  EXPECT_EQ(target.GetPixel(1, 69999), 20u);
  EXPECT_FALSE(ResampleImage(column, target, {0, 4}));
  EXPECT_FALSE(ResampleImage(CQxImage(), target, {4, 4}));
}

TEST(FitRect, CentresWithTheOddPixelAfter) {
  // The area is 101 wide and a square of 50 fits in it. Of the 51 columns left over, 25 go before
  // it and 26 after.
  EXPECT_EQ(FitRect({10, 0, 111, 50}, {100, 100}), (CRect{35, 0, 85, 50}));
  EXPECT_EQ(FitRect({0, 0, 100, 101}, {200, 100}), (CRect{0, 25, 100, 75}));
  for (const CSize empty : {CSize{0, 0}, {0, 5}, {5, 0}})
    EXPECT_EQ(FitRect({0, 0, 9, 0}, empty), (CRect{0, 0, 9, 0}));
}

TEST(ScaleImage, AveragesInterpolatesOrPicks) {
  // Shrinking weighs pixels by coverage: two boxes of 1.5 pixels give (0 + 90 / 2) / 1.5 = 30 and
  // (90 / 2 + 240) / 1.5 = 190. Growing interpolates between pixel centres, so 0 and 200 give 50 a
  // quarter of the way.
  const struct {
    Words source;
    bool smooth;
    Levels expected;
  } cases[] = {
      {{0, 90, 240}, true, {30, 190}},     {{10, 20, 30, 40, 250}, true, {70}},
      {{0, 200}, true, {0, 50, 150, 200}}, {{1, 2, 3, 4, 5, 6}, false, {2, 5}},
      {{1, 2}, false, {1, 1, 2, 2}},
  };
  for (const auto& [source, smooth, expected] : cases) {
    const int from = static_cast<int>(source.size());
    const int to = static_cast<int>(expected.size());
    CTestImage row(from, 1, source);
    CTestImage column(1, from, source);
    // Source and target are the same image here, so scaling in place must work too, along either
    // axis.
    ASSERT_TRUE(ScaleImage(row, row, {to, 1}, smooth) && ScaleImage(column, column, {1, to}, smooth));
    EXPECT_EQ(BluesOf(row), expected);
    EXPECT_EQ(BluesOf(column), expected);
    EXPECT_EQ(row.GetPixel2(0, 0).alpha, 255);
  }
}

TEST(ScaleImage, KeepsAFlatColorAtAnyRatio) {
  const CTestImage source(1921, 1081, [](int, int) { return 0x12FFFE01; });
  CQxImage target;
  for (const CSize size : {CSize{1, 1}, {107, 60}, {2000, 3}}) {
    ASSERT_TRUE(ScaleImage(source, target, size, true));
    EXPECT_EQ(Distance(WordsOf(target), Words(size.cx * size.cy, 0xFFFFFE01)), 0);
  }
  // At an unchanged size the alpha of 0x12 survives instead of becoming 255. The refused call
  // after it must leave the target alone.
  ASSERT_TRUE(ScaleImage(source, target, source.Size(), true));
  EXPECT_FALSE(ScaleImage(source, target, {0, 1}, true));
  EXPECT_EQ(target.GetPixel(1920, 1080), 0x12FFFE01u);
}

TEST(RotateImage, IsExactAtRightAnglesAndGrowsAtOthers) {
  // A float misses the true angle slightly, yet quarter turns must still move pixels without
  // blending. A positive angle turns the picture counterclockwise, so the right column becomes the
  // top row.
  constexpr float PI = std::numbers::pi_v<float>;
  const CTestImage source(3, 2, {10, 20, 30, 40, 50, 60});
  CQxImage target;
  ASSERT_TRUE(RotateImage(source, target, PI / 2));
  EXPECT_EQ(target.Size(), (CSize{2, 3}));
  EXPECT_EQ(BluesOf(target), (Levels{30, 60, 20, 50, 10, 40}));
  ASSERT_TRUE(RotateImage(source, target, -PI));
  EXPECT_EQ(BluesOf(target), (Levels{60, 50, 40, 30, 20, 10}));

  ASSERT_TRUE(RotateImage(CTestImage(20, 20, Words(400, 0xFF)), target, PI / 4));
  // The diagonal of a 20 pixel square is about 28.3, rounded up to 29. Corners outside the turned
  // square are filled with opaque black.
  EXPECT_EQ(target.Size(), (CSize{29, 29}));
  EXPECT_EQ(target.GetPixel(0, 0), 0xFF000000u);
  EXPECT_EQ(target.GetPixel(14, 1), 0xFF0000FFu);
  EXPECT_FALSE(RotateImage(source, target, std::numeric_limits<double>::quiet_NaN()));
}

}  // namespace
