// The Edit and Optimize pages of the real program.

#include <windows.h>

#include <commctrl.h>

#include <algorithm>

#include "imaging/ImageDrawing.h"
#include "recorder/edit/Annotation.h"
#include "recorder/edit/ProjectFile.h"
#include "tests/editor/Editing.h"

namespace {

// Where the program puts a new object, in frame coordinates. The drags start from these corners,
// so they miss if the program's placement changes. The callout is smaller but has the same centre,
// (160, 120).
constexpr CRect NEW_RECT{80, 60, 240, 180};
constexpr CRect NEW_CALLOUT_RECT{137, 102, 183, 138};
constexpr CRect PICTURE_AREA{112, 48, 176, 112};
constexpr CRect CALLOUT_AREA{200, 40, 310, 140};

CPoint TopLeft(const CRect& rect) { return {rect.left, rect.top}; }
CPoint BottomRight(const CRect& rect) { return {rect.right, rect.bottom}; }

int CountPixels(const CQxImage& picture, const CRect& area, bool (*matches)(CPixel)) {
  int count = 0;
  for (int y = area.top; y < area.bottom; ++y) {
    for (int x = area.left; x < area.right; ++x) count += matches(picture.Row(y)[x]);
  }
  return count;
}

bool IsOrange(CPixel pixel) { return pixel.red > pixel.blue + 80; }
// Half the ground's level, so that plain ground does not count as dark.
bool IsDark(CPixel pixel) { return pixel.GetGray2() < GROUND_LEVEL / 2; }

class EditPage : public Editing {
 protected:
  // Each drag moves one corner and leaves the opposite one. The callout goes from 137..183 to
  // 200..310: its left edge would pass the old right edge at 183 and the sides would change
  // places, so the right corner has to go first.
  void DragCorners(const CRect& from, const CRect& to) const {
    const bool growsRight = to.right > from.right;  // So that the corners never meet.
    if (growsRight) Drag(BottomRight(from), BottomRight(to));
    Drag(TopLeft(from), TopLeft(to));
    if (!growsRight) Drag(BottomRight(from), BottomRight(to));
  }

  void AddMosaic() const {
    const CWindow pane = Add(IDC_ADD_MOSAIC, IDW_PANE_BLUR);
    Press(pane, IDC_OUTSIDE);
    DragCorners(NEW_RECT, SECRET_AREA);
    Screenshot("edit-mosaic");
    ClosePane(pane, IDOK);
  }

  void AddCallout() const {
    const CWindow pane = Add(IDC_ADD_ANNOTATION, IDW_PANE_ANNOTATION);
    DragCorners(NEW_CALLOUT_RECT, CALLOUT_AREA);
    Type(pane, IDC_TEXT, "Hi");
    ClosePane(pane, IDOK);
  }

  void AddWhitePicture() const {
    const std::string path = temp.Path("white.png");
    ASSERT_EQ(RunOnHost("convert -size 50x50 xc:white " + HostPath(path)).status, 0);
    const CWindow pane = Add(IDC_ADD_IMAGE, IDW_PANE_IMAGE);
    // Placed 30 too low and then dragged by its middle, so that moving is tried as well as
    // resizing.
    DragCorners(NEW_RECT, PICTURE_AREA.Moved(0, 30));
    Drag(CenterOf(PICTURE_AREA.Moved(0, 30)), CenterOf(PICTURE_AREA));
    // Posted and not sent: a sent command would not return while the file dialog is open, and the
    // next line has to answer that dialog.
    pane.Post(WM_COMMAND, ID_IMAGE_FROM_FILE);
    wizard->ChooseFile(path);
    Await("the picture to show", [&] { return ShowsWhite(CenterOf(PICTURE_AREA)); });
    Screenshot("edit-image");
    ClosePane(pane, IDOK);
  }

