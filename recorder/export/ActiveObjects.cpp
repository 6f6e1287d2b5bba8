/*
 * Answers from the project's object list what a writer must draw at a time or over a window.
 * GetZoomAt and CollectActiveObjects each remember their last result as plain pointers, so the
 * project must keep its objects while these are in use.
 */
#include "recorder/export/ActiveObjects.h"

#include <utility>

CZoomRecord CActiveObjects::GetZoomAt(uint32_t time) {
  // The last zoom is remembered for one call only, so its fade-out is reported once, by the first
  // call that finds no zoom.
  const CExObject* previous = std::exchange(m_zoom, nullptr);
  for (const auto& object : m_project.objects) {
    if (object->type != EXOBJ_ZOOM || !object->Covers(time)) continue;
    m_zoom = object.get();
    return {.smooth = object->fadeIn, .area = object->rect};
  }
  return {.smooth = previous && previous->fadeOut, .area = {}};
}

int CActiveObjects::CollectActiveObjects(uint32_t from, uint32_t to) {
  m_items.clear();
  int changes = 0;
  for (const auto& object : m_project.objects) {
    if (object->type == EXOBJ_ZOOM) continue;
    if (object->Covers(to)) {
      const bool hasStarted = object->start > from;
      changes += hasStarted;
      m_items.push_back({object.get(), hasStarted && object->fadeIn ? ACTIVE_FADE_IN : ACTIVE_SHOWN});
    } else if (from < object->end && object->end <= to && object->start < to) {
      // Also reached by an object that both starts and ends in the window: one from 120 to 180 in
      // (100, 200] counts as one change, and is listed only if it fades out.
      ++changes;
      if (object->fadeOut) m_items.push_back({object.get(), ACTIVE_FADE_OUT});
    }
  }
  return changes;
}

const CExObject* CActiveObjects::FirstFadingObject() const {
  for (const Item& item : m_items)
    if (item.state != ACTIVE_SHOWN) return item.object;
  return nullptr;
}

CRect CActiveObjects::FadeArea() const {
  CRect area;
  for (const Item& item : m_items)
    if (item.state != ACTIVE_SHOWN) area = area.Union(item.object->rect);
  return area;
}

// The state at the end of the window: what fades in is included, what fades out is not.
std::vector<const CExObject*> CActiveObjects::Shown() const {
  std::vector<const CExObject*> shown;
  for (const Item& item : m_items)
    if (item.state != ACTIVE_FADE_OUT) shown.push_back(item.object);
  return shown;
}
