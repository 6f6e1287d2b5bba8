#include <gtest/gtest.h>

#include "recorder/ui/WizardPictures.h"

namespace {

struct CPlainImage : CQxImage {
  CPlainImage(int width, int height, CPixel color) {
    Create(width, height);
    std::fill(Pixels().begin(), Pixels().end(), color);
  }
};

uint32_t Rgb(const CQxImage& image, int x, int y) { return image.GetPixel(x, y) & 0xFFFFFF; }

TEST(WizardHeader, DarkensTheCurrentLabelFullyAndTheOthersToASixth) {
  const CPlainImage labels(428, 40, {9, 9, 9, 255});
  const CPlainImage highlight(100, 30, {0, 0, 255, 255});
  const CPlainImage title(50, 64, {255, 0, 0, 128});
  CQxImage header;
  ASSERT_TRUE(ComposeHeader({labels, highlight, title}, 1, 600, header));

  constexpr uint32_t BACKGROUND = 0xF0FFF0, FAINT = 0xC8D5C8, INK = 0, HIGHLIGHTED = 0xAA0000,
                     TITLE = 0x777FF7;
  const struct {
    int x, y;
    uint32_t color;
  } cases[] = {{32, 20, BACKGROUND}, {33, 12, BACKGROUND}, {33, 13, FAINT},        {217, 20, FAINT},
               {218, 30, INK},       {219, 25, INK},       {219, 26, HIGHLIGHTED}, {317, 51, HIGHLIGHTED},
               {352, 51, INK},       {353, 51, FAINT},     {353, 52, BACKGROUND},  {549, 0, BACKGROUND},
               {550, 0, TITLE},      {599, 63, TITLE}};
  for (const auto& [x, y, color] : cases) EXPECT_EQ(Rgb(header, x, y), color) << x << "," << y;
}

TEST(WizardHeader, ShowsTheEndOfATitleThatIsTooWideAndReadsNothingOutsideItsSkins) {
  const CPlainImage huge(700, 300, {0, 0, 0, 0});
  CPlainImage title(100, 1, {0, 0, 0, 255});
  title.PutPixel(60, 0, {1, 2, 3, 255});
  CQxImage header;
  ASSERT_TRUE(ComposeHeader({huge, huge, title}, 2, 40, header));
  EXPECT_EQ(Rgb(header, 0, 0), 0x030201u);
  EXPECT_EQ(Rgb(header, 0, 1), 0xF0FFF0u);
}

TEST(Splash, FadesInOverTheDesktopAndIsOpaqueBeyondIt) {
  const CPlainImage picture(6, 6, {255, 100, 0, 255});
  const CPlainImage desktop(2, 2, {0, 100, 255, 255});
  for (const auto& [tick, color] :
       {std::pair{0, 0xFC6403u}, {7, 0x1C64E3u}, {8, 0x0064FFu}, {20, 0x0064FFu}}) {
    CQxImage blend;
    ASSERT_TRUE(BlendSplash(picture, desktop, {-2, -2}, SplashAlpha(tick), blend));
    EXPECT_EQ(Rgb(blend, 3, 3), color) << tick;
    EXPECT_EQ(Rgb(blend, 1, 3), 0x0064FFu);
    EXPECT_EQ(Rgb(blend, 3, 4), 0x0064FFu);
  }
}

}  // namespace
