#pragma once

#include <optional>

#include "recorder/ui/CreateableFormView.h"
#include "recorder/ui/RegionPreview.h"

// The wizard's first page: the region of the screen, the frame rate and the sound. The choices go straight
// into the application state.
class CCapturePage : public CCreateableFormView {
 public:
  CCapturePage();

 private:
  void OnInitialUpdate() override;
  void OnSize() override;
  void OnEraseBkgnd(CDC& dc) override;
  void OnPaint(CDC& dc) override { DrawPreview(dc); }
  HCURSOR OnSetCursor(CPoint point) override;
  void OnLButtonDown(CPoint point, UINT keys) override;
  void OnMouseMove(CPoint point, UINT keys) override;
  void OnLButtonUp(CPoint point, UINT keys) override;

  void OnBnClickedFps1() { ChooseFrameRate(1); }
  void OnBnClickedFps2() { ChooseFrameRate(2); }
  void OnBnClickedFps4() { ChooseFrameRate(4); }
  void OnBnClickedFpsFastest();
  void OnBnClickedIncludeAudio();
  void OnBnClickedRefresh();
  void OnBnClickedSelectArea();
  void OnOK();

  void ChooseFrameRate(int framesPerSecond);
  void UpdateFpsRadios();

  void SetRegion(const CRect& region);
  void SelectWholeScreen();
  void UpdateRegionFromDrag(CPoint point);
  void EndDrag();
  void UpdateRectInfo(CPoint point);

  CRect PreviewFrame() const;
  void DrawPreview(CDC& dc);

  CRegionPreview m_preview;
  std::optional<CPoint> m_dragStart;
};
