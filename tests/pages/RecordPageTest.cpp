// The Record page, the window picker and the countdown of the real program.

#include <gtest/gtest.h>

#include "base/Format.h"
#include "framework/DC.h"
#include "imaging/ImageHelpers.h"
#include "tests/support/Stage.h"
#include "tests/support/Wizard.h"

namespace {

constexpr COLORREF BLUE = RGB(0, 0, 255);
// Half of BLUE and half of pure green, rounded down: 255 / 2 gives 127 in both channels.
constexpr COLORREF TINTED_BLUE = RGB(0, 127, 127);
constexpr COLORREF SELECTION_GREEN = RGB(0, 0xC0, 0);

// The desktop's client area starts at 0, 0, so right and bottom also serve as the screen's width
// and height.
CRect Screen() { return CWindow(GetDesktopWindow()).ClientRect(); }

// The action is repeated: a window that has just opened may miss the mouse.
void AwaitPixel(
    CPoint at, COLORREF color, const std::function<void()>& action = [] {}) {
  Await(Format("the colour %06lx at %d, %d", color, at.x, at.y), [&] {
    action();
    // A null window gives the DC of the whole screen, so this reads what is really displayed,
    // whichever window drew it.
    return GetPixel(CClientDC(nullptr), at.x, at.y) == color;
  });
}

// The real cursor has to be in place before the message, which is sent without a point of its own.
void Hover(CWindow picker, CPoint at) {
  MoveMouse(at);
  picker.Send(WM_MOUSEMOVE);
}

// The pixel tested lies on the outermost line of the selection's right edge. With MK_SHIFT this
// still works for a union only if the window clicked last reaches furthest right, as the second
// one does in the test below: its right - 1 is 619, and the union ends at 620.
void ClickToSelect(CWindow picker, const CRect& window, WPARAM keys = 0) {
  AwaitPixel({window.right - 1, window.top + 10}, SELECTION_GREEN, [&] {
    Hover(picker, CenterOf(window));
    picker.Send(WM_LBUTTONDOWN, keys);
  });
}

class RecordPage : public testing::Test {
 protected:
  // Only the start of the text is compared, so more may follow it. On a 1024x768 screen the region
  // {240, 260, 620, 500} is awaited as "1024x768, Sel. 380x240 (240,260,620,500)".
  void AwaitRegion(const CRect& r) {
    const std::string info = Format("%dx%d, Sel. %dx%d (%d,%d,%d,%d)", Screen().right, Screen().bottom,
                                    r.Width(), r.Height(), r.left, r.top, r.right, r.bottom);
    Await(info, [&] { return page.Item(IDC_INFO).Text().starts_with(info); });
  }

  // Where the desktop's picture is, on the screen.
  CRect Preview() {
    // These margins have to agree with the page's layout, or the drags start at the wrong place.
    // Each part is scaled by itself, since Scale(20) + Scale(5) can round differently from
    // Scale(25).
    const CRect all = page.WindowRect();
    return FitRect({all.left + Scale(20) + Scale(5), all.top + Scale(32) + Scale(5),
                    all.right - Scale(295) - Scale(5), all.bottom - Scale(68) - Scale(5)},
                   {Screen().right, Screen().bottom});
  }

  CWindow OpenPicker() {
    Press(page, IDC_SELECT_AREA);
    Await("the picker", [&] {
      const std::vector<CWindow> windows = wizard.Windows();
      return !windows.empty() && windows.front().WindowRect() == Screen();
    });
    return wizard.Windows().front();
  }

