#pragma once

#include "recorder/edit/BlurObject.h"
#include "recorder/ui/PropertyPane.h"

// The pane of a mosaic or tint. Its effect and side show at once.
class CPropBlurObject : public CPaneOf<CBlurObject> {
 public:
  CPropBlurObject();

  void SetObject(CExObject& object) override;

 private:
  void OnInitialUpdate() override;
  void DoDataExchange(CDataExchange& exchange) override;
  void OnCbnSelchangeMode();
  void OnBnClickedOutside();

  int m_modeIndex = -1;
  bool m_outside = false;
};
