/*
 * These tests drive real windows through messages and compare what the controls, menus and pixels
 * then show. The fixture makes the application object before each test body, and the windows are
 * locals of the test, so they go first. Posted input takes effect when PumpMessages runs, while
 * sent messages are handled before the call returns. Message boxes would block a test, so a timer
 * closes them and keeps their text for comparison.
 */
#include <gtest/gtest.h>

#include "framework/Dialog.h"
#include "framework/FormView.h"
#include "framework/WinApp.h"
#include "tests/framework/Forms.h"
#include "tests/support/TestSupport.h"

namespace {

constexpr COLORREF PAINT = RGB(200, 0, 100);

// Dismisses the message boxes that open during its life, and keeps their text.
class CMessageCatcher {
 public:
  // A timer without a window calls Catch from whichever loop dispatches messages, including the
  // message box's own, so it fires while the caller is still blocked. Clearing the text lets an
  // empty string mean that no box came up.
  CMessageCatcher() : m_timer(SetTimer(nullptr, 0, 10, Catch)) { text.clear(); }
  ~CMessageCatcher() { KillTimer(nullptr, m_timer); }

  // Static, because a timer callback is given no object to store into.
  static inline std::string text;

 private:
  static void CALLBACK Catch(HWND, UINT, UINT_PTR, DWORD) {
    // "#32770" is the window class of dialogs and message boxes. The title must match the name
    // that CTestApp passes on.
    const CWindow box = FindWindowA("#32770", "Test");
    if (!box) return;
    // A message box gives its text control the id 0xFFFF.
    text = box.Item(0xFFFF).Text();
    box.Post(WM_CLOSE);
  }

  UINT_PTR m_timer;
};

struct CTestApp : CWinApp {
  CTestApp() : CWinApp("Test") {
    MapCommand(ID_APPLICATION, [this] { ++commands; });
  }
  bool InitInstance() override { return true; }
  int commands = 0;
};

struct CTestDialog : CDialog {
  CTestDialog() : CDialog(IDD_TEST_DIALOG) {
    MapControl(IDC_PERCENT, EN_CHANGE, [this] { ++changes; });
  }
  void DoDataExchange(CDataExchange& exchange) override {
    // The order matters to the tests: when both name and number are wrong, the name is the one
    // reported.
    exchange.Text(IDC_NAME, name, 3);
    exchange.Number(IDC_PERCENT, percent, 1, 100);
    exchange.Check(IDC_FLAG, flag);
  }
  std::string name = "abc";
  uint32_t percent = 7;
  bool flag = false;
  int changes = 0;
};

struct CTestForm : CFormView {
  CTestForm() : CFormView(IDD_TEST_FORM) {
    MapCommand(IDCANCEL, [this] { ++cancels; });
  }
  void OnPaint(CDC& dc) override { dc.Fill(ClientRect(), PAINT); }
  int cancels = 0;
};

struct CTestFrame : CFrameWnd {
  CTestFrame() {
    // The first function is the action, the second says whether the command is allowed at the
    // moment.
    MapCommand(
        ID_GUARDED, [this] { ++commands; }, [this] { return allowed; });
    LoadFrame(IDR_TEST_FRAME, {600, 500});
    form.Create(*this, 1, WS_VISIBLE);
  }
  CTestForm form;
  bool allowed = false;
  int commands = 0;
};

class Windows : public testing::Test {
 protected:
  // The key is posted, not sent, so that it passes through the message loop, where keys can be
  // turned into commands.
  static void PressKey(CWindow window, UINT key) {
    window.Post(WM_KEYDOWN, key);
    PumpMessages();
  }

