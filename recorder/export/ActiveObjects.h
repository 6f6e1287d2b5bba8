#pragma once

#include <cstdint>
#include <vector>

#include "recorder/capture/RecordStream.h"
#include "recorder/edit/ProjectState.h"

// Follows a project's objects through time for the writers: which are on show, and which come or go.
class CActiveObjects {
 public:
  explicit CActiveObjects(const CProjectState& project) : m_project(project) {}

  // The zoom area at `time`, all zero for none. It is smooth when the zoom in effect fades in or, without
  // one, when the zoom of the previous call fades out.
  CZoomRecord GetZoomAt(uint32_t time);

  // Lists the objects other than zooms for the window (from, to]. The number that start or end in it.
  int CollectActiveObjects(uint32_t from, uint32_t to);

  // These three speak of the last window. Null and all zero when nothing fades.
  const CExObject* FirstFadingObject() const;
  CRect FadeArea() const;
  std::vector<const CExObject*> Shown() const;

 private:
  enum State { ACTIVE_SHOWN, ACTIVE_FADE_IN, ACTIVE_FADE_OUT };
  struct Item {
    const CExObject* object;
    State state;
  };

  const CProjectState& m_project;
  std::vector<Item> m_items;
  const CExObject* m_zoom = nullptr;
};
