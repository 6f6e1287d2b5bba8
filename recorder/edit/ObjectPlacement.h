#pragma once

#include <cstdint>

#include "recorder/edit/ExObject.h"

// Gives a new object three seconds from `time`, a rectangle in the middle of the frame and, for the types
// that have one, a transparent picture.
void InitNewObject(CExObject& object, uint32_t time, uint32_t duration, CSize frame);

// How small the mouse can make the object's rectangle, in pixels of the frame.
int MinimumSideOf(const CExObject& object);

// Of the objects that hold a point of the frame, the first with the least area. Null for none.
std::shared_ptr<CExObject> SmallestObjectAt(const ObjectList& objects, CPoint point);
