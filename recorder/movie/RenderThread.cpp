#include "recorder/movie/RenderThread.h"

#include <algorithm>

#include "assets/ArtIds.h"
#include "framework/DC.h"
#include "framework/Resources.h"
#include "imaging/ImageDrawing.h"

namespace {

constexpr DWORD POLL_MS = 30;
constexpr DWORD FADE_STEP_MS = 30;

bool ReadBitmap(HBITMAP bitmap, CQxImage& image) {
  if (image.Create(CURSOR_IMAGE_SIZE, CURSOR_IMAGE_SIZE) != QX_OK) return false;
  BITMAPINFO info = BitmapInfo(image.Size());
  return GetDIBits(CClientDC(nullptr), bitmap, 0, image.Height(), image.Row(0), &info, DIB_RGB_COLORS) != 0;
}

// The icon's colours, opaque where its mask is black. After a failure the image has no pixels.
void IconToImage(int iconId, CQxImage& image) {
  ICONINFO icon{};
  if (!GetIconInfo(IconResource(iconId, {CURSOR_IMAGE_SIZE, CURSOR_IMAGE_SIZE}), &icon)) return;
  const CBitmap colorBitmap(icon.hbmColor);
  const CBitmap maskBitmap(icon.hbmMask);
  CQxImage mask;
  if (!ReadBitmap(colorBitmap, image) || !ReadBitmap(maskBitmap, mask)) return image.Free();
  for (size_t i = 0; i < image.Pixels().size(); ++i)
    image.Pixels()[i].alpha = mask.Pixels()[i].red ? 0 : ALPHA_OPAQUE;
}

}  // namespace

bool CRenderThread::Start(HWND page) {
  LoadCursorImages();
  SetPage(page);
  return CreateThread();
}

const CCursorImages& CRenderThread::LoadCursorImages() {
  if (!m_cursorImages.cursorImage.HasPixels() && !IsRunning()) {
    IconToImage(IDI_MOVIE_CURSOR, m_cursorImages.cursorImage);
    IconToImage(IDI_MOVIE_LEFT_CLICK, m_cursorImages.leftClickImage);
    IconToImage(IDI_MOVIE_RIGHT_CLICK, m_cursorImages.rightClickImage);
  }
  return m_cursorImages;
}

ObjectList CRenderThread::RefreshVisibleObjects() const {
  ObjectList visible;
  std::copy_if(m_project.objects.begin(), m_project.objects.end(), std::back_inserter(visible),
               [time = m_movie.GetCurTime()](const auto& object) { return object->Covers(time); });
  return visible;
}

std::shared_ptr<CExObject> CRenderThread::GetActiveZoom() const {
  for (const auto& object : RefreshVisibleObjects()) {
    if (object->type == EXOBJ_ZOOM) return object;
  }
  return nullptr;
}

void CRenderThread::CollectFadingObjects(uint32_t from, uint32_t to) {
  const auto isCrossed = [&](uint32_t time) { return from < time && time <= to; };
  for (const auto& object : m_project.objects) {
    if (isCrossed(object->start) && object->fadeIn) {
      m_fadingObjects.push_back({object, true});
    } else if (isCrossed(object->end) && object->fadeOut) {
      m_fadingObjects.push_back({object, false});
    }
  }
}

void CRenderThread::RequestRender(bool refetch) {
  const std::lock_guard lock(m_lock);
  // A request that has not begun is replaced, and passes on what it was to do.
  if (!m_request) m_requestedFades.clear();
  m_requestedFades.insert(m_requestedFades.end(), m_fadingObjects.begin(), m_fadingObjects.end());
  m_fadingObjects.clear();
  CRenderRequest request{refetch || (m_request && m_request->refetch), {}, {}};

  for (const auto& [object, isFadingIn] : m_requestedFades)
    request.fadingObjects.push_back({object->Clone(), isFadingIn});
  for (const auto& object : RefreshVisibleObjects()) {
    const bool isFading =
        object->IsPicture() && std::any_of(m_requestedFades.begin(), m_requestedFades.end(),
                                           [&](const CFadingObject& fade) { return fade.object == object; });
    if (!isFading) request.visibleObjects.push_back(object->Clone());
  }
  m_request = std::move(request);
  // A modal loop may swallow an announcement, and a picture that is never taken would hold up all others.
  if (const HWND page = m_page; page && !m_pictures.empty()) PostMessageA(page, WM_PREVIEW_READY, 0, 0);
}

std::optional<CPreviewPicture> CRenderThread::TakePicture() {
  const std::lock_guard lock(m_lock);
  if (m_pictures.empty()) return std::nullopt;
  const CPreviewPicture picture = std::move(m_pictures.front());
  m_pictures.pop_front();
  m_composedFrame = picture.image;
  return picture;
}

bool CRenderThread::InitInstance() {
  while (Rest(POLL_MS)) {
    std::unique_lock lock(m_lock);
    // The page takes each picture before the next is begun, so they cannot pile up.
    if (!m_request || !m_pictures.empty()) continue;
    const CRenderRequest request = *std::exchange(m_request, std::nullopt);
    lock.unlock();
    if (!m_page) continue;

    DWORD stepStart = GetTickCount();
    m_composer.Render(request, [&](CPreviewPicture picture) {
      Publish(std::move(picture));
      if (request.fadingObjects.empty()) return;
      Rest(FADE_STEP_MS - std::min(GetTickCount() - stepStart, FADE_STEP_MS));
      stepStart = GetTickCount();
    });
  }
  return false;
}

void CRenderThread::Publish(CPreviewPicture picture) {
  const std::lock_guard lock(m_lock);
  const HWND page = m_page;
  if (page && PostMessageA(page, WM_PREVIEW_READY, 0, 0)) m_pictures.push_back(std::move(picture));
}
