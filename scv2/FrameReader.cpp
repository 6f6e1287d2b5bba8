/*
 * Unpacks a frame's sections in the order in which they are stored and turns symbols into colours
 * for drawing. The block map comes first, because the number of blocks of each type tells how many
 * symbols every later stream must hold. A section that is damaged or too short makes ReadSections
 * return false. Colours come from a table chosen by the colour mode, except for RGB565, which is
 * computed.
 */
#include "scv2/FrameReader.h"

#include "scv2/Inflate.h"

namespace {

// Ample: 256 entries need 256 ending bytes, and a total of at most 4096 leaves room for only 16
// bytes of 255.
constexpr size_t MAX_PAL256_STEP_BYTES = 512;

bool ReadPal16(ByteSpan section, std::span<uint16_t> codes) {
  if (section.size() < PAL16_SECTION_SIZE) return false;
  CBitBuffer packed;
  packed.Assign(section, PAL16_SYMBOL_BITS);
  packed.ReadSymbols(codes);
  return true;
}

bool ReadPal256(ByteSpan section, std::span<uint16_t> codes) {
  std::array<uint8_t, MAX_PAL256_STEP_BYTES> bytes;
  // A failed Inflate leaves the reader with no bytes, which the Ok at the end then reports.
  CByteReader steps(ByteSpan(bytes).first(Inflate(section, bytes).value_or(0)));
  int code = 0;
  for (uint16_t& entry : codes) {
    // The bytes 255 and 10 make one step of 254 + 10 = 264.
    uint8_t step;
    while ((step = steps.U8()) == PAL256_STEP_GOES_ON) code += PAL256_PARTIAL_STEP;
    code += step;
    // Tested before the cast, as 512 bytes can add up to 130048, which 16 bits cannot hold. 4096
    // itself passes, and ReadPalette makes it black.
    if (code > COLOR_CODES) return false;
    entry = static_cast<uint16_t>(code);
  }
  return steps.Ok();
}

bool ReadStream(ByteSpan section, CBitBuffer& stream, size_t symbolsNeeded) {
  if (!section.empty()) {
    const std::optional<size_t> size = Inflate(section, stream.Space());
    if (!size) return false;
    stream.SetFilled(*size);
  }
  // This also decides for an absent section, which is valid only if no block needs its symbols.
  return stream.Holds(symbolsNeeded);
}

std::array<CColor, COLOR_CODES> BuildCodeTable() {
  std::array<CColor, COLOR_CODES> colors;
  for (int code = 0; code < COLOR_CODES; ++code) colors[code] = CodeToColor(code);
  return colors;
}

// Rgb565ToPixel for a multiple of eight symbols.
void Rgb565ToPixels(std::span<const uint16_t> symbols, CPixel* pixels) {
  for (size_t x = 0; x < symbols.size(); x += 2 * VECTOR_PIXELS) {
    const __m128i some = Load(&symbols[x]);
    // Blue moves to the top of the low byte and green to the top of the high byte, with zeros
    // below them. White, 0xFFFF, becomes 0xFCF8 here and 0xFFF8 in redAlpha, so its bytes in
    // memory are F8 FC F8 FF.
    const __m128i blueGreen = _mm_or_si128(_mm_and_si128(_mm_slli_epi16(some, 3), Every16(0x00F8)),
                                           _mm_and_si128(_mm_slli_epi16(some, 5), Every16(0xFC00)));
    const __m128i redAlpha =
        _mm_or_si128(_mm_and_si128(_mm_srli_epi16(some, 8), Every16(0x00F8)), Every16(0xFF00));
    Store(pixels + x, _mm_unpacklo_epi16(blueGreen, redAlpha));
    Store(pixels + x + VECTOR_PIXELS, _mm_unpackhi_epi16(blueGreen, redAlpha));
  }
}

}  // namespace

CFrameReader::CFrameReader() : m_codeColors(BuildCodeTable()) {
  for (int level = 0; level < std::ssize(m_grayColors); ++level)
    m_grayColors[level] = Opaque(16 * level, 16 * level, 16 * level);
  m_paletteColors.fill(OPAQUE_BLACK);
}

