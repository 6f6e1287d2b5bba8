#pragma once

#include <optional>
#include <vector>

#include "imaging/QxImage.h"
#include "recorder/capture/RecordStream.h"
#include "recorder/edit/ProjectState.h"
#include "scv2/SCV2Decoder.h"

struct CCursorImages;

// What an AVI frame is made of: a picture of the movie, the objects of one moment and the cursor. They are
// composed when a frame is asked for, and again only after one of them has changed.
class CAviScene {
 public:
  CAviScene(const CProjectState& project, const CCursorImages& cursorImages)
      : m_project(project), m_cursorImages(cursorImages) {}

  // `other` shows the same project. False for lack of memory.
  bool DuplicateFrom(const CAviScene& other);

  bool DecodePicture(CSCV2Decoder& decoder, ByteSpan frame, uint32_t time);
  void SetCursor(const CCursorState& cursor);
  void SetObjectTime(uint32_t time) { m_objectTime = time; }

  // The movie's own size. The pictures are coded in whole blocks, and reach past it by what the last ones
  // needed to be whole.
  CRect Bounds() const;

  // The scene as the frame at `frameTime` shows it, of the size of Bounds; null for lack of memory. A scene
  // is held still during a transition, and the first picture is shown ahead of its time. Mosaics and tints
  // are there to hide something, so they wait for neither: those due at the frame's time or the picture's are
  // painted as well.
  const CQxImage* Compose(uint32_t frameTime);

 private:
  std::vector<const CExObject*> ObjectsFor(uint32_t frameTime) const;
  void DrawCursor(const CCursorState& cursor);

  const CProjectState& m_project;
  const CCursorImages& m_cursorImages;

  CQxImage m_decoded;
  uint32_t m_pictureTime = 0;
  uint32_t m_objectTime = 0;
  std::optional<CCursorState> m_cursor;

  CQxImage m_composed;
  std::vector<const CExObject*> m_composedObjects;
  bool m_isComposed = false;
};