  void AddZoom() const {
    const CWindow pane = Add(IDC_ADD_ZOOM, IDW_PANE_ZOOM);
    // Aims much further than there is room for, so the zoom stops at the frame's lower right
    // corner, at (160, 120, 320, 240).
    Drag(CenterOf(NEW_RECT), {FRAME.cx - 1, FRAME.cy - 1});
    Screenshot("edit-zoom");
    ClosePane(pane, IDOK);
  }

  // Leaves the dialog open, and the caller has to dismiss it.
  CWindow BeginDelay() const {
    Press(page, IDC_ADD_DELAY);
    wizard->Answer("Proceed?", IDYES);
    return wizard->AwaitDialog("Delay");
  }

  void MakeSmallest() {
    wizard->Frame().Move(Scale(CRect::At(40, 40, 640, 480)));
    // Waits until frame 0 is found at its place in the new layout, so this works only while frame
    // 0 is the one shown.
    AwaitFrame(0);
  }

  LRESULT RowCount() const { return page.Item(IDW_OBJECT_LIST).Send(LVM_GETITEMCOUNT); }
};

TEST_F(EditPage, EditsSurviveUndoRedoAndANewRunAndAreInTheSavedMovie) {
  Open();
  // Frames are 25 hundredths of a second apart, so time 100 is frame 4. Each object begins at the
  // time shown when it is added.
  Seek(100, 4);
  AddMosaic();
  AddCallout();
  Screenshot("edit-objects");
  Seek(450, 18);
  AddWhitePicture();
  Seek(800, 32);
  AddZoom();
  Cut(500, 600);

  Seek(50, 2);
  // This delay and the next cut are undone again and must leave no trace in the saved movie.
  const CWindow delay = BeginDelay();
  Type(delay, IDC_DELAY, "1500");
  CProgram::Dismiss(delay, IDOK);
  AwaitFrame(0);
  wizard->Command(ID_EDIT_UNDO);
  Cut(200, 300);
  wizard->Command(ID_EDIT_UNDO);
  // Cut has taken 100 off, but the undo gives them back to the movie. Without this, Seek would
  // work with a duration that is too short and click in the wrong place.
  duration += 100;
  Seek(50, 2);
  // The proposed length is accepted, which adds 200 at time 50.
  CProgram::Dismiss(BeginDelay(), IDOK);
  AwaitFrame(0);
  // The undos take back the delay and then the cut from 500 to 600, and the redos bring both back,
  // so the project saved next must contain both.
  for (int command : {ID_EDIT_UNDO, ID_EDIT_UNDO, ID_EDIT_REDO, ID_EDIT_REDO}) wizard->Command(command);
  wizard->SaveProject(temp.Path("edited.svp"));

  OpenProject(temp.Path("edited.svp"));
  const CSavedMovie movie = Export();
  EXPECT_EQ(movie.duration, 1100u);
  // Times from 50 on are moved by the delay of 200, and those after the cut also by -100. So 250
  // shows the old time 50, frame 2, and 725 shows 725 - 200 + 100 = 625, frame 25.
  const std::pair<uint32_t, int> frames[] = {{240, 1}, {250, 2}, {450, 10}, {690, 19}, {725, 25}};
  for (const auto& [time, number] : frames) EXPECT_EQ(FrameNumberOf(movie.At(time)), number) << time;

  // The mosaic and the callout now last from 300 to 600, and the picture from 650 to 850.
  for (uint32_t time : {290, 300, 590, 600, 650, 840, 850}) {
    SCOPED_TRACE(time);
    const CQxImage& picture = movie.At(time);
    const bool isCovered = time >= 300 && time < 600;
    EXPECT_EQ(ShowsSecret(picture), !isCovered);
    EXPECT_EQ(CountPixels(picture, CALLOUT_AREA, IsOrange) > 500, isCovered);
    // Only the middle of the callout is searched, since its outline and shadow are dark too.
    EXPECT_EQ(CountPixels(picture, CALLOUT_AREA.Deflated(30, 25), IsDark) > 20, isCovered) << "The text";
    EXPECT_EQ(LevelOf(picture, PICTURE_AREA.Deflated(4, 4)) > 240, time >= 650 && time < 850);
  }
  EXPECT_EQ(movie.zooms.at(900), (CRect{160, 120, 320, 240}));
}

TEST_F(EditPage, CancelDeletesOnlyTheNewObjectAndUndoClosesThePane) {
  Open();
  MakeSmallest();
  // Cancelling an object that was just added removes it altogether.
  ClosePane(Add(IDC_ADD_IMAGE, IDW_PANE_IMAGE), IDCANCEL);
  EXPECT_EQ(RowCount(), 0);

  const CWindow zoomPane = Add(IDC_ADD_ZOOM, IDW_PANE_ZOOM);
  EXPECT_FALSE(page.Item(IDC_DELETE).IsEnabled());
  ClosePane(zoomPane, IDOK);
  // The first zoom still covers this time, so a second one is refused with a message.
  Press(page, IDC_ADD_ZOOM);
  wizard->Answer("another focus effect");

  // The zoom is chosen in the list while the callout is still new, moved, and cancelled.
  const CWindow calloutPane = Add(IDC_ADD_ANNOTATION, IDW_PANE_ANNOTATION);
  Screenshot("edit-smallest");
  Type(calloutPane, IDC_TEXT, "Hi");
  // Sent straight to the list, so it works without the keyboard focus. The End key chooses the
  // last row, here the zoom.
  page.Item(IDW_OBJECT_LIST).Send(WM_KEYDOWN, VK_END);
  EXPECT_TRUE(zoomPane.IsVisible());
  EXPECT_FALSE(calloutPane.IsVisible());
  // (100, 80) is inside the zoom but outside the callout. The zoom has been accepted before, so
  // cancelling must give it back its old rectangle and not delete it.
  Drag({100, 80}, {130, 100});
  ClosePane(zoomPane, IDCANCEL);
  const ObjectList objects = SavedObjects();
  ASSERT_EQ(objects.size(), 2u);
  EXPECT_EQ(objects[0]->rect, NEW_RECT);
  EXPECT_EQ(dynamic_cast<const CAnnotation&>(*objects[1]).text, "Hi") << "Typed just before leaving";

  // Callout and zoom both cover this point, and the click is to find the smaller one, the callout.
  ClickMouse(OnScreen(CenterOf(NEW_CALLOUT_RECT)));
  Type(AwaitControl(page, IDW_PANE_ANNOTATION), IDC_TEXT, "Gone before the timer");
  // Must take back the whole callout, although text was typed in its pane a moment ago, and leave
  // the zoom as the only row.
  wizard->Command(ID_EDIT_UNDO);
  EXPECT_FALSE(calloutPane.IsVisible());
  EXPECT_EQ(RowCount(), 1);

  ClickMouse(OnScreen({100, 80}));
  Press(page, IDC_DELETE);
  EXPECT_FALSE(zoomPane.IsVisible());
  EXPECT_TRUE(SavedObjects().empty());
}

TEST_F(EditPage, RefusesBadCutsAndDelaysAndPlaysZoomed) {
  Open({.duration = 6000});
  // No start or end has been set, so the cut would take the whole movie.
  Press(page, IDC_CUT_CLIP);
  wizard->Answer("Proceed?", IDYES);
  wizard->Answer("Can not delete all movie");

  const CWindow delay = BeginDelay();
  Screenshot("delay");
  // One more than the limit. The dialog stays open after the message and still has to be
  // dismissed.
  Type(delay, IDC_DELAY, "60001");
  Press(delay, IDOK);
  wizard->Answer("between 0 and 60000");
  CProgram::Dismiss(delay, IDCANCEL);

  // Zoomed into the lower right quarter, the lamp shows where there was only ground.
  const CPoint zoomedLamp{128, 96};
  // The zoom covers the lower right quarter at twice the size, so the view's (128, 96) shows the
  // frame's (160 + 64, 120 + 48) = (224, 168), where the lamp is. Adding the zoom alone must not
  // change the preview; only playing does, and pausing brings back the whole frame.
  AddZoom();
  EXPECT_FALSE(ShowsWhite(zoomedLamp));
  Press(page, IDC_PLAY_PAUSE);
  Await("the zoomed view", [&] { return ShowsWhite(zoomedLamp); });
  Screenshot("edit-playing");
  Press(page, IDC_PLAY_PAUSE);
  Await("the whole frame", [&] { return ShowsWhite(CenterOf(LAMP_AREA)); });
}

TEST_F(EditPage, OkAppliesPeriodAndOpacityAndCancelRestoresThePicture) {
  Open();
  Seek(200, 8);
  const CWindow pane = Add(IDC_ADD_IMAGE, IDW_PANE_IMAGE);
  pane.Send(WM_COMMAND, ID_IMAGE_FADE_WHITE);
  // 50 percent is stored as 127 of 255, rounded down.
  Type(pane, IDC_OPACITY, "50");
  Press(pane, IDC_SET_PERIOD);
  const CWindow period = wizard->AwaitDialog("Set Period");
  // A new object at 200 ends at 500. The start goes back by 50 to 150, and the end forward by 100
  // and back by 50 to 550, which makes 4.0 seconds.
  for (int id : {IDC_START_MINUS, IDC_END_PLUS_1S, IDC_END_MINUS}) Press(period, id);
  Screenshot("period");
  CProgram::Dismiss(period, IDOK);
  Await("the new period", [&] { return pane.Item(IDC_PERIOD).Text() == "0:01 - 0:05  4.0(s)"; });
  ClosePane(pane, IDOK);
  const CPoint ground{20, 220};
  Await("the veil", [&] { return ShownLevel(ground) > GROUND_LEVEL; });

  // Opens the accepted picture again. Cancelling now has to restore the white one, so red must be
  // 255 in the saved project.
  page.Item(IDW_OBJECT_LIST).Send(WM_KEYDOWN, VK_END);
  pane.Send(WM_COMMAND, ID_IMAGE_FADE_BLACK);
  Await("the shade", [&] { return ShownLevel(ground) < GROUND_LEVEL; });
  ClosePane(pane, IDCANCEL);

  const ObjectList objects = SavedObjects();
  const auto& picture = dynamic_cast<const CImgObject&>(*objects.at(0));
  EXPECT_EQ(std::pair(picture.start, picture.end), std::pair(150u, 550u));
  EXPECT_EQ(picture.rect, CRect::At(0, 0, FRAME.cx, FRAME.cy));
  EXPECT_EQ(picture.opacity, 127);
  EXPECT_EQ(picture.source->Row(0)[0].red, 255);
}

TEST_F(EditPage, TypingShowsByItselfAndTheNextCalloutTakesTheLastStyle) {
  Open();
  const CWindow pane = Add(IDC_ADD_ANNOTATION, IDW_PANE_ANNOTATION);
  Type(pane, IDC_TEXT, "First");
  // A point just below the bubble's upper edge. Nothing is pressed after typing, so the preview
  // has to follow the text by itself.
  const CPoint inBubble{CenterOf(NEW_CALLOUT_RECT).x, NEW_CALLOUT_RECT.top + 4};
  Await("the callout", [&] { return ShownLevel(inBubble) != GROUND_LEVEL; });
  Pick(pane, IDC_FONT, 0);
  Press(pane, IDC_BOLD);
  const CRect label = pane.ItemRect(IDC_ANGLE_LABEL);
  // A point on the dial's upper part, above its centre, so pressing there turns the pointer to
  // about -pi/2. The tolerance below allows for the rounding to whole pixels.
  const CPoint topOfDial{label.right + Scale(20), label.top + Scale(2)};
  pane.Send(WM_LBUTTONDOWN, 0, MAKELPARAM(topOfDial.x, topOfDial.y));
  Screenshot("callout-text");
  // Goes back to the tab on the left, which holds the fade-out button.
  pane.Item(IDW_ANNOTATION_TABS).Send(WM_KEYDOWN, VK_LEFT);
  Press(pane, IDC_FADE_OUT);
  Screenshot("callout-general");
  ClosePane(pane, IDOK);
  // Accepted untouched: the second callout is to take over the font, bold and fade-out, but not
  // the text.
  ClosePane(Add(IDC_ADD_ANNOTATION, IDW_PANE_ANNOTATION), IDOK);

  const ObjectList objects = SavedObjects();
  const auto& first = dynamic_cast<const CAnnotation&>(*objects.at(0));
  const auto& second = dynamic_cast<const CAnnotation&>(*objects.at(1));
  EXPECT_EQ(first.text, "First");
  EXPECT_NEAR(first.angle, -1.57, 0.1) << "Upwards";
  EXPECT_EQ(second.text, "");
  EXPECT_EQ(second.faceName, first.faceName);
  EXPECT_TRUE(second.bold && second.fadeOut && !second.italic);
}

TEST_F(EditPage, KeysGoToTheOpenPaneAndNotToDone) {
  Open();
  const CWindow calloutPane = Add(IDC_ADD_ANNOTATION, IDW_PANE_ANNOTATION);
  // The type is spelled out because the list mixes char and int constants, from which none can be
  // deduced. Return must start a new line in the text and not close the pane.
  for (const BYTE key : std::initializer_list<BYTE>{'A', VK_SPACE, VK_RETURN, 'B'}) PressKeys({key});
  Await("the typed text", [&] { return calloutPane.Item(IDC_TEXT).Text() == "a \r\nb"; });
  PressKeys({VK_TAB});
  PressKeys({VK_ESCAPE});
  Await("the callout to go", [&] { return RowCount() == 0; });

  const CWindow mosaicPane = Add(IDC_ADD_MOSAIC, IDW_PANE_BLUR);
  // Tab and Shift+Tab bring the focus back to where it was. Return must then accept the mosaic and
  // leave the page itself open.
  PressKeys({VK_TAB});
  PressKeys({VK_SHIFT, VK_TAB});
  PressKeys({VK_RETURN});
  Await("the pane to close", [&] { return !mosaicPane.IsVisible(); });
  EXPECT_TRUE(page.IsVisible());
  EXPECT_EQ(RowCount(), 1);
}

TEST_F(EditPage, FramesDroppedByRuleAndByHandAreNotInTheSavedMovie) {
  Open({.duration = 250});
  Press(page, IDC_FRAME_OPTIMIZE);
  const CWindow optimizer = wizard->Page(IDW_PAGE_OPTIMIZE);
  const CWindow strip = optimizer.Item(IDW_FRAME_LIST);
  // Cells are 90 wide and the click goes to their middle. At a height of 85 it switches the frame
  // on or off, and at 40 it selects the frame.
  const auto click = [&](int cell, int y) {
    strip.Send(WM_LBUTTONDOWN, 0, MAKELPARAM(Scale(cell * 90 + 45), Scale(y)));
  };
  EXPECT_EQ(optimizer.Item(IDC_INFO).Text(), "Original 10 frames, optimized to 10 frames.");
  Screenshot("optimize-empty");
  Await("the thumbnails",
        [&] { return CWizard::ShowsThumbnail(optimizer, 0) && CWizard::ShowsThumbnail(optimizer, 9); });

  // Dropped by hand first, so that the reset has something to bring back.
  click(8, 85);
  Press(optimizer, IDC_RESET_ALL);
  wizard->Answer("Enable all changed frames", IDYES);
  // Keeps every second frame: 0, 2, 4, 6 and 8. The clicks below bring back 1 and drop 2, which
  // leaves 0, 1, 4, 6 and 8.
  Press(optimizer, IDC_OPTIMIZE_MORE);
  EXPECT_EQ(optimizer.Item(IDC_INFO).Text(), "Original 10 frames, optimized to 5 frames.");
  EXPECT_FALSE(optimizer.Item(IDC_OPTIMIZE_MORE).IsEnabled());
  click(1, 85);
  click(4, 40);
  Screenshot("optimize");
  Press(optimizer, IDC_SHOW_ALL);
  // Cell 2 is frame 2 whether or not dropped frames are listed, since 0, 1 and 2 are all kept at
  // this point.
  click(2, 85);
  wizard->Frame().Move(Scale(CRect::At(40, 40, 640, 480)));
  Screenshot("optimize-smallest");

  Press(optimizer, IDC_NEXT);
  // The frame selected in the strip is the one that the Edit page shows next.
  AwaitFrame(4);
  std::vector<int> numbers;
  for (const auto& [time, picture] : Export().pictures) numbers.push_back(FrameNumberOf(*picture));
  EXPECT_EQ(numbers, (std::vector{0, 1, 4, 6, 8}));
}

// Undo steps hold no thumbnails or block maps, and neither did projects saved after an undo.
TEST_F(EditPage, ShowsTheThumbnailsAndChangesOfFramesInAProjectSavedAfterAnUndoOrWithoutThem) {
  const std::string path = temp.Path("saved.svp");
  const std::pair<std::string, std::function<void()>> openings[] = {
      {"after-undo",
       [&] {
         Open({.duration = 250});
         Cut(100, 150);
         wizard->Command(ID_EDIT_UNDO);
         wizard->SaveProject(path);
         OpenProject(path);
       }},
      {"without-them",
       [&] {
         CTestMovie test({.duration = 250, .size = FRAME});
         // Takes out both things that the page would otherwise read from the project, so it has to
         // make them itself.
         test.ChangeEachEntry([](CRecordEntry& entry) {
           entry.blockMap.clear();
           entry.thumbnail = nullptr;
         });
         ASSERT_TRUE(WriteProject(path, test.project, test.movie));
         OpenProject(path);
       }},
  };
  for (const auto& [name, open] : openings) {
    SCOPED_TRACE(name);
    open();
    Press(page, IDC_FRAME_OPTIMIZE);
    const CWindow optimizer = wizard->Page(IDW_PAGE_OPTIMIZE);
    Await("the thumbnails", [&] {
      for (int cell = 0; cell < 10; ++cell) {
        if (!CWizard::ShowsThumbnail(optimizer, cell)) return false;
      }
      return true;
    });

    // Frame 1 beside frame 0; then the changed blocks outlined, or no longer. What the page paints reaches
    // the screen a little later, so each picture is awaited as a change from the one before.
    const CPoint origin = optimizer.ToScreen({0, 0});
    const CRect client = optimizer.ClientRect();
    // The lowest 185 of the page are left out, so that a change down there is not taken for one in
    // the previews.
    const CRect previews = CRect::At(origin.x, origin.y, client.right, client.bottom - Scale(185));
    // The capture that ends the wait stays in after and serves as before in the next call. A
    // failed capture is simply tried again.
    const auto awaitChange = [&](const std::string& what, const CQxImage& before, CQxImage& after) {
      Await(what, [&] {
        if (!CaptureDesktop(after)) return false;
        for (int y = previews.top; y < previews.bottom; ++y) {
          if (!std::equal(before.Row(y) + previews.left, before.Row(y) + previews.right,
                          after.Row(y) + previews.left))
            return true;
        }
        return false;
      });
    };
    CQxImage unselected, selected, toggled;
    ASSERT_TRUE(CaptureDesktop(unselected));
    optimizer.Item(IDW_FRAME_LIST).Send(WM_LBUTTONDOWN, 0, MAKELPARAM(Scale(90 + 45), Scale(40)));
    awaitChange("frame 1", unselected, selected);
    Screenshot("optimize-" + name);
    Press(optimizer, IDC_SHOW_DIFF);
    awaitChange("the outlines of the changed blocks to toggle", selected, toggled);
  }
}

}  // namespace
