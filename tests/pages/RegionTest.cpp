// Choosing the region: the Record page's preview and the window picker, without their windows.

#include <gtest/gtest.h>

#include "recorder/ui/AreaPicker.h"
#include "recorder/ui/RegionPreview.h"

namespace {

// CPixel takes blue, green, red and alpha: 101 is 0x65, the lowest byte of DESKTOP_WORD, and 201
// is 0xC9. Odd values show which way halves are rounded, and the alpha shows whether it is kept.
constexpr CPixel DESKTOP(101, 100, 201, 0x77);
constexpr unsigned long DESKTOP_WORD = 0x77C96465;

void Paint(CQxImage& image, CSize size, CPixel color) {
  ASSERT_EQ(image.Create(size.cx, size.cy), QX_OK);
  std::ranges::fill(image.Pixels(), color);
}

TEST(RegionPreview, DarkensExactlyWhatIsOutside) {
  CQxImage snapshot;
  Paint(snapshot, {12, 10}, DESKTOP);
  CRegionPreview preview;
  // A region inside the picture, an empty one that darkens everything, and one that reaches past
  // the edges. One preview serves all three, so each darkening must start afresh from the
  // snapshot.
  for (const CRect& region : {CRect{2, 3, 7, 8}, CRect{}, CRect{-5, 4, 99, 99}}) {
    ASSERT_TRUE(preview.DarkenOutsideRegion(snapshot, region));
    for (int y = 0; y < 10; ++y) {
      for (int x = 0; x < 12; ++x) {
        // Outside, each colour is halved and rounded down, 201 to 100 (0x64) and 101 to 50 (0x32),
        // while alpha stays 0x77.
        ASSERT_EQ(preview.Image().GetPixel(x, y), region.Contains({x, y}) ? DESKTOP_WORD : 0x77643232)
            << x << "," << y;
      }
    }
  }
}

TEST(RegionPreview, MapsADragInAnyDirectionAndStopsAtTheEdges) {
  CRegionPreview preview;
  EXPECT_EQ(preview.RegionBetween({1, 2}, {30, 40}), CRect{});

  CQxImage snapshot;
  Paint(snapshot, {1000, 500}, DESKTOP);
  preview.DarkenOutsideRegion(snapshot, {});
  preview.imageRect = CRect::At(25, 37, 300, 150);
  // The snapshot is 10 / 3 times as large as its image on the page. 35 - 25 = 10 becomes 33, 125 -
  // 25 = 100 becomes 333, and 87 - 37 = 50 becomes 166.
  EXPECT_EQ(preview.RegionBetween({35, 47}, {125, 87}), (CRect{33, 33, 333, 166}));
  EXPECT_EQ(preview.RegionBetween({125, 47}, {35, 87}), (CRect{33, 33, 333, 166}));
  EXPECT_EQ(preview.RegionBetween({900, 900}, {21, -50}), snapshot.Bounds());
  // Rounding down both ways loses a pixel: 333 * 300 / 1000 is 99, and 99 + 25 is 124, not 125.
  EXPECT_EQ(preview.ImageToClient({333, 166}), (CPoint{124, 86}));
}

TEST(AreaPicker, TakesLargeWindowsAndAddsAnyWithShift) {
  CAreaPicker picker;
  Paint(picker.snapshot, {400, 300}, DESKTOP);
  const struct {
    CRect window;
    bool shift;
    CRect selection;
  } clicks[] = {{CRect::At(10, 10, 63, 200), true, {}},
                {CRect::At(10, 10, 64, 64), true, {10, 10, 74, 74}},
                {CRect::At(90, 90, 200, 63), false, {10, 10, 74, 74}},
                {CRect::At(90, 90, 10, 10), true, {10, 10, 100, 100}},
                {{-8, -8, 408, 308}, false, {0, 0, 399, 299}}};
  // The clicks build on each other, so their order counts. A side of 63 is refused even with Shift
  // while nothing is selected, and 64 is enough. Once there is a selection, Shift adds even a 10 x
  // 10 window, and a small window without Shift changes nothing.
  for (const auto& [window, shift, selection] : clicks) {
    picker.shiftHeld = shift;
    picker.Pick(window);
    EXPECT_EQ(picker.Selection(), selection);
  }
}

TEST(AreaPicker, FramesTheSelectionAndTintsTheHoveredWindow) {
  CAreaPicker picker;
  Paint(picker.snapshot, {400, 300}, DESKTOP);
  picker.Pick({10, 10, 110, 110});
  const CQxImage& picture = picker.Compose({200, -20, 500, 50}, {}, 0);

  // From one pixel outside the selection inwards: untouched, green, black, green, untouched. The
  // right and bottom are exclusive, so 110 is already outside.
  const unsigned long inwards[] = {DESKTOP_WORD, 0xFF00C000, 0xFF000000, 0xFF00C000, DESKTOP_WORD};
  for (int i = 0; i < 5; ++i) {
    for (const auto [x, y] :
         {CPoint{9 + i, 50}, CPoint{110 - i, 50}, CPoint{50, 9 + i}, CPoint{50, 110 - i}}) {
      EXPECT_EQ(picture.GetPixel(x, y), inwards[i]) << x << "," << y;
    }
  }
  // Half desktop and half pure green: (100 + 255) / 2 is 177, or 0xB1.
  EXPECT_EQ(picture.GetPixel(398, 0), 0x7764B132u);
  EXPECT_EQ(picture.GetPixel(399, 0), DESKTOP_WORD);
}

TEST(AreaPicker, KeepsTheHintAwayFromTheCursorAndInsideTheScreen) {
  CAreaPicker picker;
  Paint(picker.snapshot, {400, 300}, DESKTOP);
  CQxImage hint;
  Paint(hint, {20, 10}, CPixel(255, 0, 0, 51));
  // An alpha of 51 is a fifth of 255, so red is 201 * 4 / 5 = 160, or 0xA0.
  constexpr unsigned long BLENDED = 0x77A05083;
  // The hint is centred in the half without the cursor. On a width of 400 that is around 300 for a
  // cursor at 199, and around 100 from 200 on.
  EXPECT_EQ(picker.Compose({}, hint, 199).GetPixel(290, 145), BLENDED);
  EXPECT_EQ(picker.Compose({}, hint, 200).GetPixel(290, 145), DESKTOP_WORD);
  EXPECT_EQ(picker.Compose({}, hint, 200).GetPixel(90, 145), BLENDED);

  Paint(hint, {900, 700}, CPixel(255, 0, 0, 51));
  EXPECT_EQ(picker.Compose({}, hint, 0).GetPixel(399, 299), BLENDED);
}

}  // namespace
