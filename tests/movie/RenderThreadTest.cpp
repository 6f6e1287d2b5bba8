#include "recorder/movie/RenderThread.h"
#include "tests/movie/Listener.h"
#include "tests/movie/Movies.h"

namespace {

constexpr CRect BLACK_CELL{176, 0, 192, 16};  // The counter's highest bit.

class RenderThread : public testing::Test {
 protected:
  // The level of BLACK_CELL in the next picture; -1 when none comes.
  int NextLevel() {
    if (!page.Await(WM_PREVIEW_READY) || !renderer.TakePicture()) return -1;
    return LevelOf(renderer.GetFrameImage(), BLACK_CELL);
  }

  CTestMovie test{{.duration = 300}};
  CExObject& picture = test.AddImage({100, 200}, BLACK_CELL, {255, 255, 255, 255});
  CListener page;
  CRenderThread renderer{test.project, test.movie};
};

TEST_F(RenderThread, ShowsAnObjectFromItsStartUntilJustBeforeItsEnd) {
  ASSERT_TRUE(renderer.Start(page));
  for (const auto& [time, level] : {std::pair{90, 0}, {100, 255}, {190, 255}, {200, 0}}) {
    test.movie.SeekTo(time);
    renderer.RequestRender(true);
    EXPECT_NEAR(NextLevel(), level, 2) << time;
    EXPECT_EQ(FrameNumberOf(renderer.GetFrameImage()) & 0xFF, time / 25);
  }
}

TEST_F(RenderThread, PlaysOutAFadeWhoseRequestWasOvertakenAndWhoseObjectIsGone) {
  picture.fadeIn = true;
  test.movie.SeekTo(100);
  renderer.CollectFadingObjects(90, 100);
  renderer.RequestRender(true);
  renderer.CollectFadingObjects(100, 110);
  renderer.RequestRender(false);
  test.project.DeleteObject(&picture);

  ASSERT_TRUE(renderer.Start(page));
  for (const int level : {54, 104, 154, 204, 254}) EXPECT_NEAR(NextLevel(), level, 2);
  renderer.RequestRender(false);
  EXPECT_NEAR(NextLevel(), 0, 2);
}

TEST_F(RenderThread, MakesCursorImagesOfTheIconsWithTheArrowsTipInTheCorner) {
  const CCursorImages& images = renderer.LoadCursorImages();
  for (const CQxImage* image : {&images.cursorImage, &images.leftClickImage, &images.rightClickImage}) {
    ASSERT_EQ(image->Size(), (CSize{32, 32}));
    EXPECT_GT(std::ranges::count(image->Pixels(), 255, &CPixel::alpha), 50);
    EXPECT_EQ(image->Row(31)[31].alpha, 0);
  }
  EXPECT_EQ(images.cursorImage.Row(3)[1].alpha, 255);
}

}  // namespace
