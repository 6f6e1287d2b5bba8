#pragma once

#include "imaging/QxImage.h"
#include "recorder/ui/CapturePage.h"
#include "recorder/ui/EditPage.h"
#include "recorder/ui/FrameOptimizePage.h"
#include "recorder/ui/SavePage.h"

// The inside of the main frame: a header that shows the steps, and below it the page of the current one.
class CChildView : public CWnd {
 public:
  // After the step has changed.
  void ShowStepPage();

  CCapturePage capturePage;
  CFrameOptimizePage optimizePage;
  CEditPage editPage;
  CSavePage savePage;

 private:
  bool OnCreate() override;
  void OnSize() override { LayoutPage(); }
  void OnEraseBkgnd(CDC& dc) override;
  void OnKeyDown(UINT virtualKey) override;

  bool CreatePage(CFormView& page, int id, DWORD style, const char* name);
  CFormView& CurrentPage();
  void LayoutPage();
  CRect HeaderRect() const;
  void DrawHeader(CDC& dc);
  void RedrawHeader() { RedrawWindowNow(HeaderRect()); }

  CQxImage m_header;
};
