#include "recorder/ui/RecRangeDlg.h"

#include "recorder/ui/Resource.h"

namespace {

constexpr int RING_WIDTH = 2;

}  // namespace

CRecRangeDlg::CRecRangeDlg() : CDialog(IDD_BLANK_POPUP) {}

void CRecRangeDlg::OnInitDialog() {
  SetWindowLongA(*this, GWL_EXSTYLE, WS_EX_TOOLWINDOW);
  MakeTopMost();
}

void CRecRangeDlg::OnEraseBkgnd(CDC& dc) {
  dc.Fill(ClientRect(), WHITE);
  dc.Frame(ClientRect(), BLACK);
}

void CRecRangeDlg::ShowAround(const CRect& area) {
  const CRect outer = area.Deflated(-RING_WIDTH, -RING_WIDTH);
  Move(outer);
  CRgn ring(CreateRectRgn(0, 0, outer.Width(), outer.Height()));
  const CRgn hole(
      CreateRectRgn(RING_WIDTH, RING_WIDTH, outer.Width() - RING_WIDTH, outer.Height() - RING_WIDTH));
  CombineRgn(ring, ring, hole, RGN_DIFF);
  if (!SetWindowRgn(*this, ring, FALSE)) return;  // Without its hole the window would hide the area.
  ring.Release();
  Show();
}
