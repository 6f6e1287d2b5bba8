#include "recorder/movie/PreviewComposer.h"

namespace {

constexpr int FADE_ALPHAS[] = {54, 104, 154, 204, 254};

std::shared_ptr<CQxImage> CopyOf(const CQxImage& image) {
  auto copy = std::make_shared<CQxImage>();
  return copy->DuplicateFrom(&image) ? copy : nullptr;
}

}  // namespace

void CPreviewComposer::Render(const CRenderRequest& request,
                              const std::function<void(CPreviewPicture)>& show) {
  if (request.refetch || m_isRawFrameStale) m_movie.GetImage(m_rawFrame);
  m_isRawFrameStale = !request.fadingObjects.empty();  // The movie moves on during a fade.
  const std::shared_ptr<CQxImage> frame = CopyOf(m_rawFrame);
  if (!frame) return;

  std::vector<const CExObject*> objects;
  for (const auto& object : request.visibleObjects) objects.push_back(object.get());
  PaintObjects(*frame, objects);
  DrawCursor(*frame);

  if (request.fadingObjects.empty()) return show({frame, std::nullopt});
  AnimateFades(*frame, request.fadingObjects, show);
}

void CPreviewComposer::DrawCursor(CQxImage& frame) const {
  const std::optional<CCursorState> cursor = m_movie.Cursor();
  if (!cursor) return;
  const auto [x, y] = cursor->position;
  if (cursor->left || cursor->right) {
    DrawCursorImage(frame, x - CURSOR_IMAGE_SIZE / 2, y - CURSOR_IMAGE_SIZE / 2,
                    cursor->left ? m_cursorImages.leftClickImage : m_cursorImages.rightClickImage);
  }
  DrawCursorImage(frame, x, y, m_cursorImages.cursorImage);
}

void CPreviewComposer::AnimateFades(const CQxImage& fadeBase, const std::vector<CFadingObject>& fading,
                                    const std::function<void(CPreviewPicture)>& show) {
  for (const int step : FADE_ALPHAS) {
    const std::shared_ptr<CQxImage> frame = CopyOf(fadeBase);
    if (!frame) return;
    CPreviewPicture picture{frame, std::nullopt};
    for (const auto& [object, isFadingIn] : fading) {
      const int alpha = isFadingIn ? step : ALPHA_OPAQUE - step;
      if (object->IsPicture()) BlendImageObject(*frame, static_cast<const CImgObject&>(*object), alpha);
      if (object->type == EXOBJ_ZOOM && !picture.zoomStep) picture.zoomStep = {object->rect, alpha};
    }
    show(std::move(picture));
  }
}
