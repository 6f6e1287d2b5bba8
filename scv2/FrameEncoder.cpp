/*
 * Builds a frame in two steps: Classify gives the blocks their types and starts the header, then
 * WriteFrame packs the sections behind a gap left for that header. When a section outgrows its
 * length field, some blocks are made raw and the whole frame is written again, as the other
 * sections depend on the block types too. The header is copied into its gap last, once all lengths
 * are known.
 */
#include "scv2/FrameEncoder.h"

#include "scv2/PhotoSamples.h"

namespace {

// In a delta frame, fewer photo blocks are not worth a section of their own.
constexpr size_t MIN_DELTA_DCT_BLOCKS = 6;
constexpr size_t MAX_DCT_BLOCKS = SCV2_MAX_DC_BYTES / CPhotoSamples::LUMA_BLOCKS;
constexpr size_t MAX_RAW_BLOCKS_ON_OLD_PALETTE = 20;

constexpr size_t MAX_BLOCK_MAP_LENGTH = 60000;
constexpr size_t MAX_SHORT_LENGTH = UINT16_MAX;

// The quality falls from the one asked for to the floor as photo blocks fill the frame.
constexpr double FULL_QUALITY_SHARE = 0.05;
constexpr int QUALITY_FLOOR = 25;
constexpr int REDUCED_QUALITY_CEILING = 99;

bool IsAny(uint8_t) { return true; }
bool IsDct(uint8_t type) { return type == SCV2_BLOCK_DCT; }
bool HasColorA(uint8_t type) { return type == SCV2_BLOCK_FLAT || type == SCV2_BLOCK_TWO_COLOR; }

// For a section that has outgrown its length field: how many of its `count` items can be expected to fit.
// Always fewer than `count`.
size_t CountThatFits(size_t count, size_t length, size_t limit) {
  constexpr uint64_t MARGIN_PERCENT = 5;
  // 1000 items that take 80000 bytes, against a limit of 65535, give 819 by proportion and 778
  // after the margin.
  return static_cast<size_t>(uint64_t{count} * limit / length * (100 - MARGIN_PERCENT) / 100);
}

}  // namespace

void CFrameEncoder::Reset() {
  m_blocks.EmptyCache();
  m_palette.Forget();
}

void CFrameEncoder::Classify(CQxImage& image, const CSCV2Params& params, ByteSpan rowMask,
                             ByteSpan blockMask) {
  m_params = params;
  // A whole new header also clears the lengths of the frame before. paletteLength depends on this,
  // as it is set only when a palette is written.
  m_header = {.delta = !params.keyFrame,
              .width = static_cast<uint16_t>(image.Width()),
              .height = static_cast<uint16_t>(image.Height()),
              .colorMode = static_cast<uint8_t>(params.colorMode)};
  if (params.keyFrame) m_palette.Forget();
  m_blocks.ClassifyBlocks(image, params, rowMask, blockMask);
  if (!params.keyFrame && m_blocks.CountOf(SCV2_BLOCK_DCT) < MIN_DELTA_DCT_BLOCKS)
    m_blocks.MakeRawAfter(0, IsDct);
}

void CFrameEncoder::WriteFrame(Bytes& frame) {
  if (m_blocks.CountOf(SCV2_BLOCK_DCT) > MAX_DCT_BLOCKS) m_blocks.MakeRawAfter(MAX_DCT_BLOCKS, IsDct);
  // This ends: each round leaves more blocks raw, and a frame of raw blocks always fits.
  bool withPalette = false;
  do {
    // The flag has to stay set: a palette built in the first round may count as old in the second,
    // but its section was discarded with the first attempt.
    withPalette |= UpdatePalette();
    frame.assign(SCV2_HEADER_SIZE, 0);
  } while (!WriteSections(frame, withPalette));
  std::memcpy(frame.data(), &m_header, sizeof m_header);
}

int CFrameEncoder::FrameQuality() const {
  // Quality 85 with photo blocks on half the picture gives 0.5 * (85 - 25) + 25 = 55. The share is
  // taken anew in each round, since photo blocks may have become raw.
  const int quality = m_params.quality;
  const double share = static_cast<double>(m_blocks.CountOf(SCV2_BLOCK_DCT) * SCV2_BLOCK_PIXELS) /
                       (static_cast<double>(m_header.width) * m_header.height);
  if (share <= FULL_QUALITY_SHARE || quality <= QUALITY_FLOOR) return std::clamp(quality, 0, UINT8_MAX);
  return std::min(static_cast<int>((1 - share) * (quality - QUALITY_FLOOR) + QUALITY_FLOOR),
                  REDUCED_QUALITY_CEILING);
}

