/*
 * Tests how blurs, pictures, click marks and fades are laid over a movie frame. The first tests
 * run one blending function on noise and hold each pixel against a plain formula. The others set
 * up a short movie, seek in it, pass requests to a CPreviewComposer and collect the pictures it
 * hands to a callback. A request says whether to take a new frame, which objects to lay over it
 * and which changes to fade.
 */
#include <bit>
#include <cstring>
#include <random>

#include "recorder/movie/PreviewComposer.h"
#include "tests/movie/Movies.h"

namespace {

uint32_t WordAt(const CQxImage& image, int x, int y) { return std::bit_cast<uint32_t>(image.Row(y)[x]); }

void Fill(CQxImage& image, CSize size, uint32_t word) {
  image.Create(size.cx, size.cy);
  std::ranges::fill(image.Pixels(), std::bit_cast<CPixel>(word));
}

void FillWithNoise(CQxImage& image, CSize size, unsigned seed) {
  image.Create(size.cx, size.cy);
  // The standard fixes the output of this generator, so a seed gives the same noise on each
  // platform. Alpha is random as well.
  std::mt19937 random(seed);
  for (CPixel& pixel : image.Pixels()) pixel = std::bit_cast<CPixel>(static_cast<uint32_t>(random()));
}

// Holds each pixel against a rule that gives one colour channel. Alpha must be as it was.
using Channel = uint8_t CPixel::*;
// An ASSERT in here leaves only this function, so the caller's loops go on to their next case.
void ExpectPixels(const CQxImage& before, const CQxImage& after,
                  const std::function<int(CPoint, Channel)>& expected) {
  for (int y = 0; y < before.Height(); ++y) {
    for (int x = 0; x < before.Width(); ++x) {
      for (const Channel channel : {&CPixel::blue, &CPixel::green, &CPixel::red})
        ASSERT_EQ(after.Row(y)[x].*channel, expected({x, y}, channel)) << x << "," << y;
      ASSERT_EQ(after.Row(y)[x].alpha, before.Row(y)[x].alpha);
    }
  }
}

int CellAverage(const CQxImage& image, CPoint point, Channel channel) {
  // Cells are counted from the corner of the image, not of the blurred rectangle, and are cut at
  // its edges. In a 41 by 20 image the point (40, 18) belongs to a cell of 9 by 4 pixels, and the
  // sum is divided by 36.
  const CRect cell = CRect::At(point.x / 16 * 16, point.y / 16 * 16, 16, 16).Intersection(image.Bounds());
  int sum = 0;
  for (int y = cell.top; y < cell.bottom; ++y)
    for (int x = cell.left; x < cell.right; ++x) sum += image.Row(y)[x].*channel;
  return sum / (cell.Width() * cell.Height());
}

TEST(Composition, BlursCoverExactlyTheirSideOfTheRectangle) {
  constexpr int TINTS[] = {0, 255, 0, 160};
  CQxImage before, after;
  FillWithNoise(before, {41, 20}, 1);
  CBlurObject blur;
  // One rectangle cuts through cells, one lies on their borders, one sticks out of the image, and
  // the last has its sides reversed and contains nothing. For that one an outside blur must cover
  // the whole image and an inside blur none of it.
  for (const CRect& rect : {CRect{5, 3, 35, 18}, {16, 0, 32, 16}, {-9, -9, 7, 99}, {30, 15, 10, 5}}) {
    for (int variant = 0; variant < 10; ++variant) {
      SCOPED_TRACE(testing::Message() << "left " << rect.left << ", variant " << variant);
      blur.rect = rect;
      // Ten variants pair five mode values with both sides, outside for even numbers. A mode above
      // BLUR_GRAY must change nothing.
      blur.mode = static_cast<BlurMode>(variant / 2);
      blur.inside = variant % 2;
      // The blur is applied in place, so each variant starts from a fresh copy.
      after.DuplicateFrom(&before);
      ApplyBlurObject(after, blur);
      ExpectPixels(before, after, [&](CPoint point, Channel channel) -> int {
        const int value = before.Row(point.y)[point.x].*channel;
        if (rect.Contains(point) != blur.inside || blur.mode > BLUR_GRAY) return value;
        // A tint makes up three quarters of the result: 160 over a value of 100 gives (480 + 100)
        // / 4 = 145.
        return blur.mode == BLUR_MOSAIC ? CellAverage(before, point, channel)
                                        : (3 * TINTS[blur.mode] + value) / 4;
      });
    }
  }
}

TEST(Composition, PicturesAreBlendedByPixelOpacityAndFadeWhereTheyOverlapTheFrame) {
  CQxImage before, after;
  FillWithNoise(before, {41, 20}, 1);
  const auto picture = std::make_shared<CQxImage>();
  FillWithNoise(*picture, {35, 18}, 2);
  CImgObject object;
  object.image = picture;
  const struct {
    CPoint at;
    uint8_t opacity;
    int alpha;
  } cases[] = {
      {{3, 1}, 255, 255}, {{-7, -5}, 128, 255}, {{20, 9}, 200, 54}, {{39, 0}, 255, 1}, {{41, 0}, 255, 255}};
  for (const auto& test : cases) {
    object.rect = picture->Bounds().Moved(test.at.x, test.at.y);
    object.opacity = test.opacity;
    after.DuplicateFrom(&before);
    BlendImageObject(after, object, test.alpha);
    ExpectPixels(before, after, [&](CPoint point, Channel channel) -> int {
      const int under = before.Row(point.y)[point.x].*channel;
      if (!object.rect.Contains(point)) return under;
      const CPixel over = picture->Row(point.y - test.at.y)[point.x - test.at.x];
      // Each division rounds down, so their order matters. Opacity 200 and alpha 54 give 10800 /
      // 255 = 42, and an opaque pixel then takes a share of 42 in 255. With alpha 1, only fully
      // opaque pixels have a share at all.
      const int share = over.alpha * (test.opacity * test.alpha / 255) / 255;
      return (over.*channel * share + under * (255 - share)) / 255;
    });
  }
}

// Supplies a movie at time 0 with recognisable cursor pictures. The arrow is clear except for the
// pixel at its tip, so a click mark shows through the rest. The composer refers to the movie and
// the cursors and therefore has to be declared after both.
class Preview : public testing::Test {
 protected:
  static constexpr uint32_t ARROW = 0x01000001, LEFT_MARK = 0xFF000002, RIGHT_MARK = 0xFF000003;
  static constexpr CRect BLACK_CELL{0, 0, 16, 16};

