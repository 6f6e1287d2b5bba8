/*
 * Checks drawing by reading single pixels back from a buffered device context, and checks screen
 * capture against a window of known colour. For the failure test, the system calls of a capture
 * are diverted to the functions below, which count what is made and released and let one named
 * call fail. That test sets the name and clears both counters before each capture.
 */
#include "framework/DC.h"
#include "imaging/ImageDrawing.h"
#include "tests/capture/DivertedCall.h"
#include "tests/imaging/TestImages.h"
#include "tests/support/Stage.h"

namespace {

// A colour that no test draws, so a pixel that still has it was not painted.
constexpr COLORREF UNTOUCHED = RGB(1, 2, 3);
constexpr COLORREF MARGIN = RGB(0, 255, 0);

// The device contexts and bitmaps that a capture makes and releases, while the named call fails.
int made = 0;
int released = 0;
// Empty when every call is to succeed.
std::string failing;

template <typename Handle>
Handle Made(Handle handle) {
  // A failed call returns null and leaves nothing to release, so it is not counted.
  made += handle != nullptr;
  return handle;
}

template <auto& Function, typename... Args>
auto Real(Args... args) {
  // The type of the function alone picks the diversion. Two diverted functions of the same type
  // would share one entry, so each type may occur only once.
  return CDivertedCall<std::remove_reference_t<decltype(Function)>>::real(args...);
}

HDC WINAPI GetScreenDC(HWND window) { return failing == "GetDC" ? nullptr : Made(Real<GetDC>(window)); }
HDC WINAPI CreateMemoryDC(HDC dc) {
  return failing == "CreateCompatibleDC" ? nullptr : Made(Real<CreateCompatibleDC>(dc));
}
HBITMAP WINAPI CreateBitmap(HDC dc, int width, int height) {
  return failing == "CreateCompatibleBitmap" ? nullptr
                                             : Made(Real<CreateCompatibleBitmap>(dc, width, height));
}
BOOL WINAPI Blit(HDC to, int x, int y, int width, int height, HDC from, int fromX, int fromY,
                 DWORD operation) {
  return failing != "BitBlt" && Real<BitBlt>(to, x, y, width, height, from, fromX, fromY, operation);
}
int WINAPI ReadBits(HDC dc, HBITMAP bitmap, UINT first, UINT count, void* bits, BITMAPINFO* info,
                    UINT usage) {
  // GetDIBits returns the number of rows it read, so 0 means failure.
  return failing == "GetDIBits" ? 0 : Real<GetDIBits>(dc, bitmap, first, count, bits, info, usage);
}
int WINAPI ReleaseScreenDC(HWND window, HDC dc) {
  ++released;
  return Real<ReleaseDC>(window, dc);
}
BOOL WINAPI DeleteMemoryDC(HDC dc) {
  ++released;
  return Real<DeleteDC>(dc);
}
BOOL WINAPI DeleteBitmap(HGDIOBJ object) {
  ++released;
  return Real<DeleteObject>(object);
}

class Drawing : public testing::Test {
 protected:
  void Clear() { dc.Fill(AREA, UNTOUCHED); }
  COLORREF At(int x, int y) { return GetPixel(dc, x, y); }

