// A PCX file is the header below and the rows from the top, each of them plane after plane. A byte with both
// top bits set repeats the next one as often as its other bits say. A file of 256 colours ends with a mark
// and its colour table.

#include <bit>

#include "imaging/formats/Formats.h"
#include "imaging/formats/Raster.h"

namespace {

constexpr uint8_t SIGNATURE = 10;
constexpr uint8_t REPEAT = 0xC0;
constexpr int LONGEST_RUN = 0x3F;
constexpr uint8_t COLOR_TABLE_MARK = 12;
constexpr size_t COLOR_TABLE_SIZE = 1 + 256 * 3;

// The fields match the file byte for byte, as the header is read and written as one block, so
// their order and types must stay. The defaults describe what EncodePcx writes: packed rows of
// three 8-bit planes.
struct CHeader {
  int Width() const { return right - left + 1; }
  int Height() const { return bottom - top + 1; }
  bool IsTrueColor() const { return bits == 8 && (planes == 3 || planes == 4); }
  bool IsSupported() const {
    const bool isIndexed =
        std::has_single_bit(bits) && planes > 0 && (bits * planes <= 4 || (bits == 8 && planes == 1));
    return signature == SIGNATURE && isPacked <= 1 && (isIndexed || IsTrueColor()) &&
           planeSize * 8 >= Width() * bits;
  }

  uint8_t signature = SIGNATURE;
  uint8_t version = 5;
  uint8_t isPacked = 1;
  uint8_t bits = 8;  // In each plane.
  uint16_t left = 0;
  uint16_t top = 0;
  uint16_t right = 0;  // Inclusive, as is the bottom.
  uint16_t bottom = 0;
  uint16_t dpiX = 0;
  uint16_t dpiY = 0;
  uint8_t colors[16 * 3]{};
  uint8_t reserved = 0;
  uint8_t planes = 3;
  uint16_t planeSize = 0;
  uint16_t paletteKind = 1;
  uint8_t filler[58]{};
};
static_assert(sizeof(CHeader) == 128);

CPalette PaletteOf(ByteSpan rgb) {
  CPalette palette;
  // The file has red first and CPixel has blue first, so each triple is turned round.
  for (size_t i = 0; i < rgb.size() / 3; ++i) palette[i] = {rgb[3 * i + 2], rgb[3 * i + 1], rgb[3 * i], 255};
  return palette;
}

// Takes the colour table, where there is one, off the end of `body`.
std::optional<CPalette> TakePalette(const CHeader& header, ByteSpan& body) {
  if (header.bits < 8 || header.IsTrueColor()) {
    CPalette palette = PaletteOf(header.colors);
    // Two equal entries would make a picture of one colour, so black and white take their place.
    if (header.bits * header.planes == 1 && palette[0] == palette[1]) {
      palette[0] = OPAQUE_BLACK;
      palette[1] = OPAQUE_WHITE;
    }
    return palette;
  }
  if (body.size() < COLOR_TABLE_SIZE) return std::nullopt;
  const ByteSpan table = body.last(COLOR_TABLE_SIZE);
  // The table is cut off so that it cannot be read as rows.
  body = body.first(body.size() - table.size());
  return table[0] == COLOR_TABLE_MARK ? std::optional(PaletteOf(table.subspan(1))) : std::nullopt;
}

// Some programs let a run go on into the next row.
class CRunReader {
 public:
  CRunReader(ByteSpan bytes, bool isPacked) : m_in(bytes), m_isPacked(isPacked) {}

  bool Read(std::span<uint8_t> row) {
    // The count and value outlast the call. A run of 10 in rows of 8 bytes leaves 2 for the next
    // row.
    for (uint8_t& byte : row) {
      while (m_count == 0) StartRun();
      byte = m_value;
      --m_count;
    }
    return m_in.Ok();
  }

