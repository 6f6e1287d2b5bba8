#pragma once

#include <vector>

#include "framework/Wnd.h"
#include "imaging/QxImage.h"

struct CRecordEntry;

// The strip of thumbnails on the Optimize page. A click on a picture selects the frame, and a click on the
// row below it keeps or drops the frame.
//
// Frames are known by their places among the movie's entries, so an entry that has gone is just not drawn.
class CFrameList : public CWnd {
 public:
  // Lists all frames or only the kept ones, and clears the selection. The strip stays empty while the
  // recording is being parsed.
  void LoadFrames(bool showAll);
  // Again, as the page's "Show all frames" says.
  void Refresh();

  const std::vector<size_t>& ShownFrames() const { return m_shown; }

  // The selected frame, its picture and the picture of the frame before it. Null for none.
  const CRecordEntry* SelectedFrame() const { return FrameIn(m_selection); }
  const CQxImage& ThisFrame() const { return m_thisFrame; }
  const CQxImage& LastFrame() const { return m_lastFrame; }

 private:
  static constexpr int NO_CELL = -1;

  bool OnCreate() override;
  void OnSize() override;
  void OnEraseBkgnd(CDC& dc) override;
  void OnPaint(CDC& dc) override;
  void OnLButtonDown(CPoint point, UINT keys) override;
  HCURSOR OnSetCursor(CPoint point) override;
  void OnHScroll(WPARAM request, LPARAM);

  void SelectFrame(int cell);
  void DecodeSelection();
  void UpdateScrollBar();
  void DrawCell(CDC& dc, int cell) const;

  int CellCount() const { return static_cast<int>(m_shown.size()); }
  int CellAt(int x) const;
  // Null for a cell without a frame.
  const CRecordEntry* FrameIn(int cell) const;

  CWindow m_scrollBar;
  CFont m_font;
  int m_cellsPerPage = 5;
  int m_scrollPosition = 0;
  std::vector<size_t> m_shown;
  int m_selection = NO_CELL;
  CQxImage m_lastFrame;
  CQxImage m_thisFrame;
};
