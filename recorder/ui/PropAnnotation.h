#pragma once

#include "recorder/movie/CalloutMasks.h"
#include "recorder/ui/PicturePane.h"
#include "recorder/ui/TittleTab.h"

// The pane of a callout, on two tabs: its period and opacity, and its text and style. A change of style
// rebuilds the picture at once, and typing does so at the next tick of a timer.
class CPropAnnotation : public CPaneOf<CAnnotation, CPicturePane> {
 public:
  CPropAnnotation();

  void SetObject(CExObject& object) override;
  void FinishTyping() override;
  void TakeFocus() override;

  // Gives a new annotation the style that was last used here, if any.
  void ApplyLastStyle(CAnnotation& annotation) const;

 private:
  bool OnCreate() override;
  void OnInitialUpdate() override;
  void DoDataExchange(CDataExchange& exchange) override;
  void OnSize() override;
  void OnPaint(CDC& dc) override;
  void OnTimer(UINT_PTR) override { FinishTyping(); }
  void OnLButtonDown(CPoint point, UINT keys) override;

  void OnTabChanged();
  void OnBnClickedEditText();
  void OnEnChangeText() { m_textChanged = true; }
  void OnCbnSelchangeFont() { RebuildImage(); }
  void OnBnClickedBold() { RebuildImage(); }
  void OnBnClickedItalic() { RebuildImage(); }
  void OnBnClickedUnderline() { RebuildImage(); }
  void OnBnClickedBackCloud() { RebuildImage(); }
  void OnBnClickedPointTo() { RebuildImage(); }
  void OnStnClickedForeColor() { PickColor(m_foreColor); }
  void OnStnClickedBackColor() { PickColor(m_backColor); }
  void PickColor(uint32_t& color);

  void FillFontCombo();
  std::optional<CCalloutFont> ChosenFont() const;
  void ApplyStyle(CAnnotation& annotation) const;
  void UpdateStyleButtons();
  // Gives the annotation the text and style that the controls show, and draws it anew.
  void RebuildImage();

  CRect DialRect() const;
  void DrawColorSwatches(CDC& dc) const;
  void DrawAngleDial(CDC& dc) const;

  CTittleTab m_tabs;
  bool m_textChanged = false;

  // These outlast the annotation, as the style for the next one.
  std::string m_text;
  int m_fontIndex = -1;
  bool m_bold = false;
  bool m_italic = false;
  bool m_underline = false;
  bool m_backCloud = false;
  bool m_pointTo = false;
  uint32_t m_foreColor = 0;
  uint32_t m_backColor = 0;
};