  Preview() {
    Fill(cursors.cursorImage, {32, 32}, 0x00FFFFFF);
    cursors.cursorImage.Row(0)[0] = std::bit_cast<CPixel>(ARROW);
    Fill(cursors.leftClickImage, {32, 32}, LEFT_MARK);
    Fill(cursors.rightClickImage, {32, 32}, RIGHT_MARK);
    test.movie.SeekTo(0);
  }
  std::vector<CPreviewPicture> Render(const CRenderRequest& request) {
    std::vector<CPreviewPicture> pictures;
    // The callback is called once for a plain request and once per step for a fade, so the list
    // keeps the steps in order.
    composer.Render(request, [&](CPreviewPicture picture) { pictures.push_back(picture); });
    return pictures;
  }

  CTestMovie test{{.duration = 100, .hasCursor = true}};
  CCursorImages cursors;
  CPreviewComposer composer{test.movie, cursors};
};

TEST_F(Preview, LaysPicturesInOrderOverAllBlurs) {
  test.AddImage({0, 9}, {0, 0, 20, 10}, {0, 10, 0, 255});
  test.AddCallout({1, 9}, {10, 0, 20, 10}, {0, 20, 0, 255});
  // The blur is added last and covers both pictures, yet must lie beneath them. Only column 25
  // shows it, at about 3 * 160 / 4 = 120 over a nearly black frame.
  test.AddBlur({2, 9}, {0, 0, 30, 10}, BLUR_GRAY);
  const SharedImage image = Render({true, test.project.objects, {}}).at(0).image;
  EXPECT_EQ(image->Row(0)[5].green, 10);
  EXPECT_EQ(image->Row(0)[15].green, 20);
  EXPECT_NEAR(image->Row(0)[25].green, 120, 1);
}

TEST_F(Preview, CentresOneClickMarkUnderTheTipOfTheArrow) {
  for (const auto& [left, mark] : {std::pair{true, LEFT_MARK}, {false, RIGHT_MARK}}) {
    // The right button is down in both cases, so the first one also checks that the left mark
    // wins.
    const CCursorState cursor{.position = {10, 100}, .left = left, .right = true};
    test.ChangeEntry(RECORD_CURSOR, CURSOR_TIME,
                     [&](CRecordEntry& entry) { entry.inlineData = cursor.Word(); });
    test.movie.SeekTo(CURSOR_TIME);
    const SharedImage image = Render({true, {}, {}}).at(0).image;
    EXPECT_EQ(WordAt(*image, 10, 100), ARROW);
    // The mark is 32 pixels wide, so around (10, 100) it covers columns -6 to 25 and rows 84 to
    // 115. The checks touch its last pixels and those just beyond.
    EXPECT_EQ(WordAt(*image, 0, 84), mark);
    EXPECT_EQ(WordAt(*image, 25, 115), mark);
    EXPECT_NE(WordAt(*image, 26, 115), mark);
    EXPECT_NE(WordAt(*image, 25, 116), mark);
  }
}

TEST_F(Preview, TakesANewFrameOnlyWhenAskedOrAfterAFade) {
  const auto frameOf = [&](const CRenderRequest& request) {
    return FrameNumberOf(*Render(request).at(0).image);
  };
  EXPECT_EQ(frameOf({true, {}, {}}), 0);
  test.movie.SeekTo(25);
  EXPECT_EQ(frameOf({false, {}, {}}), 0);
  // The fade itself still starts from the old frame. The plain request after it then shows the
  // frame at the new position.
  EXPECT_EQ(frameOf({false, {}, {{test.AddZoom({0, 9}, LAMP_AREA).Clone(), true}}}), 0);
  EXPECT_EQ(frameOf({false, {}, {}}), 1);
}

TEST_F(Preview, PaintsAgainOnlyOverPicturesThatNobodyHolds) {
  const SharedImage held = Render({true, {}, {}}).at(0).image;
  CQxImage before;
  before.DuplicateFrom(held.get());
  const CRect all = held->Bounds();
  test.AddBlur({0, 9}, all, BLUR_BLACK);
  const CRenderRequest darkened{false, test.project.objects, {}};
  std::vector<CPreviewPicture> fade;
  // Were the blur laid on a picture already darkened, or on the one held here, the levels or the
  // final comparison would give it away. The fade in the second round is kept through two further
  // renders, so its five pictures must not be painted over either.
  for (int n = 0; n < 4; ++n) {
    EXPECT_LT(LevelOf(*Render(darkened).at(0).image, all), LevelOf(before, all) / 2);
    if (n == 1)
      fade = Render({false, {}, {{test.AddImage({0, 9}, BLACK_CELL, {255, 255, 255, 255}).Clone(), true}}});
  }
  EXPECT_EQ(std::memcmp(held->Row(0), before.Row(0), before.GetAreaByteSize()), 0);
  ASSERT_EQ(fade.size(), 5u);
  for (int step = 0; step < 5; ++step) EXPECT_NEAR(LevelOf(*fade[step].image, BLACK_CELL), 54 + 50 * step, 2);
}

TEST_F(Preview, FadesInFiveStepsThatFollowTheFirstZoom) {
  const auto pictures = Render({true,
                                {},
                                {{test.AddImage({0, 9}, BLACK_CELL, {255, 255, 255, 255}).Clone(), true},
                                 {test.AddZoom({0, 9}, LAMP_AREA).Clone(), false},
                                 {test.AddZoom({0, 9}, SECRET_AREA).Clone(), true}}});
  ASSERT_EQ(pictures.size(), 5u);
  for (int step = 0; step < 5; ++step) {
    // White is blended with alpha 54, 104, 154, 204 and 254 over black, which gives the same
    // levels. The zoom runs the other way, from 201 down to 1, so that both add up to 255. Of the
    // two zooms the first in the list is reported.
    EXPECT_NEAR(LevelOf(*pictures[step].image, BLACK_CELL), 54 + 50 * step, 2);
    EXPECT_EQ(pictures[step].zoomStep.value().area, LAMP_AREA);
    EXPECT_EQ(pictures[step].zoomStep.value().alpha, 201 - 50 * step);
  }
}

}  // namespace
