#include "recorder/ui/ChildView.h"

#include "base/Format.h"
#include "framework/CommonDialogs.h"
#include "imaging/ImageDrawing.h"
#include "recorder/capture/Global.h"
#include "recorder/ui/Look.h"
#include "recorder/ui/Resource.h"
#include "recorder/ui/WizardPictures.h"

namespace {

// Layout units.
constexpr int BODY_TOP = HEADER_HEIGHT + 10;
constexpr int PAGE_MARGIN = 2;
constexpr int GRADIENT_HEIGHT = 16;

constexpr int TabOf(WizardStep step) { return step / 10 - 1; }

}  // namespace

bool CChildView::OnCreate() {
  return CreatePage(capturePage, IDW_PAGE_CAPTURE, WS_VISIBLE, "capture") &&
         CreatePage(optimizePage, IDW_PAGE_OPTIMIZE, 0, "optimize") &&
         CreatePage(editPage, IDW_PAGE_EDIT, 0, "edit") && CreatePage(savePage, IDW_PAGE_SAVE, 0, "save");
}

bool CChildView::CreatePage(CFormView& page, int id, DWORD style, const char* name) {
  if (page.Create(*this, id, style)) return true;
  ShowMessage(Format("Can not create %s page", name));
  return false;
}

CFormView& CChildView::CurrentPage() {
  switch (theGlobal.step) {
    case STEP_OPTIMIZE:
      return optimizePage;
    case STEP_EDIT:
      return editPage;
    case STEP_SAVE:
      return savePage;
    default:
      return capturePage;
  }
}

void CChildView::ShowStepPage() {
  if (IsChild(*this, GetFocus())) SetFocus(*this);  // A hidden page must not keep the keyboard.
  CFormView& current = CurrentPage();
  for (CFormView* page :
       std::initializer_list<CFormView*>{&capturePage, &optimizePage, &editPage, &savePage}) {
    if (page != &current) page->Show(false);
  }
  LayoutPage();
  current.Show();
  current.RedrawWindowNow();
  RedrawHeader();
}

// The Save page keeps its size while there is room for it; the others stretch.
void CChildView::LayoutPage() {
  const CRect client = ClientRect();
  const CRect body{0, Scale(BODY_TOP), client.right, client.bottom};
  CFormView& page = CurrentPage();
  if (&page != &savePage) return page.Move(body.Deflated(Scale(PAGE_MARGIN), Scale(PAGE_MARGIN)));

  const CSize size = page.FormSize();
  const CRect centered =
      CRect::At((body.Width() - size.cx) / 2, body.top + (body.Height() - size.cy) / 2, size.cx, size.cy);
  page.Move(centered.Intersection(body));
}

void CChildView::OnKeyDown(UINT virtualKey) {
  if (virtualKey == VK_TAB) SetFocus(GetNextDlgTabItem(CurrentPage(), nullptr, FALSE));
}

void CChildView::OnEraseBkgnd(CDC& dc) {
  const CRect client = ClientRect();
  DrawHeader(dc);
  dc.Fill({0, Scale(HEADER_HEIGHT), client.right, Scale(BODY_TOP)}, SILVER);
  dc.Fill({0, Scale(BODY_TOP), client.right, client.bottom}, BODY_COLOR);
  const CRect foot{0, client.bottom - Scale(GRADIENT_HEIGHT), client.right, client.bottom};
  DrawGradient(dc, foot, {0, foot.top}, {0, foot.bottom}, true, BODY_COLOR, SILVER);
}

CRect CChildView::HeaderRect() const { return {0, 0, ClientRect().right, Scale(HEADER_HEIGHT)}; }

// Composed in layout units, which the skins are drawn for.
void CChildView::DrawHeader(CDC& dc) {
  const CRect area = HeaderRect();
  const CSkins& skins = theGlobal.skins;
  if (ComposeHeader({skins.steps, skins.selectStep, skins.titleRight}, TabOf(theGlobal.step), LayoutSize().cx,
                    m_header)) {
    DrawImage(dc, area, m_header, m_header.Bounds(), HALFTONE);
  } else {
    dc.Fill(area, WHITE);
  }
}
