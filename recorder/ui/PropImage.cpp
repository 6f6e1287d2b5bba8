#include "recorder/ui/PropImage.h"

#include "framework/CommonDialogs.h"
#include "imaging/ImageHelpers.h"
#include "imaging/QxImageCodec.h"
#include "recorder/edit/ObjectStore.h"
#include "recorder/movie/QovPlayThread.h"
#include "recorder/ui/Prompts.h"
#include "recorder/ui/Resource.h"

namespace {

constexpr char PICTURE_FILTER[] =
    "All Image Files|*.bmp;*.jpg;*.jpeg;*.gif;*.pcx;*.tif;*.tiff;*.tga;*.png|"
    "Windows Bitmap Files(*.bmp)|*.bmp|"
    "Jpeg Files(*.jpg;*.jpeg)|*.jpg;*.jpeg|"
    "Tagged Image File Format(*.tif;*.tiff)|*.tif;*.tiff|"
    "Compuserve GIF(*.gif)|*.gif|"
    "Portable Network Graphics(*.png)|*.png|"
    "Zsoft PaintBrush Fils(*.pcx)|*.pcx|"
    "Truevision Targa(*.tga)|*.tga||";

constexpr int PLAIN_PICTURE_SIDE = 300;

}  // namespace

CPropImage::CPropImage() : CPaneOf(IDD_PROP_IMAGE) {
  MapCommand(IDC_LOAD_IMAGE, &CPropImage::OnBnClickedLoad);
  MapCommand(ID_IMAGE_FROM_FILE, &CPropImage::OnImageFromFile);
  MapCommand(ID_IMAGE_COMMON_GRAPHS, &CPropImage::OnImageCommonGraphs);
  MapCommand(ID_IMAGE_FADE_BLACK, &CPropImage::OnImageFadeBlack);
  MapCommand(ID_IMAGE_FADE_WHITE, &CPropImage::OnImageFadeWhite);
  MapCommand(IDC_FULL_SCREEN, &CPropImage::OnBnClickedFullScreen);
  MapCommand(IDC_KEEP_RATIO, &CPropImage::OnBnClickedKeepRatio);
}

void CPropImage::OnPaint(CDC& dc) { DrawSource(dc, IDC_IMAGE_PREVIEW); }

void CPropImage::OnBnClickedLoad() {
  const CRect button = Item(IDC_LOAD_IMAGE).WindowRect();
  ShowPopupMenu(IDR_IMAGE_LOAD_MENU, {button.right, button.bottom}, *this);
}

void CPropImage::OnImageCommonGraphs() { LoadPicture(theGlobal.programFolder + "pics\\*.png"); }

void CPropImage::LoadPicture(const std::string& initialName) {
  const std::optional<std::string> path =
      AskFileToOpen({.initialName = initialName, .filter = PICTURE_FILTER});
  if (!path || !m_object) return;
  auto picture = std::make_shared<CQxImage>();
  // A picture that no project could hold would make every later save fail.
  if (!CQxImageCodec().LoadFile(path->c_str(), picture.get()) ||
      picture->GetAreaByteSize() > MAX_SOURCE_BYTES)
    return Tell("cannotopen");
  Object().source = std::move(picture);
  OnBnClickedKeepRatio();
}

void CPropImage::FadeThrough(CPixel color) {
  auto picture = std::make_shared<CQxImage>();
  if (picture->Create(PLAIN_PICTURE_SIDE, PLAIN_PICTURE_SIDE) != QX_OK) return;
  std::fill(picture->Pixels().begin(), picture->Pixels().end(), color);
  Object().source = std::move(picture);
  m_fadeIn = m_fadeOut = true;
  WriteControls();
  OnBnClickedFullScreen();
}

void CPropImage::OnBnClickedFullScreen() {
  CQxImage frame;
  ShowIn(thePlayThread.Player().GetImage(frame) ? frame.Bounds() : Object().rect);
}

void CPropImage::OnBnClickedKeepRatio() {
  if (Object().source) ShowIn(FitRect(Object().rect, Object().source->Size()));
}

void CPropImage::ShowIn(const CRect& rect) {
  Object().rect = rect;
  Object().UpdateImage();
  Notify(PANE_PREVIEW);
  RedrawWindowNow();
}
