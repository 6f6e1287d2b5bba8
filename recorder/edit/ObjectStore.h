#pragma once

// Object lists in project files and undo snapshots: u32 count, then each object behind its i32 size.

#include "recorder/edit/ExObject.h"

constexpr uint32_t MAX_OBJECT_SIZE = 255999999;
// The largest picture that an object can be stored with.
constexpr uint32_t MAX_SOURCE_BYTES = MAX_OBJECT_SIZE - 1000;

// Objects that have no stored form are left out.
void WriteObjects(CByteWriter& out, const ObjectList& objects);

// Turns the records of one list back into objects.
class CObjectFactory {
 public:
  // Appends the object, or counts the record as refused.
  void CreateObjectFromBytes(ByteSpan record);

  ObjectList objects;
  int refused = 0;

 private:
  // A record of forty bytes can ask for a display picture of any size, so a list has a limit as a whole.
  uint64_t m_displayPixelsLeft = 1 << 29;
};