bool CFrameReader::ReadSections(const CSCV2FrameHeader& header, CByteReader& in) {
  m_colorMode = header.colorMode;
  m_grid = CBlockGrid::Of(header.width, header.height);
  if (!ReadBlockMap(in.Take(header.blockMapLength))) return false;
  if (header.paletteLength > 0 && !ReadPalette(in.Take(header.paletteLength))) return false;
  // A frame may leave out its palette only if an earlier one has been read.
  if (HasPalette(m_colorMode) && !m_hasPalette) return false;
  if (!ReadStreams(header, in)) return false;

  // In mono mode a DCT block is drawn as a flat one, so ReadStreams asks for a colour A symbol for
  // it and no photo is expected.
  const size_t photos = m_colorMode == SCV2_MODE_MONO ? 0 : CountOf(SCV2_BLOCK_DCT);
  if (header.dctLength == 0) return photos == 0 && in.Ok();
  return m_photos.DecodeSection(in.Take(header.dctLength), header.quality, photos);
}

bool CFrameReader::ReadBlockMap(ByteSpan section) {
  const size_t count = m_grid.Count();
  // The spare byte takes the zero that follows the types, and is dropped again so that m_types has
  // exactly one entry per block.
  m_types.resize(count + 1);
  const std::optional<size_t> size = Inflate(section, m_types);
  m_types.pop_back();
  return size && *size >= count;
}

bool CFrameReader::ReadPalette(ByteSpan section) {
  const bool isPal16 = m_colorMode == SCV2_MODE_PAL16;
  CPaletteCodes allCodes;
  const std::span codes = std::span(allCodes).first(isPal16 ? PAL16_ENTRIES : PAL256_ENTRIES);
  if (!(isPal16 ? ReadPal16(section, codes) : ReadPal256(section, codes))) return false;
  std::transform(codes.begin(), codes.end(), m_paletteColors.begin(),
                 [this](uint16_t code) { return code < COLOR_CODES ? m_codeColors[code] : OPAQUE_BLACK; });
  m_hasPalette = true;
  return true;
}

bool CFrameReader::ReadStreams(const CSCV2FrameHeader& header, CByteReader& in) {
  m_streams.AllocStreams(size_t{header.width} * header.height, m_colorMode);
  const size_t flat =
      CountOf(SCV2_BLOCK_FLAT) + (m_colorMode == SCV2_MODE_MONO ? CountOf(SCV2_BLOCK_DCT) : 0);
  const size_t twoColor = CountOf(SCV2_BLOCK_TWO_COLOR);
  // Three flat and two two-colour blocks need 5 symbols in colour A, 2 in colour B and 512 mask
  // bits. The && operators also keep the Take calls in the order of the sections.
  return ReadStream(in.Take(header.colorALength), m_streams.colorA, flat + twoColor) &&
         ReadStream(in.Take(header.colorBLength), m_streams.colorB, twoColor) &&
         ReadStream(in.Take(header.maskLength), m_streams.mask, twoColor * SCV2_BLOCK_PIXELS) &&
         ReadStream(in.Take(header.rawLength), m_streams.raw, CountOf(SCV2_BLOCK_RAW) * SCV2_BLOCK_PIXELS);
}

// For every mode but RGB565. The table has an entry for each symbol of the mode's width.
const CColor* CFrameReader::SymbolColors() const {
  if (HasPalette(m_colorMode)) return m_paletteColors.data();
  return m_colorMode == SCV2_MODE_CODE12 ? m_codeColors.data() : m_grayColors.data();
}

CColor CFrameReader::SymbolToColor(uint32_t symbol) const {
  return m_colorMode == SCV2_MODE_RGB565 ? Rgb565ToPixel(symbol) : SymbolColors()[symbol];
}

void CFrameReader::SymbolsToPixels(std::span<const uint16_t> symbols, CPixel* pixels) const {
  // Only this path needs a multiple of eight symbols; the loop below takes any number.
  if (m_colorMode == SCV2_MODE_RGB565) return Rgb565ToPixels(symbols, pixels);
  const CColor* const colors = SymbolColors();
  for (const uint16_t symbol : symbols) SetColor(*pixels++, colors[symbol]);
}
