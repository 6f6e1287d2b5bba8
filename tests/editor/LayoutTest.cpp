// Every page and pane of the real program, at the size that the window first has on the test's screen and at
// its DPI, and in the smallest window.

#include <vector>

#include "base/Format.h"
#include "tests/editor/Editing.h"

namespace {

CRect ScreenClientRect(CWindow window) {
  const CRect client = window.ClientRect();
  const CPoint origin = window.ToScreen({});
  return client.Moved(origin.x, origin.y);
}

// What of the window's client area shows through its parents and on the screen.
CRect VisiblePart(CWindow window) {
  CRect visible = ScreenClientRect(window);
  for (CWindow parent = window.Parent(); parent; parent = parent.Parent())
    visible = visible.Intersection(ScreenClientRect(parent));
  return visible.Intersection(window.WorkArea());
}

bool Encloses(const CRect& outer, const CRect& inner) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

bool HasScrollBar(CWindow window, LONG bars = WS_VSCROLL | WS_HSCROLL) {
  return GetWindowLongA(window, GWL_STYLE) & bars;
}

std::string Describe(CWindow control) {
  const CRect rect = control.WindowRect();
  return Format("control %d at (%d, %d, %d, %d)", GetDlgCtrlID(control), rect.left, rect.top, rect.right,
                rect.bottom);
}

std::vector<CWindow> VisibleChildren(CWindow window) {
  std::vector<CWindow> children;
  for (CWindow child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (child.IsVisible()) children.push_back(child);
  }
  return children;
}

// The controls that the window shows where neither it nor its scroll bars can bring them into view. How far
// the scroll bars reach is measured by moving them to both ends.
std::vector<std::string> Unreachable(CWindow window) {
  const auto scroll = [&](int vertical, int horizontal) {
    window.Send(WM_VSCROLL, vertical);
    window.Send(WM_HSCROLL, horizontal);
  };
  const std::vector<CWindow> children = VisibleChildren(window);
  scroll(SB_BOTTOM, SB_RIGHT);
  const CRect scrolled = children.front().WindowRect();
  scroll(SB_TOP, SB_LEFT);
  const CRect start = children.front().WindowRect();
  const CRect visible = VisiblePart(window);
  const CRect reach{visible.left, visible.top, visible.right + start.left - scrolled.left,
                    visible.bottom + start.top - scrolled.top};
  std::vector<std::string> unreachable;
  for (const CWindow child : children) {
    if (!Encloses(reach, child.WindowRect())) unreachable.push_back(Describe(child));
  }
  return unreachable;
}

// Every control that the window shows lies where it can be seen, or where the window's scroll bars can bring
// it, once the window has its size: the window manager may still be placing the window when it is shown.
void ExpectReachable(CWindow window, const std::string& name) {
  ASSERT_FALSE(VisibleChildren(window).empty()) << name;
  std::vector<std::string> unreachable;
  WaitUntil([&] { return (unreachable = Unreachable(window)).empty(); });
  EXPECT_EQ(unreachable, std::vector<std::string>{}) << name;
}

// A page of the wizard shows all of itself, without scrolling.
void ExpectWhole(CWindow page, const std::string& name) {
  EXPECT_FALSE(HasScrollBar(page)) << name;
  ExpectReachable(page, name);
}

class Layout : public Editing {
 protected:
  void ExpectPanesReachable(const std::string& size) const {
    for (const auto& [button, paneId, name] : {std::tuple{IDC_ADD_ANNOTATION, IDW_PANE_ANNOTATION, "callout"},
                                               {IDC_ADD_IMAGE, IDW_PANE_IMAGE, "picture"},
                                               {IDC_ADD_MOSAIC, IDW_PANE_BLUR, "mosaic"},
                                               {IDC_ADD_ZOOM, IDW_PANE_ZOOM, "zoom"}}) {
      const CWindow pane = Add(button, paneId);
      Screenshot("layout-" + size + "-" + name);
      // A pane is as wide as the page's column of buttons, and may only have to scroll down.
      EXPECT_FALSE(HasScrollBar(pane, WS_HSCROLL)) << name;
      ExpectReachable(pane, name);
      if (paneId == IDW_PANE_ANNOTATION) {  // Its other tab.
        pane.Item(IDW_ANNOTATION_TABS).Send(WM_KEYDOWN, VK_LEFT);
        // The tab strip posts the change to the pane, which then shows the tab's controls.
        Await("the General tab",
              [&] { return pane.Item(IDC_SET_PERIOD).IsVisible() && !pane.Item(IDC_TEXT).IsVisible(); });
        Screenshot("layout-" + size + "-callout-general");
        EXPECT_FALSE(HasScrollBar(pane, WS_HSCROLL)) << "callout, General";
        ExpectReachable(pane, "callout, General");
      }
      ClosePane(pane, IDCANCEL);
    }
  }
};

TEST_F(Layout, EveryControlCanBeReachedAtTheFirstSizeAndInTheSmallestWindow) {
  {
    CWizard first(temp);
    ExpectWhole(first.Page(IDW_PAGE_CAPTURE), "record");
    Screenshot("layout-first-record");
    first.Close();
  }
  Open();
  EXPECT_TRUE(Encloses(wizard->Frame().WorkArea(), ScreenClientRect(wizard->Frame())));
  ExpectWhole(page, "edit");
  Screenshot("layout-first-edit");
  ExpectPanesReachable("first");

  Press(page, IDC_FRAME_OPTIMIZE);
  ExpectWhole(wizard->Page(IDW_PAGE_OPTIMIZE), "optimize");
  Screenshot("layout-first-optimize");
  Press(wizard->Page(IDW_PAGE_OPTIMIZE), IDC_NEXT);
  Press(wizard->Page(IDW_PAGE_EDIT), IDOK);
  ExpectWhole(wizard->Page(IDW_PAGE_SAVE), "save");
  Screenshot("layout-first-save");

  // The window cannot be made smaller than this.
  wizard->Frame().Send(WM_SYSCOMMAND, SC_RESTORE);
  wizard->Frame().Move({0, 0, 1, 1});
  wizard->Frame().Send(WM_NULL);
  ExpectReachable(wizard->Page(IDW_PAGE_SAVE), "smallest save");
  Screenshot("layout-smallest-save");
  Press(wizard->Page(IDW_PAGE_SAVE), IDC_BACK);
  page = wizard->Page(IDW_PAGE_EDIT);
  ExpectReachable(page, "smallest edit");
  Screenshot("layout-smallest-edit");
  ExpectPanesReachable("smallest");
  Press(page, IDC_FRAME_OPTIMIZE);
  ExpectReachable(wizard->Page(IDW_PAGE_OPTIMIZE), "smallest optimize");
  Screenshot("layout-smallest-optimize");
}

}  // namespace