 private:
  void StartRun() {
    m_count = 1;
    m_value = m_in.U8();
    // In an unpacked file each byte stands for itself, even one with both top bits set.
    if (!m_isPacked || m_value < REPEAT) return;
    // 0xC5 repeats the next byte 5 times. 0xC0 gives a count of 0, for which Read goes straight on
    // to another run.
    m_count = m_value & LONGEST_RUN;
    m_value = m_in.U8();
  }

  CByteReader m_in;
  const bool m_isPacked;
  int m_count = 0;
  uint8_t m_value = 0;
};

CPixel PixelAt(ByteSpan row, int x, const CHeader& header, const CPalette& palette) {
  const auto value = [&](int plane) {
    // The planes of a row lie one behind the other, so plane 2 starts at 2 * planeSize.
    return PackedValue(row.subspan(plane * header.planeSize), x, header.bits);
  };
  if (header.IsTrueColor())
    return {value(2), value(1), value(0), header.planes == 4 ? value(3) : uint8_t{255}};
  int index = 0;
  // Plane 0 gives the lowest bits. Four planes of 1 bit holding 1, 0, 1, 1 make 1 + 4 + 8 = 13.
  for (int plane = 0; plane < header.planes; ++plane) index |= value(plane) << plane * header.bits;
  return palette[index];
}

void WriteRuns(CByteWriter& out, ByteSpan plane) {
  for (size_t start = 0, count; start < plane.size(); start += count) {
    const uint8_t value = plane[start];
    // A run stops at 63, the most its six bits can tell, so 100 equal bytes become runs of 63 and
    // 37.
    for (count = 1; count < LONGEST_RUN && start + count < plane.size() && plane[start + count] == value;)
      ++count;
    // A single byte from 0xC0 up would be read as a repeat mark, so it is written as a run of one:
    // 200 becomes 0xC1, 200.
    if (count > 1 || value >= REPEAT) out.U8(static_cast<uint8_t>(REPEAT | count));
    out.U8(value);
  }
}

}  // namespace

bool DecodePcx(ByteSpan file, CFileImage& picture) {
  CByteReader in(file);
  const auto header = in.Struct<CHeader>();
  if (!in.Ok() || !header.IsSupported()) return false;
  ByteSpan body = in.TakeRest();
  // This comes before the run reader is made, because it shortens `body`.
  const std::optional<CPalette> palette = TakePalette(header, body);
  if (!palette || !picture.Create(header.Width(), header.Height())) return false;

  CRunReader runs(body, header.isPacked);
  Bytes row(header.planes * header.planeSize);
  for (int y = 0; y < header.Height(); ++y) {
    if (!runs.Read(row)) return false;
    for (int x = 0; x < header.Width(); ++x) picture.image.Row(y)[x] = PixelAt(row, x, header, *palette);
  }
  return true;
}

bool EncodePcx(const CFileImage& picture, Bytes& file) {
  const CQxImage& image = picture.image;
  // The plane is rounded up to an even size: a width of 5 takes 6 bytes, and the last stays 0
  // because the loop below does not reach it. The widest picture is therefore 65534, as 65535
  // rounds up past 16 bits.
  Bytes plane(image.Width() + image.Width() % 2);
  if (plane.size() > UINT16_MAX || image.Height() > UINT16_MAX) return false;
  const CHeader header{.right = static_cast<uint16_t>(image.Width() - 1),
                       .bottom = static_cast<uint16_t>(image.Height() - 1),
                       .dpiX = picture.dpi,
                       .dpiY = picture.dpi,
                       .planeSize = static_cast<uint16_t>(plane.size())};
  CByteWriter out(file);
  out.Put(std::bit_cast<std::array<uint8_t, sizeof header>>(header));
  for (int y = 0; y < image.Height(); ++y) {
    // The order of the planes in the file, which PixelAt reads back as values 0, 1 and 2.
    for (const auto channel : {&CPixel::red, &CPixel::green, &CPixel::blue}) {
      for (int x = 0; x < image.Width(); ++x) plane[x] = image.Row(y)[x].*channel;
      // Each plane is packed by itself, so no run written here crosses into the next plane or row.
      WriteRuns(out, plane);
    }
  }
  return true;
}
