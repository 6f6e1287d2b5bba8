#include "recorder/ui/CapturePage.h"

#include "base/Format.h"
#include "framework/Resources.h"
#include "imaging/ImageDrawing.h"
#include "recorder/capture/Global.h"
#include "recorder/capture/StringTab.h"
#include "recorder/ui/FullDlg.h"
#include "recorder/ui/Look.h"
#include "recorder/ui/MainFrame.h"
#include "recorder/ui/Resource.h"
#include "recorder/ui/UserSettings.h"

namespace {

constexpr COLORREF NO_SNAPSHOT_COLOR = 0x404040;

// Layout units.
constexpr CRect PREVIEW_MARGINS{20, 32, 295, 68};
constexpr int PREVIEW_PADDING = 5;
constexpr int TIP_RISE = 28;
constexpr int TIP_ROOM = 56;  // What the hint takes besides its text, and a gap.
constexpr int FILM_TOP = 120;

// Keeps the main window out of a picture of the desktop.
class CMainWindowHidden {
 public:
  CMainWindowHidden() {
    constexpr DWORD REPAINT_MS = 1000;  // For the windows that it has uncovered.
    MainFrame().Show(false);
    Sleep(REPAINT_MS);
  }
  ~CMainWindowHidden() { MainFrame().Show(); }
};

bool HasDesktopThemes() {
  constexpr DWORD FIRST_MAJOR_VERSION = 6;
  OSVERSIONINFOA version{};
  version.dwOSVersionInfoSize = sizeof version;
  return GetVersionExA(&version) && version.dwMajorVersion >= FIRST_MAJOR_VERSION;
}

void NoteFirstUse() {
  static bool noted = false;
  if (std::exchange(noted, true)) return;
  if (ReadRegDword(INFO_KEY, "FirstTime", 1) != 0) WriteRegDword(INFO_KEY, "FirstTime", 0);
}

}  // namespace

CCapturePage::CCapturePage() : CCreateableFormView(IDD_CAPTURE_PAGE) {
  MapCommand(IDC_FPS_1, &CCapturePage::OnBnClickedFps1);
  MapCommand(IDC_FPS_2, &CCapturePage::OnBnClickedFps2);
  MapCommand(IDC_FPS_4, &CCapturePage::OnBnClickedFps4);
  MapCommand(IDC_FPS_FASTEST, &CCapturePage::OnBnClickedFpsFastest);
  MapCommand(IDC_INCLUDE_AUDIO, &CCapturePage::OnBnClickedIncludeAudio);
  MapCommand(IDC_REFRESH, &CCapturePage::OnBnClickedRefresh);
  MapCommand(IDC_SELECT_AREA, &CCapturePage::OnBnClickedSelectArea);
  MapCommand(IDOK, &CCapturePage::OnOK);
  MapMessage(WM_CAPTURECHANGED, [this](WPARAM, LPARAM) { EndDrag(); });
}

void CCapturePage::OnInitialUpdate() {
  SetScrollSize({});
  Item(IDC_INCLUDE_AUDIO).SetCheck(theGlobal.includeAudio);
  Item(IDC_SELECT_AREA).SetButtonIcon(IDI_PICK_WINDOW);
  Item(IDC_THEME_HINT).Show(HasDesktopThemes());
  UpdateFpsRadios();
  SelectWholeScreen();
  UpdateRectInfo({});
}

void CCapturePage::OnSize() {
  const auto [w, h] = LayoutSize();
  Item(IDC_REFRESH).Place(20, h - 35, 85, 25);
  Item(IDC_SELECT_AREA).Place(106, h - 35, 25, 25);
  Item(IDC_INFO).Place(135, h - 30, w - 400, 15);
  Item(IDOK).Place(w - 250, h - 45, 235, 40);
  Item(IDC_SEPARATOR).Place(w - 263, 10, 2, h - 30);
  Item(IDC_CAPTURE_CAPTION).Place(w - 245, 10, 200, 20);
  Item(IDC_FPS_1).Place(w - 235, 30, 150, 20);
  Item(IDC_FPS_2).Place(w - 235, 50, 150, 20);
  Item(IDC_FPS_4).Place(w - 235, 70, 150, 20);
  Item(IDC_FPS_FASTEST).Place(w - 235, 90, 150, 20);
  Item(IDC_INCLUDE_AUDIO).Place(w - 245, 120, 150, 20);
  Item(IDC_ADVANCE).Place(w - 100, 140, 80, 20);
  Item(IDC_THEME_HINT).Place(w - 245, 150, 200, 40);
}

// Options

void CCapturePage::OnBnClickedFpsFastest() { ChooseFrameRate(FRAME_RATE_FASTEST); }

void CCapturePage::ChooseFrameRate(int framesPerSecond) {
  theGlobal.frameRate = framesPerSecond;
  UpdateFpsRadios();
}

void CCapturePage::UpdateFpsRadios() {
  Item(IDC_FPS_1).SetCheck(theGlobal.frameRate == 1);
  Item(IDC_FPS_2).SetCheck(theGlobal.frameRate == 2);
  Item(IDC_FPS_4).SetCheck(theGlobal.frameRate == 4);
  Item(IDC_FPS_FASTEST).SetCheck(theGlobal.frameRate == FRAME_RATE_FASTEST);
}

