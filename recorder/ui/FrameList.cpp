#include "recorder/ui/FrameList.h"

#include "base/Format.h"
#include "framework/WaitCursor.h"
#include "imaging/ImageDrawing.h"
#include "recorder/capture/StringTab.h"
#include "recorder/edit/FrameOptimizer.h"
#include "recorder/ui/Look.h"
#include "recorder/ui/OpenMovie.h"
#include "recorder/ui/Resource.h"

namespace {

// In layout units.
constexpr int CELL_WIDTH = 90;
constexpr int PICTURE_HEIGHT = 80;
constexpr int SCROLL_BAR_HEIGHT = 15;
constexpr CSize BLANK_PICTURE_MARGIN{20, 20};
constexpr int NUMBER_BOX_LEFT = 2;
constexpr int NUMBER_LEFT = 7;
constexpr int NUMBER_BOX_PADDING = 10;
constexpr int NUMBER_BOX_CORNER = 6;

constexpr int BORDER = 1;  // Pixels.
constexpr COLORREF BLANK_COLOR = 0xC8C8C8;
constexpr COLORREF KEY_FRAME_COLOR = RGB(255, 0, 0);

// One part picture to so many parts white.
constexpr int NO_CHANGE_WASH = 4;
constexpr int DROPPED_WASH = 2;

void Wash(CQxImage& image, int whiteParts) {
  for (CPixel& pixel : image.Pixels()) {
    for (uint8_t* channel : {&pixel.blue, &pixel.green, &pixel.red}) {
      *channel = static_cast<uint8_t>((*channel + 256 * whiteParts) / (whiteParts + 1));
    }
  }
}

void DrawThumbnail(CDC& dc, const CRect& area, const CRecordEntry& frame) {
  CQxImage picture;
  if (!frame.thumbnail || !picture.DuplicateFrom(frame.thumbnail.get())) {
    return dc.Fill(area.Deflated(Scale(BLANK_PICTURE_MARGIN.cx), Scale(BLANK_PICTURE_MARGIN.cy)),
                   BLANK_COLOR);
  }
  if (frame.state == ENTRY_NO_CHANGE) Wash(picture, NO_CHANGE_WASH);
  if (frame.state == ENTRY_DROPPED) Wash(picture, DROPPED_WASH);

  const CSize size = Scale(picture.Size());
  const CRect rect = area.Deflated((area.Width() - size.cx) / 2, (area.Height() - size.cy) / 2);
  dc.Frame(rect.Moved(1, 1), PALE_GRAY);
  DrawImageFitted(dc, rect, picture, WHITE, false);
  const COLORREF stateColor = frame.state == ENTRY_KEEP ? BLACK : SILVER;
  dc.Frame(rect, frame.Kind() == RECORD_KEY_FRAME ? KEY_FRAME_COLOR : stateColor);
}

// The frame's number, and beside it a box that is crossed out unless the frame is kept.
void DrawLabel(CDC& dc, CPoint topLeft, int number, const CRecordEntry& frame) {
  const std::string text = Format("%d", number);
  const CSize size = dc.TextSize(text);
  const CRect label{topLeft.x + Scale(NUMBER_BOX_LEFT), topLeft.y,
                    topLeft.x + size.cx + Scale(NUMBER_BOX_PADDING), topLeft.y + size.cy};
  dc.RoundBox(label, Scale(NUMBER_BOX_CORNER));
  dc.Text({topLeft.x + Scale(NUMBER_LEFT), topLeft.y}, text);

  if (frame.state == ENTRY_NO_CHANGE) return;
  const CRect box = CRect::At(label.right + Scale(1), label.top, size.cy, size.cy);
  dc.Frame(box, BLACK);
  if (frame.state == ENTRY_KEEP) return;
  dc.Lines({{box.left, box.top}, {box.right - 1, box.bottom}});
  dc.Lines({{box.right - 1, box.top}, {box.left, box.bottom}});
}

}  // namespace

void CFrameList::LoadFrames(bool showAll) {
  m_shown = ListFrames(Movie().Entries(), showAll);
  m_scrollPosition = 0;
  m_selection = NO_CELL;
  UpdateScrollBar();
  Parent().Invalidate();
}

void CFrameList::Refresh() { LoadFrames(Parent().Item(IDC_SHOW_ALL).IsChecked()); }

bool CFrameList::OnCreate() {
  MapMessage(WM_HSCROLL, &CFrameList::OnHScroll);
  m_scrollBar = CreateWindowExA(0, "ScrollBar", "", WS_CHILD | WS_VISIBLE | SBS_HORZ, 0, 0, 0, 0, *this,
                                reinterpret_cast<HMENU>(IDW_FRAME_SCROLL_BAR), ProgramInstance(), nullptr);
  m_font = MakeLabelFont();
  return m_scrollBar && m_font;
}

