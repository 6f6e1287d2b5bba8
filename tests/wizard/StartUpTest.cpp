/*
 * Starts the real program under good and bad conditions and checks its windows, messages and exit
 * codes. Each test has a temporary folder of its own, so that no auto-save or working file passes
 * from one to the next. Tests that spoil the skin run a copy of the program from that folder and
 * leave the built one alone.
 */
#include <gtest/gtest.h>

#include "base/File.h"
#include "tests/support/Wizard.h"

namespace {

TEST(StartUp, ASecondCopyBringsTheFirstBackAndEnds) {
  const CTempFolder temp;
  CWizard first(temp);
  const CWindow frame = first.Frame();
  EXPECT_EQ(frame.Text(), "REKALO");
  frame.Send(WM_SYSCOMMAND, SC_MINIMIZE);
  Await("the window to be minimised", [&] { return IsIconic(frame); });

  // The same temporary folder as the first copy; this one has to end with code 0 without being
  // asked.
  EXPECT_EQ(CWizard(temp).AwaitExit(), 0u);
  Await("the window to come back", [&] { return !IsIconic(frame); });
  EXPECT_EQ(first.Close(), 0u);
}

TEST(StartUp, AMissingSkinEndsTheProgramWithAMessage) {
  const CTempFolder temp;
  const std::string files = HostPath(ProductPath("Rekalo.exe")) + " " + HostPath(ProductPath("skin"));
  // The copy lacks one picture of the skin. The assertion stops the test if the shell could not
  // prepare it.
  ASSERT_EQ(
      RunOnHost("cd " + HostPath(temp.Path()) + " && cp -r " + files + " . && rm skin/captip.png").status, 0);

  CWizard wizard(temp, temp.Path("Rekalo.exe"));
  wizard.AwaitDialog("Pellow");
  wizard.Answer("Error in load program data!");
  EXPECT_EQ(wizard.AwaitExit(), 0u);
}

TEST(StartUp, SkinsOfAnySizeAreSafe) {
  const CTempFolder temp;
  const std::string files = HostPath(ProductPath("Rekalo.exe")) + " " + HostPath(ProductPath("skin"));
  // Pictures far larger than usual, or only one pixel high, take the place of the skin's own.
  // Drawing and closing normally is all that is asked of the program.
  ASSERT_EQ(
      RunOnHost(
          "cd " + HostPath(temp.Path()) + " && cp -r " + files + " . && cd skin" +
          " && convert -size 2400x1400 xc:teal start.png && convert -size 3000x1 xc:red titleright.png" +
          " && convert -size 2000x300 xc:black steps.png && cp steps.png selectstep.png")
          .status,
      0);

  CWizard wizard(temp, temp.Path("Rekalo.exe"));
  wizard.Frame().RedrawWindowNow();
  EXPECT_EQ(wizard.Close(), 0u);
}

TEST(StartUp, TheWindowHasASmallestSizeThatItsPageFills) {
  const CTempFolder temp;
  CWizard wizard(temp);
  const CWindow page = wizard.Page(IDW_PAGE_CAPTURE);
  Await("the smallest size", [&] {
    // Asks for less than the minimum, so the window must come out at 640 by 480. The move is
    // repeated until the page has followed as well.
    wizard.Frame().Move({100, 100, 200, 200});
    const CRect frame = wizard.Frame().WindowRect();
    const CRect view = page.Parent().ClientRect();
    // The page leaves 2 pixels free at the left, right and bottom, and 76 at the top.
    return frame.Width() == 640 && frame.Height() == 480 &&
           page.Parent().ItemRect(IDW_PAGE_CAPTURE) == CRect{2, 76, view.right - 2, view.bottom - 2};
  });
}

TEST(StartUp, TheAboutWindowIsCentredOnTheScreenAndClosesAtAClick) {
  const CTempFolder temp;
  CWizard wizard(temp);
  wizard.Frame().MoveTo({10, 40});
  wizard.Command(ID_APP_ABOUT);
  const CWindow about = wizard.AwaitDialog("");
  EXPECT_FALSE(wizard.Frame().IsEnabled());
  // One pixel of tolerance, because halving an odd size rounds.
  EXPECT_NEAR(CenterOf(about.WindowRect()).x, GetSystemMetrics(SM_CXSCREEN) / 2, 1);
  ClickMouse(CenterOf(about.WindowRect()));
  CWizard::AwaitClosed(about);

  wizard.Command(ID_APP_EXIT);
  EXPECT_EQ(wizard.AwaitExit(), 0u);
}

TEST(StartUp, ADeclinedAutoSaveStaysAndADamagedOneIsKeptAside) {
  const CTempFolder temp;
  const std::string autoSave = temp.Path("tembrioauto.svp");
  // Forty bytes of 0xFF are no valid project, yet the file's presence is enough for the offer to
  // recover it.
  WriteBytesToFile(autoSave, Bytes(40, 0xFF));
  {
    CWizard declining(temp);
    declining.Answer("recover it?", IDNO);
    // Returns when the program handles messages again, so the refusal has been dealt with before
    // this copy goes.
    declining.Frame().Send(WM_NULL);
  }
  // Being asked again shows that the refusal left the auto-save in place.
  CWizard accepting(temp);
  accepting.Answer("recover it?", IDYES);
  accepting.Answer("Bad format when reading from project file");
  accepting.Answer("It is kept as");
  EXPECT_EQ(accepting.Close(), 0u);
  EXPECT_FALSE(CFile(autoSave, "rb").IsOpen());
  // The damaged file is moved aside with its contents unchanged.
  EXPECT_EQ(BytesOfFile(temp.Path("tembrioauto 1.svp")), Bytes(40, 0xFF));
}

TEST(StartUp, FailuresAreReportedAndLeaveTheRecordPageUsable) {
  const CTempFolder temp;
  CWizard wizard(temp);
  wizard.LoadProject(temp.Path("missing.svp"));
  wizard.Answer("Can not open file");

  WriteBytesToFile(temp.Path("damaged.svp"), Bytes(40, 0xFF));
  wizard.LoadProject(temp.Path("damaged.svp"));
  wizard.Answer("Bad format when reading from project file");

  DeleteFileA(wizard.WorkingFile().c_str());
  // A folder of the same name keeps the program from creating its working file.
  ASSERT_TRUE(CreateDirectoryA(wizard.WorkingFile().c_str(), nullptr));
  Press(wizard.Page(IDW_PAGE_CAPTURE), IDOK);
  wizard.Answer("Unexpected error happens.");

  ASSERT_TRUE(RemoveDirectoryA(wizard.WorkingFile().c_str()));
  // With the folder gone, the same button must work: the countdown shows that the failure left
  // nothing behind.
  Press(wizard.Page(IDW_PAGE_CAPTURE), IDOK);
  wizard.AwaitDialog("Are you ready?");
}

}  // namespace
