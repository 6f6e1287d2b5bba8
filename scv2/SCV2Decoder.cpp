#include "scv2/SCV2Decoder.h"

#include <new>
#include <optional>

#include "scv2/BlockPainter.h"

namespace {

// Whether the image already had that size, when it has it now.
std::optional<bool> CreateTarget(CQxImage& image, int width, int height) {
  if (image.HasPixels() && image.Width() == width && image.Height() == height) return true;
  if (image.Create(width, height) != 0) return std::nullopt;
  for (CPixel& pixel : image.Pixels()) SetColor(pixel, OPAQUE_BLACK);
  return false;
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
  const std::optional<bool> hadSize = CreateTarget(image, header.width, header.height);
  if (!hadSize) return false;
  const bool holdsCache = m_imageIsLeftAlone && *hadSize && image.Row(0) == m_drawnImage;
  m_drawnImage = nullptr;
  m_painter->DecodeBlocks(image, holdsCache);
  m_drawnImage = image.Row(0);
  return true;
} catch (const std::bad_alloc&) {
  m_drawnImage = nullptr;
  return false;
}

Bytes CSCV2Decoder::GetBlockMap() const {
  const ByteSpan types = m_reader->Types();
  return {types.begin(), types.end()};
}
