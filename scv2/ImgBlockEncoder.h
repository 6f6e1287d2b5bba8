#pragma once

#include "scv2/BlockView.h"
#include "scv2/CoeffCodec.h"

// Codes the photo blocks of a frame into its DCT section: the reverse of CImgBlockDecoder. Lack of memory
// throws std::bad_alloc.
class CImgBlockEncoder {
 public:
  // Begins a frame.
  void Reset(int quality);
  // All blocks of a frame have chroma, or none has.
  void EncodeBlock(CBlockView pixels, bool withChroma);
  // After at least one block. See CCoeffCodec::EncodeSection.
  size_t EncodeSection(CDeflater& deflater, Bytes& out) { return m_codec.EncodeSection(deflater, out); }

 private:
  void EncodeSamples(CDctBlock& samples, EComponent component);

  CQuantTables m_tables;
  CCoeffCodec m_codec;
};
