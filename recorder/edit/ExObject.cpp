#include "recorder/edit/ExObject.h"

namespace {

constexpr size_t BASE_RECORD_SIZE = 27;

}  // namespace

bool CExObject::Load(CByteReader& in) {
  const bool isOwnType = in.U8() == type;
  start = in.U32();
  end = in.U32();
  fadeIn = in.U8() != 0;
  fadeOut = in.U8() != 0;
  rect = in.Rect();
  return isOwnType && in.Ok();
}

size_t CExObject::GetSerializedSize() const { return BASE_RECORD_SIZE; }

std::optional<Bytes> CExObject::Serialize() const {
  Bytes record;
  record.reserve(GetSerializedSize());
  CByteWriter out(record);
  if (!Write(out)) return std::nullopt;
  return record;
}

bool CExObject::Write(CByteWriter& out) const {
  out.U8(type);
  out.U32(start);
  out.U32(end);
  out.U8(fadeIn);
  out.U8(fadeOut);
  out.Rect(rect);
  return true;
}
