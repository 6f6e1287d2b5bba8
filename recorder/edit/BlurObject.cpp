#include "recorder/edit/BlurObject.h"

namespace {

constexpr size_t BLUR_PART_SIZE = 9;

}  // namespace

bool CBlurObject::Load(CByteReader& in) {
  if (!CExObject::Load(in)) return false;
  mode = static_cast<BlurMode>(in.I32());
  value = in.U8();
  inside = in.I32() != 0;
  return in.Ok();
}

size_t CBlurObject::GetSerializedSize() const { return CExObject::GetSerializedSize() + BLUR_PART_SIZE; }

bool CBlurObject::Write(CByteWriter& out) const {
  CExObject::Write(out);
  out.I32(mode);
  out.U8(value);
  out.I32(inside);
  return true;
}
