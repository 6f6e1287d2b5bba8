#pragma once

#include "recorder/edit/ImgObject.h"
#include "recorder/ui/PropertyPane.h"

// What the panes of pictures and callouts share: the opacity, which shows at once, and a view of the source.
class CPicturePane : public CPropertyPane {
 public:
  void SetObject(CExObject& object) override;

 protected:
  explicit CPicturePane(int templateId);

  void OnInitialUpdate() override;
  void DoDataExchange(CDataExchange& exchange) override;

  // Into the frame control of that id.
  void DrawSource(CDC& dc, int frameId) const;

 private:
  void OnEnChangeOpacity();

  uint32_t m_opacityPercent = 100;
};
