#include "recorder/ui/AboutDlg.h"

#include "imaging/ImageDrawing.h"
#include "recorder/capture/Global.h"
#include "recorder/ui/Messages.h"
#include "recorder/ui/Resource.h"
#include "recorder/ui/WizardPictures.h"

namespace {

constexpr UINT TICK_MS = 66;
constexpr int LAST_TICK = 20;

bool ScaleForScreen(const CQxImage& skin, CQxImage& scaled) {
  const CSize size = Scale(skin.Size());
  return size == skin.Size() ? scaled.DuplicateFrom(&skin) : ResampleImage(skin, scaled, size);
}

}  // namespace

CAboutDlg::CAboutDlg(Role role) : CDialog(IDD_ABOUT), m_role(role) {}

void CAboutDlg::OnInitDialog() {
  if (!CaptureBackground() || !ScaleForScreen(theGlobal.skins.start, m_picture)) return OnCancel();
  ResizeClient(m_picture.Size());
  CenterOnScreen();
  MakeTopMost();
  BlendStep(0);  // The window is painted before its first tick.
  StartTimer(TIMER_UI, TICK_MS);
}

bool CAboutDlg::CaptureBackground() {
  CaptureDesktop(theGlobal.desktop);
  return theGlobal.desktop.HasPixels();
}

void CAboutDlg::OnTimer(UINT_PTR) {
  if (m_tick <= LAST_TICK) {
    BlendStep(m_tick++);
    RedrawWindowNow();
    return;
  }
  StopTimer(TIMER_UI);
  if (m_role == SPLASH) OnCancel();
}

void CAboutDlg::BlendStep(int tick) {
  BlendSplash(m_picture, theGlobal.desktop, ToScreen({}), SplashAlpha(tick), m_blend);
}

void CAboutDlg::OnPaint(CDC& dc) {
  if (m_blend.HasPixels()) DrawImage(dc, CPoint{}, m_blend);
}
