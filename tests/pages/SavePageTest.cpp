// The Save page of the real program.

#include <gtest/gtest.h>

#include "base/File.h"
#include "tests/pages/Web.h"
#include "tests/support/Stage.h"
#include "tests/support/Wizard.h"

namespace {

// The stage is the window being recorded, so it has to live until StopRecording. It is gone by the
// time the caller gets the page.
CWindow RecordAndGoToSave(CWizard& wizard) {
  const CStage stage(CRect::At(40, 60, 320, 240));
  wizard.PickWindow(stage.Window());
  wizard.StartRecording();
  wizard.StopRecording(IDC_AFTER_SAVE_NOW);
  return wizard.Page(IDW_PAGE_SAVE);
}

int EstimateOf(CWindow page) {
  // sizeof counts the terminating zero, so the 20 characters yield 21 and the blank after "about"
  // is skipped too. stoi stops at the first character that isn't a digit, and throws if no number
  // is there.
  return std::stoi(page.Item(IDC_ESTIMATE).Text().substr(sizeof "Estimate size: about"));
}

// A real click at the control's place on the screen, once the control is there to be clicked.
void ClickIcon(CWindow page, int id) { ClickMouse(CenterOf(AwaitControl(page, id).WindowRect())); }

TEST(SavePage, KeepsItsRules) {
  const CTempFolder temp;
  CWizard wizard(temp);
  const CWindow page = RecordAndGoToSave(wizard);
  Screenshot("save-page");
  EXPECT_FALSE(page.Item(IDC_NEWS).IsVisible() || page.Item(IDC_NEW_VERSION).IsVisible());

  Type(page, IDC_PATH, "a.b");
  Press(page, IDC_SAVE_NOW);
  wizard.Answer("Please specify a file");

  // Changing the kind keeps what has been typed.
  const int exeEstimate = EstimateOf(page);
  Type(page, IDC_PATH, temp.Path("movie.exe"));
  Type(page, IDC_TITLE, "A title");
  Press(page, IDC_KIND_AVI);
  Screenshot("save-page-avi");
  EXPECT_EQ(page.Item(IDC_PATH).Text(), temp.Path("movie.avi"));
  EXPECT_EQ(page.Item(IDC_TITLE).Text(), "A title");
  // The first estimate was read while the kind was still EXE, so the two can be compared.
  EXPECT_EQ(EstimateOf(page), 8 * exeEstimate);
  EXPECT_TRUE(page.Item(IDC_ESTIMATE).Text().ends_with("LARGE FILE for AVI format!!"));
  for (const int id : {IDC_QUALITY, IDC_TITLE, IDC_DESCRIPTION, IDC_SETTINGS})
    EXPECT_FALSE(page.Item(id).IsEnabled());

  // While the writer runs, here held up by its codec dialog, nothing can change or close under it.
  Press(page, IDC_SAVE_NOW);
  // The dialog is a second window of the program, and the newest one comes first in the list.
  Await("the codec dialog", [&] { return wizard.Windows().size() > 1; });
  const CWindow codecDialog = wizard.Windows().front();
  for (const int id : {IDC_KIND_EXE, IDC_PATH, IDC_SAVE_PROJECT, IDC_BACK, IDCANCEL, IDC_SAVE_NOW}) {
    EXPECT_FALSE(page.Item(id).IsEnabled()) << id;
  }
  // Sent, not posted, so the program has dealt with it before the test goes on. The steps that
  // follow need the page, and so show that it stayed open.
  wizard.Frame().Send(WM_CLOSE);

  // The project is saved even though the movie is not.
  Press(codecDialog, IDCANCEL);
  wizard.Answer("Can not write file");
  AwaitControl(page, IDC_SAVE_NOW);
  // A file that can't be opened for reading counts as absent.
  EXPECT_FALSE(CFile(temp.Path("movie.avi"), "rb").IsOpen());
  EXPECT_TRUE(CFile(temp.Path("movie.avi.svp"), "rb").IsOpen());

  Press(page, IDC_KIND_EXE);
  // One character more than the title may have; the longest allowed title, of 31, is saved further
  // down.
  page.Item(IDC_TITLE).SetText(std::string(32, 't'));
  Press(page, IDC_SAVE_NOW);
  wizard.Answer("no more than 31 characters");

  // Cancel forgets a change of the settings, and OK keeps it.
  bool kept = false;
  // The first round opens unchecked and is cancelled, so the second must open unchecked as well.
  // That one ends with OK, so the third must open checked.
  for (const int button : {IDCANCEL, IDOK, IDCANCEL}) {
    Press(page, IDC_SETTINGS);
    const CWindow setup = wizard.AwaitDialog("EXE setup");
    Screenshot("exe-setup");
    EXPECT_EQ(setup.Item(IDC_MAXIMIZED).IsChecked(), kept);
    Press(setup, IDC_MAXIMIZED);
    Press(setup, button);
    wizard.AwaitClosed(setup);
    kept = button == IDOK;
  }

  const std::string title(31, 't');
  Type(page, IDC_TITLE, title);
  // The project was saved along with the failed movie above, so this press turns the option off,
  // and no .svp file may appear beside the new movie.
  Press(page, IDC_SAVE_PROJECT);
  wizard.SaveMovie(temp.Path("movie.exe"));
  const Bytes movie = BytesOfFile(temp.Path("movie.exe"));
  // The title lies in the saved program as plain bytes, so a search of the whole file finds it.
  EXPECT_NE(std::string(movie.begin(), movie.end()).find(title), std::string::npos);
  EXPECT_FALSE(CFile(temp.Path("movie.exe.svp"), "rb").IsOpen());
}

TEST(SavePage, OffersTheNoticeTheNewVersionAndTheBannerLinks) {
  // The feed never comes, which must not hold up the exit.
  const CWebServer server({{VERSION_PATH, "<Program_Version>4.2<<Program_Change_Info>100%s better<"},
                           {NOTICE_PATH, "2020-02-03\r\nRead http://host/notice today"}});
  // Server and browser are both set up before the program starts, so that its first request
  // already reaches the server.
  CBrowser browser;
  const CTempFolder temp;
  CWizard wizard(temp);
  const CWindow page = RecordAndGoToSave(wizard);

  ClickIcon(page, IDC_NEW_VERSION);
  Screenshot("save-page-news");
  // The "%s" has to come through as it was sent, which shows that the text isn't used as a format.
  EXPECT_EQ(wizard.Answer("New version", IDYES), "New version v4.2 detected. Download?\r\n\r\n100%s better");
  EXPECT_TRUE(browser.NextAddress().ends_with("/download.htm?FromREKALO"));
  ClickIcon(page, IDC_NEWS);
  EXPECT_EQ(browser.NextAddress(), "http://host/notice");

  const CPoint middle = CenterOf(page.Item(IDC_BANNER).WindowRect());
  // The banner holds two links, one above the other, that meet at its middle. Two pixels to either
  // side are enough to tell them apart.
  ClickMouse({middle.x, middle.y - 2});
  EXPECT_TRUE(browser.NextAddress().ends_with("/rekalointro.htm"));
  ClickMouse({middle.x, middle.y + 2});
  EXPECT_TRUE(browser.NextAddress().ends_with("/marloop.htm"));

  DWORD year = 0;
  DWORD size = sizeof year;
  RegGetValueA(HKEY_CURRENT_USER, "Software\\Orvanta\\Tembrio\\Info", "LastNotifyYear", RRF_RT_REG_DWORD,
               nullptr, &year, &size);
  // The notice is dated 2020, so a later year shows that its own year isn't what was stored. If
  // the value is missing, year stays 0 and this fails.
  EXPECT_GT(year, 2020u);
  EXPECT_EQ(wizard.Close(), 0u);
}

}  // namespace
