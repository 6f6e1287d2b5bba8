#include "recorder/ui/FrameOptimizePage.h"

#include "base/Format.h"
#include "imaging/ImageDrawing.h"
#include "recorder/capture/Global.h"
#include "recorder/capture/StringTab.h"
#include "recorder/edit/FrameOptimizer.h"
#include "recorder/edit/OpenProject.h"
#include "recorder/ui/MainFrame.h"
#include "recorder/ui/OpenMovie.h"
#include "recorder/ui/Prompts.h"
#include "recorder/ui/Resource.h"

namespace {

// Around and between the two previews, in layout units.
constexpr CRect PREVIEW_MARGINS{10, 30, 10, 185};
constexpr int HALF_GAP = 5;
constexpr int TIP_RISE = 25;

}  // namespace

CFrameOptimizePage::CFrameOptimizePage() : CCreateableFormView(IDD_OPTIMIZE_PAGE) {
  MapCommand(IDC_SHOW_ALL, &CFrameOptimizePage::OnBnClickedShowAll);
  MapCommand(IDC_SHOW_DIFF, &CFrameOptimizePage::OnBnClickedShowDiff);
  MapCommand(IDC_OPTIMIZE_MORE, &CFrameOptimizePage::OnBnClickedOptimizeMore);
  MapCommand(IDC_RESET_ALL, &CFrameOptimizePage::OnBnClickedResetAll);
  MapCommand(IDC_NEXT, &CFrameOptimizePage::OnBnClickedNext);
}

bool CFrameOptimizePage::OnCreate() {
  SetScrollSize({});
  return m_frameList.Create(*this, IDW_FRAME_LIST, WS_VISIBLE);
}

void CFrameOptimizePage::DoDataExchange(CDataExchange& exchange) {
  exchange.Text(IDC_INFO, m_status);
  exchange.Check(IDC_SHOW_ALL, m_showAll);
  exchange.Check(IDC_SHOW_DIFF, m_showDiff);
}

LRESULT CFrameOptimizePage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_SHOWWINDOW && wParam) UpdateStatus();  // The movie may have been loaded or cut since.
  return CCreateableFormView::WindowProc(message, wParam, lParam);
}

void CFrameOptimizePage::OnSize() {
  const auto [width, height] = LayoutSize();
  m_frameList.Place(10, height - 165, width - 20, 110);
  Item(IDC_INFO).Place(10, height - 50, width - 300, 18);
  Item(IDC_SHOW_ALL).Place(width - 280, height - 50, 130, 15);
  Item(IDC_SHOW_DIFF).Place(width - 150, height - 50, 150, 15);
  Item(IDC_OPTIMIZE_MORE).Place(10, height - 30, 200, 25);
  Item(IDC_RESET_ALL).Place(220, height - 30, 120, 25);
  Item(IDC_NEXT).Place(width - 130, height - 30, 120, 25);
}

void CFrameOptimizePage::ShowProgress(int percent) {
  if (percent == 0) return UpdateStatus();
  m_status = Format(theStringTab.GetString("parse"), percent);
  WriteControls();
}

void CFrameOptimizePage::UpdateStatus() {
  if (Movie().IsLoading()) return;
  const auto count = [](bool all) { return static_cast<int>(ListFrames(Movie().Entries(), all).size()); };
  m_status = Format(theStringTab.GetString("optimize"), count(true), count(false));
  WriteControls();
}

void CFrameOptimizePage::OnBnClickedShowAll() {
  ReadControls();
  m_frameList.LoadFrames(m_showAll);
}

void CFrameOptimizePage::OnBnClickedShowDiff() {
  ReadControls();
  RedrawWindowNow();
}

void CFrameOptimizePage::OnBnClickedOptimizeMore() {
  if (Movie().IsLoading()) return;
  const CRect desktop = CWindow(GetDesktopWindow()).ClientRect();
  Movie().ChangeEntries([&](EntryList& entries) {
    DropNearDuplicates(entries, m_frameList.ShownFrames(), {desktop.Width(), desktop.Height()});
  });
  m_frameList.LoadFrames(m_showAll);
  UpdateStatus();
  Item(IDC_OPTIMIZE_MORE).Enable(false);
}

void CFrameOptimizePage::OnBnClickedResetAll() {
  if (Confirm("resetwar", 0)) Movie().ChangeEntries(KeepDroppedFrames);
  m_frameList.LoadFrames(m_showAll);
  UpdateStatus();
  Item(IDC_OPTIMIZE_MORE).Enable();
}

void CFrameOptimizePage::OnBnClickedNext() {
  MainFrame().GoToEditStep();
  if (!Movie().IsLoading()) theHistory.Record(theStringTab.GetString("his_opt"));
}

void CFrameOptimizePage::OnPaint(CDC& dc) {
  const CRect margins = Scale(PREVIEW_MARGINS);
  const CRect area{margins.left, margins.top, ClientRect().right - margins.right,
                   ClientRect().bottom - margins.bottom};
  const int middle = (area.left + area.right) / 2;
  const CRect left{area.left, area.top, middle - Scale(HALF_GAP), area.bottom};
  const CRect right{middle + Scale(HALF_GAP), area.top, area.right, area.bottom};

  const bool isSelected = m_frameList.SelectedFrame() != nullptr;
  const CQxImage& lastFrame = isSelected ? m_frameList.LastFrame() : theGlobal.skins.film;
  const CQxImage& thisFrame = isSelected ? m_frameList.ThisFrame() : theGlobal.skins.film;
  DrawImageFitted(dc, left, lastFrame, BODY_COLOR, true);
  DrawImageFitted(dc, right, thisFrame, BODY_COLOR, true);
  if (isSelected && m_showDiff && thisFrame.HasPixels())
    DrawChangedBlocks(dc, FitRect(right, thisFrame.Size()));

  const int tipTop = area.top - Scale(TIP_RISE);
  DrawTip(dc, {left.left, tipTop}, theStringTab.GetString("lastframe"), false);
  DrawTip(dc, {right.left, tipTop}, theStringTab.GetString("thisframe"), false);
}

void CFrameOptimizePage::DrawChangedBlocks(CDC& dc, const CRect& rect) const {
  const CSavedState state(dc);
  const CSelection pen = dc.Select(GetStockObject(WHITE_PEN));
  SetROP2(dc, R2_XORPEN);
  const ByteSpan blockMap = m_frameList.SelectedFrame()->blockMap;
  for (const CLine& line : OutlineChangedBlocks(blockMap, m_frameList.ThisFrame().Size(), rect)) {
    dc.Lines({line.from, line.to});
  }
}