  // The order of these three matters: the wizard needs the folder and the page needs the wizard,
  // and on destruction the wizard goes before the folder.
  CTempFolder temp;
  CWizard wizard{temp};
  CWindow page = wizard.Page(IDW_PAGE_CAPTURE);
};

TEST_F(RecordPage, ADragChoosesTheRegionAndASmallOneTheWholeScreen) {
  AwaitRegion(Screen());
  EXPECT_TRUE(page.Item(IDC_FPS_2).IsChecked());
  EXPECT_FALSE(page.Item(IDC_INCLUDE_AUDIO).IsChecked());
  page.RedrawWindowNow();
  Screenshot("record-page");

  const CRect preview = Preview();
  DragMouse({preview.left + 200, preview.top + 100}, {preview.left - 20, preview.top - 20});
  // The drag starts at the region's far corner and ends 20 pixels outside the preview, so the near
  // corner stops at 0, 0. The far corner is scaled up: in a preview 400 wide of a screen 1600
  // wide, 200 becomes 800.
  AwaitRegion({0, 0, 200 * Screen().right / preview.Width(), 100 * Screen().bottom / preview.Height()});
  Screenshot("record-page-dragged");

  // Wide but only 5 preview pixels high, which is too small for a region.
  DragMouse({preview.left + 50, preview.top + 50}, {preview.left + 250, preview.top + 55});
  AwaitRegion(Screen());
}

TEST_F(RecordPage, ThePickerTintsSelectsAndUnitesWindows) {
  const CRect first = CRect::At(240, 260, 200, 160);
  const CRect second = CRect::At(500, 300, 120, 200);
  const CStage firstStage(first, BLUE);
  const CStage secondStage(second, BLUE);

  CWindow picker = OpenPicker();
  ClickToSelect(picker, first);
  AwaitPixel({second.left, second.top}, TINTED_BLUE, [&] { Hover(picker, CenterOf(second)); });
  Screenshot("picker-tint");
  ClickToSelect(picker, second, MK_SHIFT);
  picker.Post(WM_KEYDOWN, VK_RETURN);
  AwaitRegion(first.Union(second));

  picker = OpenPicker();
  ClickToSelect(picker, first);
  // By now only the first window is selected, so finding the union again afterwards proves that
  // Escape dropped this choice.
  picker.Post(WM_KEYDOWN, VK_ESCAPE);
  wizard.AwaitClosed(picker);
  Await("the main window", [&] { return page.IsVisible(); });
  AwaitRegion(first.Union(second));

  Press(page, IDC_REFRESH);
  AwaitRegion(Screen());
}

TEST_F(RecordPage, TheCountdownCannotBeDismissedAndEscapeAfterwardsLeadsToEditing) {
  const CRect area = CRect::At(340, 260, 320, 240);
  const CStage stage(area, BLUE);
  wizard.PickWindow(stage.Window());
  // Taken before the button is pressed, so the time measured can't come out shorter than the
  // countdown. The unsigned difference stays right if the tick count wraps.
  const DWORD start = GetTickCount();
  Press(page, IDOK);
  const CWindow countdown = wizard.AwaitDialog("Are you ready?");
  Screenshot("countdown");
  for (const WPARAM key : {VK_RETURN, VK_ESCAPE}) countdown.Post(WM_KEYDOWN, key);
  countdown.Post(WM_CLOSE);
  wizard.AwaitClosed(countdown);
  EXPECT_GT(GetTickCount() - start, 5500u);

  // The frame lies wholly outside the recorded area: black two pixels out, white one pixel out,
  // and the area's own first column untouched.
  AwaitPixel({area.left - 2, area.top}, BLACK);
  AwaitPixel({area.left - 1, area.top}, WHITE);
  AwaitPixel({area.left, area.top}, BLUE);

  // A single press could be missed, so F10 is pressed again after each second in which the main
  // window hasn't come back.
  Await("the recording to stop", [&] {
    PressKeys({VK_F10});
    return WaitUntil([&] { return wizard.Frame().IsVisible(); }, std::chrono::seconds(1));
  });
  const CWindow after = wizard.AwaitDialog(CWizard::AFTER_RECORD_TITLE);
  Screenshot("after-record");
  EXPECT_TRUE(after.Item(IDC_INFO).Text().starts_with("Recorded, "));
  after.Post(WM_KEYDOWN, VK_ESCAPE);
  wizard.Page(IDW_PAGE_EDIT);
}

}  // namespace
