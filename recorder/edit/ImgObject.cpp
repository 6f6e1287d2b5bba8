/*
 * Stores a still picture at its own size and derives the one to draw from it. Load, Write and
 * GetSerializedSize describe the same layout and have to change together.
 */
#include "recorder/edit/ImgObject.h"

#include "imaging/ImageHelpers.h"

bool CImgObject::Load(CByteReader& in) {
  if (!CExObject::Load(in)) return false;
  opacity = in.U8();
  source = ReadStoredImage(in);
  return source != nullptr;
}

size_t CImgObject::GetSerializedSize() const {
  return CExObject::GetSerializedSize() + sizeof opacity + STORED_IMAGE_HEAD_SIZE +
         (source ? source->GetAreaByteSize() : 0);
}

void CImgObject::ScaleToRect() {
  // Cleared first, so that a failure below leaves no picture of an earlier size.
  image = nullptr;
  if (!source || rect.IsEmpty()) return;
  // The scaling goes through a picture of the new width and the old height.
  const uint64_t width = static_cast<uint32_t>(rect.Width());
  // The taller of the two heights counts: a source 4000 high, shown at 100 by 50, is checked as
  // 100 * 4000 pixels.
  const uint64_t height = std::max<uint32_t>(rect.Height(), source->Height());
  if (width * height > MAX_DISPLAY_PIXELS) return;

  auto scaled = std::make_shared<CQxImage>();
  if (ResampleImage(*source, *scaled, {rect.Width(), rect.Height()})) image = std::move(scaled);
}

bool CImgObject::Write(CByteWriter& out) const {
  if (!source) return false;
  CExObject::Write(out);
  out.U8(opacity);
  WriteStoredImage(out, *source);
  return true;
}
