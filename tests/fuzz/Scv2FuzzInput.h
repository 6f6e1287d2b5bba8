#pragma once

// An input of scv2_fuzz is a sequence of frames, each behind a byte that gives its form. The stored form
// tries the container. In the open form the sections are not yet compressed, so that a mutation of them
// gets past zlib's checksum to the block decoders.

#include "tests/scv2/FrameParts.h"

inline void WriteStoredFrame(CByteWriter& out, ByteSpan frame) {
  out.U8(0);
  out.U16(static_cast<uint16_t>(frame.size()));
  out.Put(frame);
}

inline void WriteOpenFrame(CByteWriter& out, ByteSpan frame) {
  out.U8(1);
  out.Put(frame.first(SCV2_HEADER_SIZE));
  const CFrameParts parts = TakeApart(frame);
  for (const auto section : CFrameParts::SECTIONS) {
    out.U16(static_cast<uint16_t>((parts.*section).size()));
    out.Put(parts.*section);
  }
}

inline Bytes ReadFrame(CByteReader& in) {
  if (in.U8() == 0) return Copied(in.Take(in.U16()));
  CFrameParts parts{.header = in.Struct<CSCV2FrameHeader>()};
  for (const auto section : CFrameParts::SECTIONS) parts.*section = Copied(in.Take(in.U16()));
  return PutTogether(parts);
}
