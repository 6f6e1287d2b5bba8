/*
 * Writes and reads the fixed 29 bytes of an entry's short form; both methods must keep the same
 * order and widths.
 */
#include "recorder/movie/RecordEntry.h"

void CRecordEntry::WriteShortForm(CByteWriter& out) const {
  out.U8(tag);
  out.U32(word);
  out.U32(length);
  out.I32(offset);
  out.U32(inlineData);
  out.U32(static_cast<uint32_t>(blockMap.size()));
  out.I32(state);
  out.I32(narrationMark);
}

uint32_t CRecordEntry::ReadShortForm(CByteReader& in) {
  tag = in.U8();
  word = in.U32();
  length = in.U32();
  offset = in.I32();
  inlineData = in.U32();
  const uint32_t blockMapLength = in.U32();
  state = static_cast<EntryState>(in.I32());
  narrationMark = in.I32();
  // Only the length was read; blockMap is still untouched.
  return blockMapLength;
}