void CCapturePage::OnBnClickedIncludeAudio() { theGlobal.includeAudio = Item(IDC_INCLUDE_AUDIO).IsChecked(); }

void CCapturePage::OnOK() { MainFrame().StartRecording(); }

// The region

void CCapturePage::OnBnClickedRefresh() {
  const CMainWindowHidden hidden;
  CaptureDesktop(theGlobal.desktop);
  SelectWholeScreen();
}

void CCapturePage::OnBnClickedSelectArea() {
  const CMainWindowHidden hidden;
  CFullDlg picker;
  if (picker.DoModal() != IDOK) return;
  theGlobal.desktop.DuplicateFrom(&picker.Snapshot());
  SetRegion(picker.Selection());
}

void CCapturePage::SetRegion(const CRect& region) {
  theGlobal.captureRect = region;
  m_preview.DarkenOutsideRegion(theGlobal.desktop, region);
  UpdateRectInfo({});
  Invalidate(PreviewFrame());
}

void CCapturePage::SelectWholeScreen() {
  if (theGlobal.desktop.HasPixels()) SetRegion(theGlobal.desktop.Bounds());
}

HCURSOR CCapturePage::OnSetCursor(CPoint point) {
  return PreviewFrame().Contains(point) ? SystemCursor(IDC_CROSS) : nullptr;
}

void CCapturePage::OnLButtonDown(CPoint point, UINT) {
  if (!PreviewFrame().Contains(point) || !m_preview.Image().HasPixels()) return;
  SetCapture(*this);
  m_dragStart = point;
}

void CCapturePage::OnMouseMove(CPoint point, UINT) {
  if (m_dragStart) {
    UpdateRegionFromDrag(point);
    UpdateWindow(*this);
  } else if (m_preview.imageRect.Contains(point)) {
    UpdateRectInfo(point);
  }
}

void CCapturePage::OnLButtonUp(CPoint point, UINT) {
  if (!m_dragStart) return;
  UpdateRegionFromDrag(point);
  EndDrag();
  ReleaseCapture();
}

void CCapturePage::UpdateRegionFromDrag(CPoint point) {
  SetRegion(m_preview.RegionBetween(*m_dragStart, point));
  UpdateRectInfo(point);
}

// Also when another window takes the mouse away.
void CCapturePage::EndDrag() {
  if (!std::exchange(m_dragStart, std::nullopt)) return;
  if (!CRegionPreview::IsLargeEnough(theGlobal.captureRect)) SelectWholeScreen();
  Invalidate(PreviewFrame());
}

void CCapturePage::UpdateRectInfo(CPoint point) {
  const CSize screen = theGlobal.desktop.Size();
  const CRect& region = theGlobal.captureRect;
  std::string text = Format(theStringTab.GetString("rectinfo"), screen.cx, screen.cy, region.Width(),
                            region.Height(), region.left, region.top, region.right, region.bottom);
  if (m_preview.imageRect.Contains(point)) {
    const CPoint onScreen = m_preview.ClientToImage(point);
    text += Format(",x=%d,y=%d", onScreen.x, onScreen.y);
  }
  Item(IDC_INFO).SetText(text);
}

// Drawing

CRect CCapturePage::PreviewFrame() const {
  const CRect client = ClientRect();
  const CRect margins = Scale(PREVIEW_MARGINS);
  return {margins.left, margins.top, client.right - margins.right, client.bottom - margins.bottom};
}

void CCapturePage::OnEraseBkgnd(CDC& dc) {
  CCreateableFormView::OnEraseBkgnd(dc);
  const CRect client = ClientRect();
  DrawImageFitted(dc, {client.right / 2, Scale(FILM_TOP), client.right, client.bottom}, theGlobal.skins.film,
                  BODY_COLOR, true);
}

void CCapturePage::DrawPreview(CDC& dc) {
  NoteFirstUse();
  CRect shown = PreviewFrame().Deflated(Scale(PREVIEW_PADDING), Scale(PREVIEW_PADDING));
  if (shown.IsEmpty()) return;
  // After a failed Refresh the darkened copy is of a desktop that is gone.
  if (!theGlobal.desktop.HasPixels() || !m_preview.Image().HasPixels()) {
    dc.Fill(shown, NO_SNAPSHOT_COLOR);
  } else {
    shown = m_preview.imageRect = FitRect(shown, m_preview.Image().Size());
    dc.Fill(shown.Moved(1, 1), SILVER);
    DrawImageFitted(dc, shown, m_preview.Image(), BLACK, true);
    dc.Frame(shown, BLACK);
  }
  if (m_dragStart) {
    const CRect& region = theGlobal.captureRect;
    const CPoint from = m_preview.ImageToClient({region.left, region.top});
    const CPoint to = m_preview.ImageToClient({region.right, region.bottom});
    dc.Frame({from.x, from.y, to.x, to.y}, WHITE);
  }
  // In a narrow window the hint moves left, clear of the separator.
  const char* tip = theStringTab.GetString("tip1");
  const int rightmost = ItemRect(IDC_SEPARATOR).left - dc.TextSize(tip).cx - Scale(TIP_ROOM);
  DrawTip(dc, {std::min(shown.left, rightmost), shown.top - Scale(TIP_RISE)}, tip, true);
}
