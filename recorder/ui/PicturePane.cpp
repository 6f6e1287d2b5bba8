#include "recorder/ui/PicturePane.h"

#include <commctrl.h>

#include "imaging/ImageDrawing.h"
#include "recorder/movie/Composition.h"
#include "recorder/ui/Resource.h"

namespace {

constexpr uint32_t ALL_PERCENT = 100;
constexpr int SOURCE_INSET = 5;

}  // namespace

// The spin control writes its steps into the edit control, which then reports them.
CPicturePane::CPicturePane(int templateId) : CPropertyPane(templateId) {
  MapControl(IDC_OPACITY, EN_CHANGE, &CPicturePane::OnEnChangeOpacity);
}

void CPicturePane::SetObject(CExObject& object) {
  m_opacityPercent = static_cast<const CImgObject&>(object).opacity * ALL_PERCENT / ALPHA_OPAQUE;
  CPropertyPane::SetObject(object);
  Invalidate();
}

void CPicturePane::OnInitialUpdate() {
  Item(IDC_OPACITY_SPIN).Send(UDM_SETRANGE32, 0, ALL_PERCENT);
  CPropertyPane::OnInitialUpdate();
}

void CPicturePane::DoDataExchange(CDataExchange& exchange) {
  CPropertyPane::DoDataExchange(exchange);
  exchange.Number(IDC_OPACITY, m_opacityPercent, 0, ALL_PERCENT);
}

void CPicturePane::OnEnChangeOpacity() {
  if (!ReadControls()) return;
  static_cast<CImgObject&>(*m_object).opacity =
      static_cast<uint8_t>(m_opacityPercent * ALPHA_OPAQUE / ALL_PERCENT);
  Notify(PANE_PREVIEW);
}

// Over the pane's white, as the picture will lie over the movie.
void CPicturePane::DrawSource(CDC& dc, int frameId) const {
  const SharedImage source = m_object ? static_cast<const CImgObject&>(*m_object).source : nullptr;
  if (!source) return;
  const CRect area = ItemRect(frameId).Deflated(Scale(SOURCE_INSET), Scale(SOURCE_INSET));
  const CRect fit = FitRect(area, source->Size());
  CImgObject view;
  view.source = source;
  view.rect = {0, 0, fit.Width(), fit.Height()};
  view.ScaleToRect();

  CQxImage picture;
  if (!view.image || picture.Create(fit.Width(), fit.Height()) != QX_OK) return;
  std::fill(picture.Pixels().begin(), picture.Pixels().end(), CPixel(255, 255, 255, 255));
  BlendImageObject(picture, view);
  DrawImage(dc, {fit.left, fit.top}, picture);
}
