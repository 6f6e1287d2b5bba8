#include "scv2/SCV2Encoder.h"

#include <new>

#include "scv2/FrameEncoder.h"
#include "scv2/ShrinkImageArea.h"

namespace {

// More than a block can have: at half size, MONO never flattens a block for its detail.
constexpr int HALF_SIZE_MONO_THRESHOLD = 250;

}  // namespace

CSCV2Encoder::CSCV2Encoder(ESCV2Effort effort)
    : m_table(std::make_unique<CColorCodeTable>()),
      m_fullSize(std::make_unique<CFrameEncoder>(*m_table, effort)),
      m_halfSize(std::make_unique<CFrameEncoder>(*m_table, effort)) {}

CSCV2Encoder::~CSCV2Encoder() = default;

void CSCV2Encoder::Reset() { m_fullSize->Reset(); }

void CSCV2Encoder::BuildColorTable() try { m_table->Build(); } catch (const std::bad_alloc&) {
  // Encode tries again, and reports it.
}

bool CSCV2Encoder::Encode(CQxImage& image, Bytes& frame) try {
  const CSequence sequence{image.Width(), image.Height(), m_params.halfSize};
  CSCV2Params params = m_params;
  if (m_sequence && *m_sequence != sequence) params.keyFrame = true;
  m_sequence = CSequence{};

  frame.clear();
  if (!image.HasPixels() || !IsCodableSize(image.Width(), image.Height()) || !IsColorMode(params.colorMode))
    return false;
  m_table->Build();
  m_fullSize->Classify(image, params, m_rowMask, m_blockMask);
  if (!params.halfSize) {
    m_fullSize->WriteFrame(frame);
  } else if (!EncodeHalfSize(image, params, frame)) {
    return false;
  }
  m_sequence = sequence;
  return true;
} catch (const std::bad_alloc&) {
  frame.clear();
  return false;
}

// The small image is coded without cache and with a palette of its own.
bool CSCV2Encoder::EncodeHalfSize(CQxImage& image, CSCV2Params params, Bytes& frame) {
  const uint32_t width = image.Width() / 2, height = image.Height() / 2;
  if (!IsCodableSize(width, height) || m_halfImage.Create(width, height) != 0) return false;
  m_fullSize->FlattenDctBlocks();
  ShrinkImageArea(image, m_halfImage);

  if (params.colorMode == SCV2_MODE_MONO) params.edgeThreshold = HALF_SIZE_MONO_THRESHOLD;
  m_halfSize->Reset();
  m_halfSize->Classify(m_halfImage, params, {}, {});
  m_halfSize->WriteFrame(frame);
  return true;
}
