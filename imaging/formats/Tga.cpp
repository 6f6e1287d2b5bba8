// A TGA file is the header below, a comment, a colour map and the pixels, which are stored plainly or in
// packets: a byte with the count less one, and one pixel to repeat if its top bit is set, else that many.

#include "imaging/formats/Formats.h"
#include "imaging/formats/Raster.h"

namespace {

enum EKind : uint8_t { MAPPED = 1, TRUE_COLOR = 2, GRAY = 3 };
constexpr uint8_t PACKED = 0x08;  // Added to the kind.

constexpr uint8_t ALPHA_BITS = 0x0F;
constexpr uint8_t RIGHT_TO_LEFT = 0x10;
constexpr uint8_t TOP_DOWN = 0x20;

constexpr uint8_t REPEAT = 0x80;

struct CHeader {
  explicit CHeader(CByteReader& in)
      : commentSize(in.U8()),
        hasMap(in.U8()),
        type(in.U8()),
        firstMapIndex(in.U16()),
        mapCount(in.U16()),
        mapBits(in.U8()),
        position(in.U32()),
        width(in.U16()),
        height(in.U16()),
        bits(in.U8()),
        descriptor(in.U8()) {}

  int Kind() const { return type & ~PACKED; }
  int AlphaBits() const { return descriptor & ALPHA_BITS; }

  bool IsSupported() const {
    const auto isColor = [](int depth) { return depth == 15 || depth == 16 || depth == 24 || depth == 32; };
    if (hasMap > 1 || (hasMap && !isColor(mapBits))) return false;
    if (Kind() == TRUE_COLOR) return isColor(bits);
    return (Kind() == GRAY || (Kind() == MAPPED && hasMap)) && (bits == 8 || bits == 16);
  }

  uint8_t commentSize;
  uint8_t hasMap;
  uint8_t type;
  uint16_t firstMapIndex;
  uint16_t mapCount;
  uint8_t mapBits;
  uint32_t position;  // On the screen.
  uint16_t width;
  uint16_t height;
  uint8_t bits;
  uint8_t descriptor;
};

CPixel ReadColor(CByteReader& in, int bits, const CHeader& header) {
  if (bits == 32) return {in.U8(), in.U8(), in.U8(), in.U8()};
  if (bits == 24) return ReadBgr(in);
  const uint16_t word = in.U16();
  const auto channel = [word](int shift) { return ToByteRange(word >> shift & 31, 31); };
  const bool isOpaque = bits == 15 || header.AlphaBits() == 0 || word >> 15;
  return {channel(0), channel(5), channel(10), isOpaque ? uint8_t{255} : uint8_t{0}};
}

CPixel ReadPixel(CByteReader& in, const CHeader& header, std::span<const CPixel> map) {
  if (header.Kind() == TRUE_COLOR) return ReadColor(in, header.bits, header);
  if (header.Kind() == GRAY) {
    const uint8_t level = in.U8();
    return header.bits == 8 ? GrayPixel(level) : GrayPixel(level, in.U8());
  }
  const size_t index = (header.bits == 8 ? in.U8() : in.U16()) - size_t{header.firstMapIndex};
  return index < map.size() ? map[index] : OPAQUE_BLACK;
}

// A packet may run on into the next row.
bool ReadPixels(CByteReader& in, const CHeader& header, std::span<const CPixel> map, std::span<CPixel> rest) {
  while (!rest.empty() && in.Ok()) {
    const uint8_t packet = header.type & PACKED ? in.U8() : 0;
    const std::span<CPixel> run = rest.first(std::min<size_t>((packet & ~REPEAT) + 1, rest.size()));
    if (packet & REPEAT) {
      std::fill(run.begin(), run.end(), ReadPixel(in, header, map));
    } else {
      for (CPixel& pixel : run) pixel = ReadPixel(in, header, map);
    }
    rest = rest.subspan(run.size());
  }
  return in.Ok();
}

void Orient(CQxImage& image, uint8_t descriptor) {
  if (descriptor & RIGHT_TO_LEFT) {
    for (int y = 0; y < image.Height(); ++y) std::reverse(image.Row(y), image.Row(y + 1));
  }
  if (descriptor & TOP_DOWN) return;
  for (int y = 0; y < image.Height() / 2; ++y)
    std::swap_ranges(image.Row(y), image.Row(y + 1), image.Row(image.Height() - 1 - y));
}

}  // namespace

bool DecodeTga(ByteSpan file, CFileImage& picture) {
  CByteReader in(file);
  const CHeader header(in);
  in.Skip(header.commentSize);
  if (!in.Ok() || !header.IsSupported() || !picture.Create(header.width, header.height)) return false;

  std::vector<CPixel> map(header.hasMap ? header.mapCount : 0);
  for (CPixel& color : map) color = ReadColor(in, header.mapBits, header);
  if (!ReadPixels(in, header, map, picture.image.Pixels())) return false;
  Orient(picture.image, header.descriptor);
  if (header.AlphaBits() < 8) DropUnusedAlpha(picture.image);
  return true;
}

bool EncodeTga(const CFileImage& picture, Bytes& file) {
  const CQxImage& image = picture.image;
  if (image.Width() > UINT16_MAX || image.Height() > UINT16_MAX) return false;
  CByteWriter out(file);
  out.Zeros(2);  // No comment and no map.
  out.U8(TRUE_COLOR);
  out.Zeros(9);  // The map's layout and the position.
  out.U16(static_cast<uint16_t>(image.Width()));
  out.U16(static_cast<uint16_t>(image.Height()));
  out.U8(24);
  out.U8(TOP_DOWN);  // Right also for programs that do not look at the row order.
  WriteBgr(out, image.Pixels());
  return true;
}