  CTestApp app;
};

TEST_F(Windows, ValidationNamesTheFaultAndKeepsTheOldValues) {
  constexpr char NO_NUMBER[] = "Enter a positive integer.";
  constexpr char OUT_OF_RANGE[] = "Enter an integer between 1 and 100.";
  // An empty message marks valid input. The number 4294967301 is 2^32 + 5, which would pass as 5
  // if it were cut to 32 bits, and the longest one exceeds 64 bits as well.
  const struct {
    const char* name;
    const char* percent;
    const char* message;
  } cases[] = {{"xyz", " 100 ", ""},
               {"wxyz", "x", "Enter no more than 3 characters."},
               {"", "", NO_NUMBER},
               {"", "-1", NO_NUMBER},
               {"", "5x", NO_NUMBER},
               {"", "0", OUT_OF_RANGE},
               {"", "101", OUT_OF_RANGE},
               {"", "4294967301", OUT_OF_RANGE},
               {"", "99999999999999999999999", OUT_OF_RANGE}};
  for (const auto& entry : cases) {
    SCOPED_TRACE(entry.percent);
    CTestDialog dialog;
    ASSERT_TRUE(dialog.CreateModeless(nullptr));
    dialog.Item(IDC_NAME).SetText(entry.name);
    dialog.Item(IDC_PERCENT).SetText(entry.percent);
    dialog.Item(IDC_FLAG).SetCheck(true);

    // Has to exist before ReadControls, which does not return until its message box is closed.
    const CMessageCatcher messages;
    const bool valid = *entry.message == '\0';
    EXPECT_EQ(dialog.ReadControls(), valid);
    EXPECT_EQ(messages.text, entry.message);
    // On a fault the members keep their initial 7 and false, although the check box is set.
    EXPECT_EQ(dialog.percent, valid ? 100u : 7u);
    EXPECT_EQ(dialog.flag, valid);
  }
}

TEST_F(Windows, FillingTheControlsIsNotTakenForTyping) {
  CTestDialog dialog;
  ASSERT_TRUE(dialog.CreateModeless(nullptr));
  EXPECT_EQ(dialog.Item(IDC_PERCENT).Text(), "7");
  // Creating the dialog wrote "7" into the edit control, yet no change was counted; the SetText
  // below counts as one.
  EXPECT_EQ(dialog.changes, 0);
  dialog.Item(IDC_PERCENT).SetText("8");
  EXPECT_EQ(dialog.changes, 1);
}

TEST_F(Windows, ACommandRunsOnlyWhileItIsHandledAndAllowed) {
  CTestFrame frame;
  const HMENU menu = GetSubMenu(GetMenu(frame), 0);
  const auto offered = [&](int id) {
    // The frame updates the gray state when a menu is about to open, so the message must come
    // before the state is read.
    frame.Send(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu));
    return !(GetMenuState(menu, id, MF_BYCOMMAND) & MF_GRAYED);
  };
  for (const bool allowed : {false, true}) {
    frame.allowed = allowed;
    PressKey(frame.form.Item(IDC_NAME), VK_F5);
    frame.Send(WM_COMMAND, ID_GUARDED);
    // The key and the direct command count once each: 2 when allowed. The first round, not
    // allowed, must leave 0.
    EXPECT_EQ(frame.commands, allowed ? 2 : 0);
    EXPECT_EQ(offered(ID_GUARDED), allowed);
  }
  EXPECT_FALSE(offered(ID_UNHANDLED));
  // The frame has no handler for this one; the application's makes it available.
  EXPECT_TRUE(offered(ID_APPLICATION));
  frame.Send(WM_COMMAND, ID_APPLICATION);
  EXPECT_EQ(app.commands, 1);
}

TEST_F(Windows, EscapeDoesNotPressADisabledButton) {
  CTestFrame frame;
  PressKey(frame.form.Item(IDC_NAME), VK_ESCAPE);
  frame.form.Item(IDCANCEL).Enable(false);
  PressKey(frame.form.Item(IDC_NAME), VK_ESCAPE);
  // Only the first Escape counts, as the button was still enabled then.
  EXPECT_EQ(frame.form.cancels, 1);
}

TEST_F(Windows, ASmallFormScrollsToItsLastControlAndBackWhenItGrows) {
  CTestFrame frame;
  CTestForm& form = frame.form;
  const CRect whole = form.ClientRect();
  const CRect button = form.ItemRect(IDCANCEL);

  form.Move({0, 0, whole.right, whole.bottom / 2});  // The vertical bar calls for the horizontal one.
  form.Send(WM_VSCROLL, SB_BOTTOM);
  form.Send(WM_HSCROLL, SB_RIGHT);
  // Scrolled to both ends, the button touches the corner of the visible area, give or take a pixel
  // of rounding.
  EXPECT_NEAR(form.ItemRect(IDCANCEL).bottom, form.ClientRect().bottom, 1);
  EXPECT_NEAR(form.ItemRect(IDCANCEL).right, form.ClientRect().right, 1);

  // With room for everything again, the scroll offset must return to zero, or the button would
  // stay displaced.
  form.Move(whole);
  EXPECT_EQ(form.ClientRect(), whole);
  EXPECT_EQ(form.ItemRect(IDCANCEL), button);
}

TEST_F(Windows, PaintingShowsInsideGroupBoxesAndSparesOtherControls) {
  CTestFrame frame;
  const auto colorAt = [&](int id) {
    const CRect rect = frame.form.ItemRect(id);
    return GetPixel(CClientDC(frame.form), (rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
  };
  frame.Show();
  ASSERT_TRUE(WaitUntil([&] {
    return PumpMessages() && colorAt(IDC_GROUP) == PAINT && colorAt(IDC_NAME) == GetSysColor(COLOR_WINDOW);
  }));
  // Repaints the form alone. If its fill ran over the child controls, the name field would now
  // show PAINT, as nothing redraws it.
  RedrawWindow(frame.form, nullptr, nullptr, RDW_INVALIDATE | RDW_NOCHILDREN | RDW_UPDATENOW);
  EXPECT_EQ(colorAt(IDC_NAME), GetSysColor(COLOR_WINDOW));
}

TEST_F(Windows, PumpingLeavesTheRequestToQuitForTheMainLoop) {
  CTestFrame frame;
  frame.Post(WM_CLOSE);
  // False reports the request to quit. Run below must still find that request, or it would wait
  // forever.
  EXPECT_FALSE(PumpMessages());
  EXPECT_FALSE(frame.form);
  EXPECT_EQ(app.Run(), 0);
}

}  // namespace
