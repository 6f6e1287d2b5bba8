#pragma once

#include "recorder/ui/PicturePane.h"

// The pane of a still picture: where it comes from and how it fills its rectangle.
class CPropImage : public CPaneOf<CImgObject, CPicturePane> {
 public:
  CPropImage();

 private:
  void OnPaint(CDC& dc) override;

  void OnBnClickedLoad();
  void OnImageFromFile() { LoadPicture(""); }
  void OnImageCommonGraphs();
  void OnImageFadeBlack() { FadeThrough({0, 0, 0, 255}); }
  void OnImageFadeWhite() { FadeThrough({255, 255, 255, 255}); }
  void OnBnClickedFullScreen();
  void OnBnClickedKeepRatio();

  void LoadPicture(const std::string& initialName);
  void FadeThrough(CPixel color);
  void ShowIn(const CRect& rect);
};
