#pragma once

#include <algorithm>

#include "recorder/capture/Sound.h"
#include "recorder/edit/ExObject.h"

// What a project holds besides the movie's entries. It belongs to the UI thread. The play thread reads the
// narration, so that is changed only under CQovPlayer::Lock or while nothing plays.
struct CProjectState {
  // After all objects that start no later.
  void InsertObject(std::shared_ptr<CExObject> object) {
    const auto startsLater = [&](const auto& other) { return other->start > object->start; };
    const auto place = std::find_if(objects.begin(), objects.end(), startsLater);
    objects.insert(place, std::move(object));
  }
  // An object that is not in the list is left alone.
  void DeleteObject(const CExObject* object) {
    std::erase_if(objects, [object](const auto& listed) { return listed.get() == object; });
  }

  CSoundFormat sound;
  bool includeAudio = false;
  CRect captureRect;
  Bytes narration;
  ObjectList objects;
};