// True when the palette is new.
bool CFrameEncoder::UpdatePalette() {
  const int mode = m_params.colorMode;
  if (!HasPalette(mode)) return false;
  const size_t rawBlocks = m_blocks.CountOf(SCV2_BLOCK_RAW);
  const bool hasSymbols =
      rawBlocks + m_blocks.CountOf(SCV2_BLOCK_FLAT) + m_blocks.CountOf(SCV2_BLOCK_TWO_COLOR) > 0;
  // An empty palette will do as long as no block draws palette symbols, for instance when all are
  // cached or photo blocks.
  const bool hasNoEntryToUse = hasSymbols && m_palette.IsEmpty();
  if (m_palette.IsBuiltFor(mode) && rawBlocks <= MAX_RAW_BLOCKS_ON_OLD_PALETTE && !hasNoEntryToUse)
    return false;

  m_palette.BuildPalette(m_blocks.Histogram(), mode);
  if (hasSymbols && m_palette.IsEmpty()) {
    // All the frame's colours are in blocks that became raw after the counting.
    m_blocks.CountRawBlocks();
    m_palette.BuildPalette(m_blocks.Histogram(), mode);
  }
  return true;
}

bool CFrameEncoder::WriteSections(Bytes& frame, bool withPalette) {
  if (!WriteBlockMap(frame)) return false;
  if (withPalette) m_header.paletteLength = static_cast<uint16_t>(m_palette.WriteSection(m_deflater, frame));

  // Settled before the blocks are written, and stored because the reader decodes the photo blocks
  // with the header's value.
  m_header.quality = static_cast<uint8_t>(FrameQuality());
  m_writer.WriteBlocks(m_params.colorMode, m_header.quality);
  if (!WriteColorSections(frame)) return false;
  const CSymbolStreams& streams = m_writer.Streams();
  m_header.maskLength =
      static_cast<uint32_t>(WriteStream(streams.mask, frame, m_params.colorMode == SCV2_MODE_MONO));
  m_header.rawLength = static_cast<uint32_t>(WriteStream(streams.raw, frame));
  return WriteDctSection(frame);
}

bool CFrameEncoder::WriteBlockMap(Bytes& frame) {
  const ByteSpan types = m_blocks.Types();
  m_blockMap.assign(types.begin(), types.end());
  m_blockMap.push_back(0);
  const size_t length = m_deflater.Append(m_blockMap, frame);
  // A length cut short by this cast never reaches a finished frame: the check below fails and the
  // next round sets the field again.
  m_header.blockMapLength = static_cast<uint16_t>(length);
  if (length <= MAX_BLOCK_MAP_LENGTH) return true;

  // Counts the blocks up to the last one that is not raw: 3 for flat, raw, flat, raw, raw.
  // Counting the raw tail as well could put the cut inside it, and a round would then change
  // nothing.
  const auto rawTail =
      std::find_if(types.rbegin(), types.rend(), [](uint8_t type) { return type != SCV2_BLOCK_RAW; });
  m_blocks.MakeRawAfter(CountThatFits(types.rend() - rawTail, length, MAX_BLOCK_MAP_LENGTH), IsAny);
  return false;
}

bool CFrameEncoder::WriteColorSections(Bytes& frame) {
  const CSymbolStreams& streams = m_writer.Streams();
  const size_t lengthA = WriteStream(streams.colorA, frame, m_params.colorMode == SCV2_MODE_MONO);
  const size_t lengthB = WriteStream(streams.colorB, frame);
  m_header.colorALength = static_cast<uint16_t>(lengthA);
  m_header.colorBLength = static_cast<uint16_t>(lengthB);
  // One cut serves both streams, so the longer one decides how many blocks keep their type.
  const size_t length = std::max(lengthA, lengthB);
  if (length <= MAX_SHORT_LENGTH) return true;

  const size_t count = m_blocks.CountOf(SCV2_BLOCK_FLAT) + m_blocks.CountOf(SCV2_BLOCK_TWO_COLOR);
  m_blocks.MakeRawAfter(CountThatFits(count, length, MAX_SHORT_LENGTH), HasColorA);
  return false;
}

bool CFrameEncoder::WriteDctSection(Bytes& frame) {
  const size_t count = m_blocks.CountOf(SCV2_BLOCK_DCT);
  const size_t start = frame.size();
  // Two limits differ here: the section as a whole has a 32-bit length in the header, but the
  // length that EncodeSection returns must fit in 16 bits.
  const size_t dcLength = count > 0 ? m_writer.Photos().EncodeSection(m_deflater, frame) : 0;
  m_header.dctLength = static_cast<uint32_t>(frame.size() - start);
  if (dcLength <= MAX_SHORT_LENGTH) return true;

  m_blocks.MakeRawAfter(CountThatFits(count, dcLength, MAX_SHORT_LENGTH), IsDct);
  return false;
}

size_t CFrameEncoder::WriteStream(const CBitBuffer& stream, Bytes& frame, bool evenIfEmpty) {
  // An empty stream normally adds no bytes, and its length of 0 marks the section as absent.
  return stream.IsEmpty() && !evenIfEmpty ? 0 : m_deflater.Append(stream.GetData(), frame);
}
