/*
 * Unpacks a DCT section into DC bytes, Huffman tables and AC bits, then rebuilds its quantised
 * blocks one by one. DecodeBlock may only follow a DecodeSection that returned true. Each
 * component has its own read positions, so luma and chroma calls can alternate.
 */
#include "base/ByteReader.h"
#include "scv2/CoeffCodec.h"
#include "scv2/Inflate.h"

bool CCoeffCodec::DecodeSection(ByteSpan section) {
  CByteReader in(section);
  const auto header = in.Struct<CSCV2DctHeader>();
  m_componentCount = header.acLength[1] == 0 ? 1 : 2;

  for (int i = 0; i < m_componentCount; ++i) {
    Bytes& dcBytes = m_components[i].dcBytes;
    // Inflate gets the largest room allowed, and the size is then cut to what it produced, which
    // becomes BlockCount.
    dcBytes.resize(SCV2_MAX_DC_BYTES);
    const std::optional<size_t> count = Inflate(in.Take(header.dcLength[i]), dcBytes);
    if (!count) return false;
    dcBytes.resize(*count);
    m_components[i].blocksRead = 0;
  }
  for (int i = 0; i < m_componentCount; ++i) {
    const CHuffmanTableDesc& descriptor = header.descriptor[i];
    if (!m_components[i].coder.LoadTable(descriptor, in.Take(CHuffmanCoder::ListLength(descriptor))))
      return false;
  }
  for (int i = 0; i < m_componentCount; ++i) m_components[i].acStream.Assign(in.Take(header.acLength[i]), 1);
  return in.Ok();
}

void CCoeffCodec::DecodeBlock(CDctBlock& block, EComponent component) {
  CComponent& source = Of(component);
  block = {};
  block[0] = source.dcBytes[source.blocksRead++];

  for (int position = 1;;) {
    const uint64_t bits = source.acStream.PeekBits();
    const auto [symbol, codeLength] = source.coder.ReadSymbol(bits);
    position += symbol >> RUN_SHIFT;
    // The second test ends a full block and also stops a run that leads past place 63, before it
    // can index ZIGZAG_PLACE.
    if (symbol == END_OF_BLOCK || position >= DCT_COEFFICIENTS) return source.acStream.SkipBits(codeLength);

    const int size = symbol & SIZE_MASK;
    source.acStream.SkipBits(codeLength + size);
    if (size == 0) continue;
    // The sign is a coin toss to the branch predictor, so it is applied by arithmetic.
    const uint64_t extra = bits << codeLength;
    // For size 3, the bits 001 give sign 0 and magnitude 101, so 5. The bits 101 give sign -1 and
    // the same magnitude, and (5 ^ -1) + 1 is -5.
    const auto sign = static_cast<int>(static_cast<int64_t>(extra) >> 63);
    const auto magnitude = static_cast<int>((extra | uint64_t{1} << 63) >> (64 - size));
    block[ZIGZAG_PLACE[position++]] = static_cast<int16_t>((magnitude ^ sign) - sign);
  }
}
