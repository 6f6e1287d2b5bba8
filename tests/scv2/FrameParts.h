/*
 * Converts between a coded frame and its plain sections, so that tests can inspect or damage one
 * section by itself. TakeApart reads the header and unpacks the sections in the order in which
 * they lie in the frame. PutTogether packs them in the same order and computes the lengths anew,
 * so a test may resize a section without touching the header. In both directions an empty vector
 * stands for an absent section.
 */
#pragma once

// Frames taken apart and put together with nothing of the codec but its header structure.

#include <zlib.h>

#include "base/ByteReader.h"
#include "base/ByteWriter.h"
#include "scv2/FrameFormat.h"

// The sections without their zlib wrapping. An empty one is absent.
struct CFrameParts {
  CSCV2FrameHeader header{};  // Its lengths are of no account.
  Bytes blockMap{}, palette{}, colorA{}, colorB{}, mask{}, raw{};
  Bytes lumaDc{}, chromaDc{};
  Bytes dctHeader{};  // From the AC lengths on.
  Bytes dctTail{};    // Symbol lists and AC streams.

  static constexpr size_t DCT_HEADER_SIZE = 64;

  static constexpr std::array SECTIONS{
      &CFrameParts::blockMap,  &CFrameParts::palette, &CFrameParts::colorA, &CFrameParts::colorB,
      &CFrameParts::mask,      &CFrameParts::raw,     &CFrameParts::lumaDc, &CFrameParts::chromaDc,
      &CFrameParts::dctHeader, &CFrameParts::dctTail};
};

// Empty input has to stay empty, as zlib would make a few bytes of it and the section would no
// longer count as absent.
inline Bytes Zipped(const Bytes& plain) {
  if (plain.empty()) return {};
  uLongf size = compressBound(static_cast<uLong>(plain.size()));
  Bytes packed(size);
  compress2(packed.data(), &size, plain.data(), static_cast<uLong>(plain.size()), Z_BEST_SPEED);
  packed.resize(size);
  return packed;
}

// Empty when the stream is damaged.
inline Bytes Unzipped(ByteSpan packed) {
  // The unpacked size is not known beforehand, so the buffer grows from 1024 to 4096 bytes and so
  // on.
  for (uLongf room = 1024;; room *= 4) {
    Bytes plain(room);
    uLongf size = room;
    const int status = uncompress(plain.data(), &size, packed.data(), static_cast<uLong>(packed.size()));
    // Only a completely filled buffer calls for a larger one. The same status with room left means
    // that the input ended early, and trying again would never help.
    if (status == Z_BUF_ERROR && size == room) continue;
    plain.resize(status == Z_OK ? size : 0);
    return plain;
  }
}

inline Bytes Copied(ByteSpan bytes) { return {bytes.begin(), bytes.end()}; }

inline CFrameParts TakeApart(ByteSpan frame) {
  CByteReader in(frame);
  CFrameParts parts{.header = in.Struct<CSCV2FrameHeader>()};
  const CSCV2FrameHeader& header = parts.header;
  parts.blockMap = Unzipped(in.Take(header.blockMapLength));
  // The PAL16 palette is stored without zlib. Both functions have the same signature, so the mode
  // can choose between them.
  parts.palette = (header.colorMode == SCV2_MODE_PAL16 ? Copied : Unzipped)(in.Take(header.paletteLength));
  parts.colorA = Unzipped(in.Take(header.colorALength));
  parts.colorB = Unzipped(in.Take(header.colorBLength));
  parts.mask = Unzipped(in.Take(header.maskLength));
  parts.raw = Unzipped(in.Take(header.rawLength));

  CByteReader dct(in.Take(header.dctLength));
  // The luma length comes first, and the two initializers run in that order.
  const size_t lumaLength = dct.U16(), chromaLength = dct.U16();
  parts.dctHeader = Copied(dct.Take(CFrameParts::DCT_HEADER_SIZE));
  parts.lumaDc = Unzipped(dct.Take(lumaLength));
  parts.chromaDc = Unzipped(dct.Take(chromaLength));
  parts.dctTail = Copied(dct.TakeRest());
  return parts;
}

inline Bytes PutTogether(const CFrameParts& parts) {
  CSCV2FrameHeader header = parts.header;
  // Leaves room for the header, which can be written only when all lengths are known.
  Bytes frame(SCV2_HEADER_SIZE);
  // T is the type of the length field, 16 or 32 bits wide, and the packed section has to fit it.
  const auto add = [&]<typename T>(T& length, const Bytes& section) {
    length = static_cast<T>(section.size());
    CByteWriter(frame).Put(section);
  };
  add(header.blockMapLength, Zipped(parts.blockMap));
  add(header.paletteLength, header.colorMode == SCV2_MODE_PAL16 ? parts.palette : Zipped(parts.palette));
  add(header.colorALength, Zipped(parts.colorA));
  add(header.colorBLength, Zipped(parts.colorB));
  add(header.maskLength, Zipped(parts.mask));
  add(header.rawLength, Zipped(parts.raw));

  Bytes dct;
  // dctHeader alone decides whether there is a DCT section. Without it the DC bytes and the tail
  // are dropped as well.
  if (!parts.dctHeader.empty()) {
    const Bytes luma = Zipped(parts.lumaDc), chroma = Zipped(parts.chromaDc);
    CByteWriter out(dct);
    out.U16(static_cast<uint16_t>(luma.size()));
    out.U16(static_cast<uint16_t>(chroma.size()));
    for (const Bytes* part : {&parts.dctHeader, &luma, &chroma, &parts.dctTail}) out.Put(*part);
  }
  add(header.dctLength, dct);
  // Comes last, as the calls of add fill in the lengths and may move the frame's memory.
  std::memcpy(frame.data(), &header, sizeof header);
  return frame;
}
