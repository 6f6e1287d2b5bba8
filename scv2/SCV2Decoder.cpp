#include "scv2/SCV2Decoder.h"

#include <new>

#include "scv2/BlockPainter.h"

namespace {

bool CreateTarget(CQxImage& image, int width, int height) {
  if (image.HasPixels() && image.Width() == width && image.Height() == height) return true;
  if (image.Create(width, height) != 0) return false;
  for (CPixel& pixel : image.Pixels()) SetColor(pixel, OPAQUE_BLACK);
  return true;
}

}  // namespace

CSCV2Decoder::CSCV2Decoder()
    : m_reader(std::make_unique<CFrameReader>()), m_painter(std::make_unique<CBlockPainter>(*m_reader)) {}

CSCV2Decoder::~CSCV2Decoder() = default;

bool CSCV2Decoder::Decode(ByteSpan frame, CQxImage& image) try {
  CByteReader in(frame);
  const auto header = in.Struct<CSCV2FrameHeader>();
  if (!in.Ok() || !IsCodableSize(header.width, header.height) || !IsColorMode(header.colorMode)) return false;

  // Also for a key frame that turns out damaged: the frames after it must not draw from the old cache.
  if (!header.delta) m_painter->EmptyCache(CBlockGrid::Of(header.width, header.height));
  if (!m_reader->ReadSections(header, in) || !m_painter->CacheCovers()) return false;
  if (!CreateTarget(image, header.width, header.height)) return false;
  m_painter->DecodeBlocks(image);
  return true;
} catch (const std::bad_alloc&) {
  return false;
}

Bytes CSCV2Decoder::GetBlockMap() const {
  const ByteSpan types = m_reader->Types();
  return {types.begin(), types.end()};
}
