/*
 * Gives new objects their first time span, place and picture, and finds the object under a point.
 */
#include "recorder/edit/ObjectPlacement.h"

#include <algorithm>

#include "recorder/edit/ImgObject.h"

namespace {

constexpr uint32_t NEW_OBJECT_LENGTH = 300;
constexpr int MINIMUM_ZOOM_SIDE = 64;
constexpr int MINIMUM_SIDE = 32;

uint64_t AreaOf(const CRect& rect) {
  // Multiplied in 64 bits, since two sides of 100,000 already exceed 32.
  return uint64_t{static_cast<uint32_t>(rect.Width())} * static_cast<uint32_t>(rect.Height());
}

void GiveTransparentPicture(CImgObject& object) {
  const auto picture = std::make_shared<CQxImage>();
  if (object.rect.IsEmpty() || picture->Create(object.rect.Width(), object.rect.Height()) != QX_OK) return;
  std::fill_n(picture->Row(0), picture->Pixels().size(), CPixel(0, 0, 0, 0));
  // One picture serves as both, because it already has the rectangle's size and needs no scaling.
  object.source = object.image = picture;
}

}  // namespace

void InitNewObject(CExObject& object, uint32_t time, uint32_t duration, CSize frame) {
  object.start = time;
  // Shorter near the end of the movie: from 900 in a movie of 1000, the object ends at 1000, not
  // 1200.
  object.end = std::min(time + NEW_OBJECT_LENGTH, duration);
  const CRect whole{0, 0, frame.cx, frame.cy};
  // In a frame of 1400 by 700 an annotation gets 200 by 100, a seventh of each side, and other
  // types get 700 by 350, half of each.
  object.rect = object.type == EXOBJ_ANNOTATION ? whole.Deflated(3 * frame.cx / 7, 3 * frame.cy / 7)
                                                : whole.Deflated(frame.cx / 4, frame.cy / 4);
  if (object.IsPicture()) GiveTransparentPicture(static_cast<CImgObject&>(object));
}

int MinimumSideOf(const CExObject& object) {
  return object.type == EXOBJ_ZOOM ? MINIMUM_ZOOM_SIDE : MINIMUM_SIDE;
}

std::shared_ptr<CExObject> SmallestObjectAt(const ObjectList& objects, CPoint point) {
  std::shared_ptr<CExObject> smallest;
  for (const auto& object : objects) {
    if (!object->rect.Contains(point)) continue;
    // By area and not by list order, so a small object within a larger one can still be picked.
    if (!smallest || AreaOf(object->rect) < AreaOf(smallest->rect)) smallest = object;
  }
  return smallest;
}
