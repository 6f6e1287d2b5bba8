#include "recorder/ui/PellowApp.h"

#include "framework/CommonDialogs.h"
#include "imaging/ImageDrawing.h"
#include "recorder/capture/Global.h"
#include "recorder/capture/StringTab.h"
#include "recorder/movie/QovPlayThread.h"
#include "recorder/movie/RenderThread.h"
#include "recorder/ui/AboutDlg.h"
#include "recorder/ui/Resource.h"
#include "recorder/ui/WebNotifyThread.h"

namespace {

constexpr char MUTEX_NAME[] = "Rekalo2";

bool Fail(const char* message) {
  ShowMessage(message);
  return false;
}

CSize InitialFrameSize() {
  return {GetSystemMetrics(SM_CXSCREEN) * 3 / 4, GetSystemMetrics(SM_CYSCREEN) * 5 / 6};
}

}  // namespace

CPellowApp::CPellowApp() : CWinApp(APPLICATION_TITLE) { MapCommand(ID_APP_ABOUT, &CPellowApp::OnAppAbout); }

bool CPellowApp::InitInstance() {
  if (!m_singleInstance.Check(MUTEX_NAME, theStringTab.GetString("tittle"))) return false;
  if (!theGlobal.LoadData()) return Fail("Error in load program data!");
  if (!CaptureDesktop(theGlobal.desktop)) return Fail("Error in capturing screen!");
  CAboutDlg(CAboutDlg::SPLASH).DoModal();

  CMainFrame& frame = m_frame.emplace();
  SetMainWindow(&frame);
  if (!frame.LoadFrame(IDR_MAINFRAME, InitialFrameSize())) return Fail("Can not load main frame");
  frame.ShowFirst();
  frame.RedrawWindowNow();
  frame.CheckAutoSave();
  return true;
}

// Every worker ends here, while the pages and the global objects that it uses are still whole.
void CPellowApp::ExitInstance() {
  theWebNotifyThread.Stop();
  theRenderThread.EndThread();
  thePlayThread.Shutdown();
  theGlobal.Shutdown();
}

void CPellowApp::OnAppAbout() {
  // The picture fades in over a copy of the screen, which should not show the menu.
  m_frame->RedrawWindowNow();
  CAboutDlg(CAboutDlg::ABOUT).DoModal();
}
