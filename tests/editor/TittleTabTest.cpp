/*
 * Sends mouse and key messages to a real tab strip in a small popup window and looks at what the
 * parent is told. The strip posts a message to its parent when a tab is chosen, and the helpers
 * take that message from the queue after each action. A test must therefore read the answer to one
 * action before the next.
 */
#include <gtest/gtest.h>

#include "recorder/ui/Messages.h"
#include "recorder/ui/TittleTab.h"

namespace {

constexpr int WIDTH = 200;
constexpr CPoint LEFT_ARROW{WIDTH - 30, 10};
constexpr CPoint RIGHT_ARROW{WIDTH - 10, 10};

// Tabs without a text are 32 pixels wide, and the first begins at 5.
class TabStrip : public testing::Test, private CWnd {
 protected:
  void Open(int tabCount) {
    ASSERT_TRUE(CreateEx(0, WS_POPUP | WS_VISIBLE, CRect::At(50, 50, WIDTH, 30), nullptr, nullptr));
    for (int i = 0; i < tabCount; ++i) tabs.AddTab("");
    ASSERT_TRUE(tabs.Create(*this, 1, WS_VISIBLE, ClientRect()));
    tabs.RedrawWindowNow();
  }

  void Mouse(UINT message, CPoint point) const { tabs.Send(message, 0, MAKELPARAM(point.x, point.y)); }
  void Click(CPoint point) const {
    Mouse(WM_LBUTTONDOWN, point);
    Mouse(WM_LBUTTONUP, point);
  }

  // The tab that the parent has been told of; -1 when it has been told nothing.
  int Announced() const {
    MSG message;
    // Removing the message keeps it from being taken as the answer to a later click. The number
    // comes from the strip's selection.
    return PeekMessageA(&message, *this, WM_TAB_CHANGED, WM_TAB_CHANGED, PM_REMOVE) ? tabs.GetCurSel() : -1;
  }
  int TabAt(int x) const {
    Click({x, 10});
    return Announced();
  }
  int TabAfterKey(UINT key) const {
    tabs.Send(WM_KEYDOWN, key);
    return Announced();
  }

  CTittleTab tabs;
};

TEST_F(TabStrip, TellsOfEveryClickOnATabAndOfKeysThatMove) {
  Open(2);
  EXPECT_EQ(TabAt(6), 0);
  // The second tab begins at 5 + 32 = 37, but the first column of a tab does not respond.
  EXPECT_EQ(TabAt(37), -1);
  EXPECT_EQ(TabAt(38), 1);
  // The last tab is already chosen, so the key moves nothing and the parent hears nothing.
  EXPECT_EQ(TabAfterKey(VK_RIGHT), -1);
  EXPECT_EQ(TabAfterKey(VK_UP), 0);
  EXPECT_EQ(TabAfterKey(VK_LEFT), -1);
}

TEST_F(TabStrip, ScrollsNoFurtherThanItsTabsAndOnlyForAWholeClick) {
  Open(7);
  // Pressed on the arrow but released elsewhere: tab 0 must still end at 36.
  Mouse(WM_LBUTTONDOWN, RIGHT_ARROW);
  Mouse(WM_MOUSEMOVE, {100, 10});
  Mouse(WM_LBUTTONUP, {100, 10});
  EXPECT_EQ(TabAt(36), 0);

  // The last tab begins at 5 + 6 * 32 = 197, out of reach until the strip scrolls.
  for (int i = 0; i < 4; ++i) Click(RIGHT_ARROW);
  EXPECT_EQ(TabAt(154), 6);
  EXPECT_EQ(TabAt(155), -1);

  // Back at the start, the edges are those of a strip that never scrolled.
  for (int i = 0; i < 3; ++i) Click(LEFT_ARROW);
  EXPECT_EQ(TabAt(5), -1);
  EXPECT_EQ(TabAt(6), 0);
}

}  // namespace
