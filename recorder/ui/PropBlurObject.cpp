#include "recorder/ui/PropBlurObject.h"

#include "recorder/ui/Resource.h"

CPropBlurObject::CPropBlurObject() : CPaneOf(IDD_PROP_BLUR) {
  MapControl(IDC_BLUR_MODE, CBN_SELCHANGE, &CPropBlurObject::OnCbnSelchangeMode);
  MapCommand(IDC_OUTSIDE, &CPropBlurObject::OnBnClickedOutside);
}

void CPropBlurObject::SetObject(CExObject& object) {
  const auto& blur = static_cast<const CBlurObject&>(object);
  m_modeIndex = blur.mode;
  m_outside = !blur.inside;
  CPaneOf::SetObject(object);
}

void CPropBlurObject::OnInitialUpdate() {
  for (const char* mode : {"Mosaic", "White", "Black", "Gray"})  // In the order of BlurMode.
    Item(IDC_BLUR_MODE).Send(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(mode));
  CPaneOf::OnInitialUpdate();
}

void CPropBlurObject::DoDataExchange(CDataExchange& exchange) {
  CPaneOf::DoDataExchange(exchange);
  exchange.Check(IDC_OUTSIDE, m_outside);
  exchange.Index(IDC_BLUR_MODE, m_modeIndex);
}

void CPropBlurObject::OnCbnSelchangeMode() {
  ReadControls();
  Object().mode = static_cast<BlurMode>(m_modeIndex);
  Notify(PANE_PREVIEW);
}

void CPropBlurObject::OnBnClickedOutside() {
  ReadControls();
  Object().inside = !m_outside;
  Notify(PANE_PREVIEW);
}
