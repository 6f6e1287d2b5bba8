#include "recorder/movie/PreviewComposer.h"

#include <algorithm>
#include <atomic>

namespace {

constexpr int FADE_ALPHAS[] = {54, 104, 154, 204, 254};
// The one the page shows, the base of a fade and the one being painted; more are allocated only for a while.
constexpr size_t KEPT_FRAMES = 3;

}  // namespace

void CPreviewComposer::Render(const CRenderRequest& request,
                              const std::function<void(CPreviewPicture)>& show) {
  if (request.refetch || m_isRawFrameStale) m_movie.GetImage(m_rawFrame);
  m_isRawFrameStale = !request.fadingObjects.empty();  // The movie moves on during a fade.
  const std::shared_ptr<CQxImage> frame = FrameFrom(m_rawFrame);
  if (!frame) return;

  std::vector<const CExObject*> objects;
  for (const auto& object : request.visibleObjects) objects.push_back(object.get());
  PaintObjects(*frame, objects);
  DrawCursor(*frame);

  if (request.fadingObjects.empty()) return show({frame, std::nullopt});
  AnimateFades(*frame, request.fadingObjects, show);
}

std::shared_ptr<CQxImage> CPreviewComposer::FrameFrom(const CQxImage& source) {
  auto unused =
      std::find_if(m_frames.begin(), m_frames.end(), [](const auto& kept) { return kept.use_count() == 1; });
  std::shared_ptr<CQxImage> frame;
  if (unused != m_frames.end()) {
    // Whoever let go of it last had finished reading it.
    std::atomic_thread_fence(std::memory_order_acquire);
    frame = *unused;
  } else {
    frame = std::make_shared<CQxImage>();
    if (m_frames.size() < KEPT_FRAMES) m_frames.push_back(frame);
  }
  return frame->DuplicateFrom(&source) ? frame : nullptr;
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
    const std::shared_ptr<CQxImage> frame = FrameFrom(fadeBase);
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