  static constexpr CRect AREA{0, 0, 1100, 300};
  // Must stay ahead of the buffered context, which is built from it.
  CClientDC screen{nullptr};
  CBufferedDC dc{screen, AREA};
};

TEST_F(Drawing, ALinearGradientFillsItsRectangle) {
  Clear();
  // The rectangle's corners are given in reverse, yet columns 10 to 29 and rows 20 to 119 must be
  // filled. The colours run from row 30 to row 110 and stay constant beyond: at row 50 a quarter
  // of the way is done, and red is 255 * 3/4 = 191.
  DrawGradient(dc, {30, 120, 10, 20}, {0, 30}, {0, 110}, true, RGB(255, 0, 100), RGB(0, 255, 100));
  for (const auto& [y, red] : {std::pair{20, 253}, {30, 253}, {50, 191}, {70, 127}, {119, 2}}) {
    for (const int x : {10, 29}) {
      EXPECT_NEAR(GetRValue(At(x, y)), red, 2) << y;
      EXPECT_NEAR(GetGValue(At(x, y)), 255 - red, 3) << y;
      EXPECT_NEAR(GetBValue(At(x, y)), 100, 2) << y;
    }
  }
  for (const auto [x, y] : {CPoint{9, 50}, {30, 50}, {20, 19}, {20, 120}}) EXPECT_EQ(At(x, y), UNTOUCHED);
}

TEST_F(Drawing, ARadialGradientCirclesItsFirstPoint) {
  DrawGradient(dc, {0, 0, 100, 100}, {50, 50}, {90, 50}, false, RGB(255, 255, 255), 0);
  // Each point lies 20 from the centre, half the radius of 40; the last one is 12 across and 16
  // up.
  for (const auto [x, y] : {CPoint{30, 50}, {50, 70}, {62, 34}}) EXPECT_NEAR(GetRValue(At(x, y)), 127, 2);
  // With both points equal the radius is zero: the centre keeps the first colour and its neighbour
  // already has the last.
  DrawGradient(dc, {0, 0, 100, 100}, {50, 50}, {50, 50}, false, RGB(255, 255, 255), 0);
  EXPECT_NEAR(GetRValue(At(50, 50)), 253, 2);
  EXPECT_NEAR(GetRValue(At(51, 50)), 2, 2);
}

TEST_F(Drawing, AFittedImageIsUprightBetweenItsMargins) {
  // Shrunk and enlarged by the resizer, and enlarged by GDI.
  for (const int width : {2000, 100, 800}) {
    SCOPED_TRACE(width);
    const CTestImage image(width, width / 10, [=](int, int y) { return y < width / 20 ? 0xFF0000 : 0xFF; });
    Clear();
    DrawImageFitted(dc, {10, 10, 1010, 210}, image, MARGIN, true);
    // The picture is ten times as wide as high, so it becomes 1000 by 100 in a space of 1000 by
    // 200. That leaves 50 rows of margin on each side: rows 60 to 159 hold the picture, red above
    // blue.
    const std::pair<int, COLORREF> rows[] = {{9, UNTOUCHED},       {10, MARGIN},          {59, MARGIN},
                                             {60, RGB(255, 0, 0)}, {159, RGB(0, 0, 255)}, {160, MARGIN},
                                             {209, MARGIN},        {210, UNTOUCHED}};
    for (const auto& [y, color] : rows) EXPECT_EQ(At(1009, y), color) << y;
  }

  const CTestImage square(4, 4, Words(16, 0xFF));
  for (const bool fillMargins : {false, true}) {
    Clear();
    DrawImageFitted(dc, {0, 0, 101, 50}, square, MARGIN, fillMargins);
    // The square becomes 50 by 50. Of the 51 spare columns 25 go to the left, so it covers columns
    // 25 to 74.
    for (const int x : {25, 74}) EXPECT_EQ(At(x, 49), RGB(0, 0, 255));
    for (const int x : {0, 24, 75, 100}) EXPECT_EQ(At(x, 49), fillMargins ? MARGIN : UNTOUCHED);
  }
}

TEST(CaptureDesktop, HoldsEveryBandInItsPlace) {
  const CSize screen{GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  ASSERT_NE(screen.cy % 32, 0) << "The last band should be a short one.";
  CQxImage image;
  const auto showsStage = [&](int x, int y) { return image.GetPixel2(x, y) == PixelOf(0x0A78FA); };
  // Across several bands, and inside the last one.
  for (const CRect place : {CRect::At(200, 50, 100, 200), CRect::At(400, screen.cy - 20, 100, 20)}) {
    const CStage stage(place, RGB(10, 120, 250));
    const int middle = place.top + place.Height() / 2;
    // The window may take a while to appear, so the capture is repeated until it shows.
    ASSERT_TRUE(WaitUntil([&] {
      return CaptureDesktop(image) && showsStage(place.left, place.top) &&
             showsStage(place.right - 1, middle - 1);
    }));
    ASSERT_EQ(image.Size(), screen);
    for (int y = 0; y < screen.cy; ++y) {
      // The stage's colour fills only its upper half, so a band that is upside down or in the
      // wrong place shows up in some row.
      ASSERT_EQ(showsStage(place.left, y), y >= place.top && y < middle) << y;
      ASSERT_FALSE(showsStage(place.left - 1, y)) << y;
    }
  }
}

TEST(CaptureDesktop, FailsAndLeavesNothingWhenAnyCallFails) {
  const CDivertedCall<decltype(GetDC)> getDC("user32", "GetDC", GetScreenDC);
  const CDivertedCall<decltype(ReleaseDC)> releaseDC("user32", "ReleaseDC", ReleaseScreenDC);
  const CDivertedCall<decltype(CreateCompatibleDC)> createDC("gdi32", "CreateCompatibleDC", CreateMemoryDC);
  const CDivertedCall<decltype(DeleteDC)> deleteDC("gdi32", "DeleteDC", DeleteMemoryDC);
  const CDivertedCall<decltype(CreateCompatibleBitmap)> createBitmap("gdi32", "CreateCompatibleBitmap",
                                                                     CreateBitmap);
  const CDivertedCall<decltype(DeleteObject)> deleteObject("gdi32", "DeleteObject", DeleteBitmap);
  const CDivertedCall<decltype(BitBlt)> blit("gdi32", "BitBlt", Blit);
  const CDivertedCall<decltype(GetDIBits)> readBits("gdi32", "GetDIBits", ReadBits);
  for (const char* call :
       {"", "GetDC", "CreateCompatibleDC", "CreateCompatibleBitmap", "BitBlt", "GetDIBits"}) {
    SCOPED_TRACE(call);
    failing = call;
    made = released = 0;
    // A snapshot from before must not pass for a new one.
    CTestImage image(16, 16, Slope);
    EXPECT_EQ(CaptureDesktop(image), failing.empty());
    EXPECT_EQ(image.HasPixels(), failing.empty());
    // Holds on every path: what was made before the failing call must still be released.
    EXPECT_EQ(released, made);
    // The screen, a memory device context and a bitmap.
    if (failing.empty()) {
      EXPECT_EQ(made, 3);
    }
  }
}

}  // namespace
