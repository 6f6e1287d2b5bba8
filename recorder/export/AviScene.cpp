#include "recorder/export/AviScene.h"

#include "imaging/ImageHelpers.h"
#include "recorder/movie/Composition.h"

bool CAviScene::DuplicateFrom(const CAviScene& other) {
  m_pictureTime = other.m_pictureTime;
  m_objectTime = other.m_objectTime;
  m_cursor = other.m_cursor;
  m_isComposed = false;
  return m_decoded.DuplicateFrom(&other.m_decoded);
}

bool CAviScene::DecodePicture(CSCV2Decoder& decoder, ByteSpan frame, uint32_t time) {
  m_pictureTime = time;
  m_isComposed = false;
  return decoder.Decode(frame, m_decoded);
}

void CAviScene::SetCursor(const CCursorState& cursor) {
  m_cursor = cursor;
  m_isComposed = false;
}

const CQxImage* CAviScene::Compose(uint32_t frameTime) {
  std::vector<const CExObject*> objects = ObjectsFor(frameTime);
  if (m_isComposed && objects == m_composedObjects) return &m_composed;

  // Objects and cursor are placed in the movie's own coordinates, which the cut keeps, and may reach its
  // edges.
  const CRect movie = Bounds();
  m_isComposed = CopyTopLeft(m_decoded, {movie.Width(), movie.Height()}, m_composed);
  if (!m_isComposed) return nullptr;
  m_composedObjects = std::move(objects);
  PaintObjects(m_composed, m_composedObjects);
  if (m_cursor) DrawCursor(*m_cursor);
  return &m_composed;
}

// Without a size of its own, the movie is as large as its pictures.
CRect CAviScene::Bounds() const {
  const CRect& movie = m_project.captureRect;
  if (movie.IsEmpty()) return m_decoded.Bounds();
  return CRect::At(0, 0, movie.Width(), movie.Height()).Intersection(m_decoded.Bounds());
}

std::vector<const CExObject*> CAviScene::ObjectsFor(uint32_t frameTime) const {
  std::vector<const CExObject*> objects;
  for (const auto& object : m_project.objects) {
    const bool cannotWait = object->type == EXOBJ_BLUR && object->start > m_objectTime &&
                            (object->Covers(frameTime) || object->Covers(m_pictureTime));
    if (object->Covers(m_objectTime) || cannotWait) objects.push_back(object.get());
  }
  return objects;
}

// Unlike the preview, the video shows both marks, and on top of the arrow.
void CAviScene::DrawCursor(const CCursorState& cursor) {
  const auto [x, y] = cursor.position;
  constexpr int HALF = CURSOR_IMAGE_SIZE / 2;
  DrawCursorImage(m_composed, x, y, m_cursorImages.cursorImage);
  if (cursor.left) DrawCursorImage(m_composed, x - HALF, y - HALF, m_cursorImages.leftClickImage);
  if (cursor.right) DrawCursorImage(m_composed, x - HALF, y - HALF, m_cursorImages.rightClickImage);
}
