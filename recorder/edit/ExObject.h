#pragma once

// The timed objects that the user lays over the movie. Their stored form, little-endian and without gaps:
//
//   every object   u8 type, u32 start, u32 end, u8 fadeIn, u8 fadeOut, i32 left, top, right, bottom
//   + blur         i32 mode, u8 value, i32 inside
//   + image        u8 opacity, u32 width, u32 height, the source's pixels
//   + annotation   the image part, then u8 bold, italic, underline, u32 foreColor, backColor, char[32] face,
//                  char[512] text, i32[4] reserved, f64 angle, u8 pointTo, backCloud
//
// Objects are plain values. Their pictures never change once made and are shared, so a copy costs little and
// can be handed to another thread.

#include <memory>
#include <optional>
#include <vector>

#include "base/ByteReader.h"
#include "base/ByteWriter.h"

enum ExObjectType : uint8_t { EXOBJ_ZOOM = 1, EXOBJ_IMAGE, EXOBJ_ANNOTATION, EXOBJ_BLUR };

class CExObject {
 public:
  virtual ~CExObject() = default;

  virtual std::shared_ptr<CExObject> Clone() const = 0;

  // Fills the object from a record of its own class. False when the record is too short.
  virtual bool Load(CByteReader& in);
  virtual size_t GetSerializedSize() const;
  // Nothing for a picture object that has no picture.
  std::optional<Bytes> Serialize() const;

  // To be called when the rectangle or the source picture has changed.
  virtual void UpdateImage() {}

  bool Covers(uint32_t time) const { return start <= time && time < end; }
  bool IsPicture() const { return type == EXOBJ_IMAGE || type == EXOBJ_ANNOTATION; }

  ExObjectType type;
  uint32_t start = 0;  // Centiseconds.
  uint32_t end = 0;
  bool fadeIn;  // For a zoom: moves smoothly.
  bool fadeOut;
  CRect rect;  // Frame pixels. From a file it can be anything.

 protected:
  CExObject(ExObjectType objectType, bool fades) : type(objectType), fadeIn(fades), fadeOut(fades) {}
  CExObject(const CExObject&) = default;
  CExObject& operator=(const CExObject&) = default;

  virtual bool Write(CByteWriter& out) const;
};

// In the order of their starts.
using ObjectList = std::vector<std::shared_ptr<CExObject>>;
