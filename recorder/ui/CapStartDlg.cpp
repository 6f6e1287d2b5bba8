#include "recorder/ui/CapStartDlg.h"

#include "base/Format.h"
#include "imaging/ImageDrawing.h"
#include "recorder/capture/Global.h"
#include "recorder/capture/StringTab.h"
#include "recorder/ui/Look.h"
#include "recorder/ui/Messages.h"
#include "recorder/ui/Resource.h"

namespace {

constexpr int COUNTDOWN_SECONDS = 5;
constexpr UINT TICK_MS = 1000;
constexpr COLORREF HOT_KEY_COLOR = 0x0000FF;

// Layout units. The skins have their labels beside these places.
constexpr int DIGIT_HEIGHT = 80;
constexpr CPoint DIGIT_AT{170, 135};
constexpr CPoint SOUND_AT{103, 181};
constexpr CPoint DATE_AT{103, 213};
constexpr CPoint HOT_KEYS_AT{35, 240};

std::string LocalDateAndTime() {
  SYSTEMTIME now;
  GetLocalTime(&now);
  return Format("%d-%02d-%02d %02d:%02d", now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute);
}

}  // namespace

CCapStartDlg::CCapStartDlg() : CDialog(IDD_CAP_START) {}

void CCapStartDlg::OnInitDialog() {
  m_digitFont = MakeFont(LABEL_FACE, Scale(DIGIT_HEIGHT));
  ResizeToSkin();
  StartTimer(TIMER_UI, TICK_MS);
}

void CCapStartDlg::ResizeToSkin() {
  ResizeClient(Scale(theGlobal.skins.clip1.Size()));
  MakeTopMost();
}

void CCapStartDlg::OnTimer(UINT_PTR id) {
  if (id != TIMER_UI) return;
  if (m_seconds == COUNTDOWN_SECONDS) {
    StopTimer(TIMER_UI);
    return EndDialog(IDCANCEL);
  }
  ++m_seconds;
  RedrawWindowNow();
}

void CCapStartDlg::OnEraseBkgnd(CDC& dc) {
  const CQxImage& skin = m_seconds < COUNTDOWN_SECONDS ? theGlobal.skins.clip1 : theGlobal.skins.clip2;
  DrawImageFitted(dc, ClientRect(), skin, WHITE, true);
}

void CCapStartDlg::OnPaint(CDC& dc) {
  dc.Text(Scale(DATE_AT), LocalDateAndTime(), WHITE);
  dc.Text(Scale(SOUND_AT), theGlobal.includeAudio ? "YES" : "NO", WHITE);
  dc.Text(Scale(HOT_KEYS_AT), theStringTab.GetString("hotkeytip"), HOT_KEY_COLOR);
  const CSelection font = dc.Select(m_digitFont ? m_digitFont : Font());
  dc.Text(Scale(DIGIT_AT), Format("%d", COUNTDOWN_SECONDS - m_seconds), WHITE);
}