void CFrameList::OnSize() {
  const CRect inside = ClientRect().Deflated(BORDER, BORDER);
  m_scrollBar.Move({inside.left, inside.bottom - Scale(SCROLL_BAR_HEIGHT), inside.right, inside.bottom});
  m_cellsPerPage = std::max(inside.Width() / Scale(CELL_WIDTH), 0);
  UpdateScrollBar();
}

void CFrameList::UpdateScrollBar() {
  m_scrollPosition = std::clamp(m_scrollPosition, 0, std::max(CellCount() - m_cellsPerPage, 0));
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
  info.nMax = CellCount();
  info.nPage = m_cellsPerPage;
  info.nPos = m_scrollPosition;
  SetScrollInfo(m_scrollBar, SB_CTL, &info, TRUE);
  Invalidate();
}

void CFrameList::OnHScroll(WPARAM request, LPARAM) {
  switch (LOWORD(request)) {
    case SB_LINELEFT:
      --m_scrollPosition;
      break;
    case SB_LINERIGHT:
      ++m_scrollPosition;
      break;
    case SB_PAGELEFT:
      m_scrollPosition -= m_cellsPerPage;
      break;
    case SB_PAGERIGHT:
      m_scrollPosition += m_cellsPerPage;
      break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: {  // The message has only 16 bits of the position.
      SCROLLINFO info{};
      info.cbSize = sizeof info;
      info.fMask = SIF_TRACKPOS;
      if (GetScrollInfo(m_scrollBar, SB_CTL, &info)) m_scrollPosition = info.nTrackPos;
      break;
    }
  }
  UpdateScrollBar();
  RedrawWindowNow();
}

int CFrameList::CellAt(int x) const { return (x - BORDER) / Scale(CELL_WIDTH) + m_scrollPosition; }

const CRecordEntry* CFrameList::FrameIn(int cell) const {
  if (cell < 0 || cell >= CellCount()) return nullptr;
  const EntryList& entries = Movie().Entries();
  const size_t index = m_shown[cell];
  return index < entries.size() && entries[index].IsFrame() ? &entries[index] : nullptr;
}

HCURSOR CFrameList::OnSetCursor(CPoint point) {
  const CRecordEntry* const frame = FrameIn(CellAt(point.x));
  const bool canSelect = frame && frame->Kind() == RECORD_DELTA_FRAME && point.y < Scale(PICTURE_HEIGHT);
  return canSelect ? CursorResource(IDCUR_HAND) : nullptr;
}

void CFrameList::OnLButtonDown(CPoint point, UINT) {
  const int cell = CellAt(point.x);
  if (point.y < Scale(PICTURE_HEIGHT)) return SelectFrame(cell);
  if (!FrameIn(cell)) return;
  Movie().ChangeEntries([&](EntryList& entries) { ToggleFrame(entries[m_shown[cell]]); });
  RedrawWindowNow();
}

void CFrameList::SelectFrame(int cell) {
  const CRecordEntry* const frame = FrameIn(cell);
  if (!frame) {
    m_selection = NO_CELL;
  } else if (frame->Kind() == RECORD_DELTA_FRAME) {
    m_selection = cell;
    DecodeSelection();
  }
  Parent().RedrawWindowNow();
}

// By place and not by time, as a cut leaves several frames at one time.
void CFrameList::DecodeSelection() {
  const size_t index = m_shown[m_selection];
  if (index == ListFrames(Movie().Entries(), true).front()) return;
  const CWaitCursor waitCursor;
  thePlayThread.SetState(PLAYSTATE_IDLE);
  if (!Movie().SeekToEntry(index - 1) || !Movie().GetImage(m_lastFrame)) m_lastFrame.Free();
  if (!Movie().ShowRecord(index, true) || !Movie().GetImage(m_thisFrame)) m_thisFrame.Free();
}

void CFrameList::OnEraseBkgnd(CDC& dc) {
  dc.Fill(ClientRect(), WHITE);
  dc.Frame3d(ClientRect(), SILVER, WHITE);
}

void CFrameList::OnPaint(CDC& dc) {
  dc.Clip(ClientRect().Deflated(BORDER, BORDER));
  const CSelection font = dc.Select(m_font);
  // One more than fit, as a part of it shows.
  for (int cell = m_scrollPosition; cell <= m_scrollPosition + m_cellsPerPage; ++cell) DrawCell(dc, cell);
}

void CFrameList::DrawCell(CDC& dc, int cell) const {
  const CRecordEntry* const frame = FrameIn(cell);
  if (!frame) return;
  const int width = Scale(CELL_WIDTH);
  const CRect area = CRect::At((cell - m_scrollPosition) * width, BORDER, width, Scale(PICTURE_HEIGHT));
  DrawThumbnail(dc, area, *frame);
  if (frame->state == ENTRY_NO_CHANGE) dc.CenteredText(area, theStringTab.GetString("nochange"));
  if (cell == m_selection) {
    dc.Frame(area.Deflated(1, 1), GRAY);
    dc.Frame(area.Deflated(2, 2), BLANK_COLOR);
  }
  DrawLabel(dc, {area.left, area.bottom}, cell + 1, *frame);
}
