#include "recorder/edit/Annotation.h"

#include <cmath>

namespace {

constexpr size_t ANNOTATION_PART_SIZE = 581;

}  // namespace

bool CAnnotation::Load(CByteReader& in) {
  if (!CImgObject::Load(in)) return false;
  bold = in.U8() != 0;
  italic = in.U8() != 0;
  underline = in.U8() != 0;
  foreColor = in.U32();
  backColor = in.U32();
  faceName = in.Text(FACE_NAME_SIZE);
  text = in.Text(TEXT_SIZE);
  for (int32_t& reserved : reservedInts) reserved = in.I32();
  if (const double stored = in.F64(); std::isfinite(stored)) angle = stored;
  pointTo = in.U8() != 0;
  backCloud = in.U8() != 0;
  return in.Ok();
}

size_t CAnnotation::GetSerializedSize() const {
  return CImgObject::GetSerializedSize() + ANNOTATION_PART_SIZE;
}

bool CAnnotation::Write(CByteWriter& out) const {
  if (!CImgObject::Write(out)) return false;
  out.U8(bold);
  out.U8(italic);
  out.U8(underline);
  out.U32(foreColor);
  out.U32(backColor);
  out.Text(faceName, FACE_NAME_SIZE);
  out.Text(text, TEXT_SIZE);
  for (const int32_t reserved : reservedInts) out.I32(reserved);
  out.F64(angle);
  out.U8(pointTo);
  out.U8(backCloud);
  return true;
}
