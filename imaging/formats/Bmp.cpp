/*
 * Reads and writes BMP data in memory. DecodeBmp runs two readers over the same bytes: one goes
 * through the headers and then the masks or the colour table, the other starts at the offset of
 * the rows. Depending on depth and compression, the rows go through ReadMaskedRows, ReadPlainRows
 * or ReadRuns, which leave the order of rows to StoredRow. MakeBmpFile builds the 24-bit file both
 * for EncodeBmp and for CQxImage::SaveToFile.
 */
#include "imaging/formats/Bmp.h"

#include <bit>

#include "imaging/formats/Formats.h"

namespace {

constexpr uint16_t SIGNATURE = 'B' | 'M' << 8;
constexpr uint32_t CORE_INFO_SIZE = 12;        // The oldest header, with 16-bit sides.
constexpr uint32_t ALPHA_MASK_INFO_SIZE = 56;  // From this size on the header holds four masks.

// The values are those of the header's compression field, so their order is fixed.
enum ECompression : uint32_t { PLAIN, RLE8, RLE4, BIT_FIELDS, ALPHA_BIT_FIELDS = 6 };
// These follow a count of 0 in run-length data. From 3 on, the byte is a number of literal values
// instead.
enum EEscape : uint8_t { END_OF_ROW, END_OF_PICTURE, JUMP };

struct CMasks {
  CPixel Unpack(uint32_t word) const {
    // The field is not shifted down first, as the value and its mask are larger by the same
    // factor. An absent channel has a mask of 0 and gives 0 without a division.
    const auto channel = [word](uint32_t mask) { return mask ? ToByteRange(word & mask, mask) : uint8_t{0}; };
    return {channel(blue), channel(green), channel(red), channel(alpha)};
  }

  uint32_t red;
  uint32_t green;
  uint32_t blue;
  uint32_t alpha;
};

CBmpInfo ReadInfo(CByteReader& in) {
  // The size is read through a copy of the reader, so `in` still stands at the start of the header
  // for either form.
  if (CByteReader(in).U32() != CORE_INFO_SIZE) return in.Struct<CBmpInfo>();
  return {.size = in.U32(), .width = in.U16(), .height = in.U16(), .planes = in.U16(), .bitCount = in.U16()};
}

bool IsSupported(const CBmpInfo& info) {
  // Refusing sizes between the two known headers also keeps the subtraction in ReadColorTable from
  // going below zero.
  if (info.size != CORE_INFO_SIZE && info.size < sizeof info) return false;
  const int bits = info.bitCount;
  switch (info.compression) {
    case PLAIN:
      // A power of two up to 32 covers 1, 2, 4, 8, 16 and 32 bits and refuses 0; 24 is not one and
      // is tested apart.
      return bits == 24 || (bits <= 32 && std::has_single_bit(info.bitCount));
    case RLE8:
      return bits == 8;
    case RLE4:
      return bits == 4;
    case BIT_FIELDS:
    case ALPHA_BIT_FIELDS:
      return bits == 16 || bits == 32;
    default:
      return false;
  }
}

// The masks follow the common part of the header, whether or not its size counts them.
CMasks ReadMasks(CByteReader& in, const CBmpInfo& info) {
  if (info.compression == PLAIN) {
    return info.bitCount == 16 ? CMasks{0x7C00, 0x03E0, 0x001F, 0}
                               : CMasks{0xFF0000, 0xFF00, 0xFF, 0xFF000000};
  }
  const bool hasAlpha = info.compression == ALPHA_BIT_FIELDS || info.size >= ALPHA_MASK_INFO_SIZE;
  // Values in braces are evaluated from left to right, so the masks are read in the order red,
  // green, blue, alpha.
  return {in.U32(), in.U32(), in.U32(), hasAlpha ? in.U32() : 0};
}

CPalette ReadColorTable(CByteReader& in, const CBmpInfo& info) {
  if (info.bitCount > 8) return {};
  const uint32_t most = 1 << info.bitCount;
  if (info.size == CORE_INFO_SIZE) return ReadBmpPalette(in, most, 3);
  // A longer header has more fields before the table: with a size of 124, 124 - 40 = 84 bytes are
  // passed over.
  in.Skip(info.size - sizeof info);
  // A count of 0 stands for a full table. A larger count than the depth allows is cut, so 300
  // colours at 8 bits become 256 and stay within the palette.
  return ReadBmpPalette(in, info.colorsUsed ? std::min(info.colorsUsed, most) : most, 4);
}

// `index` counts rows as the file stores them. With 10 rows, index 0 is row 9, or row 0 when the
// height is negative.
std::span<CPixel> StoredRow(CQxImage& image, const CBmpInfo& info, int index) {
  return {image.Row(info.height < 0 ? index : image.Height() - 1 - index),
          static_cast<size_t>(image.Width())};
}

bool ReadMaskedRows(CByteReader& in, const CBmpInfo& info, const CMasks& masks, CQxImage& image) {
  for (int y = 0; y < image.Height(); ++y) {
    // A reader for each row leaves the padding behind, as the next Take starts after the whole
    // stride.
    CByteReader row(in.Take(info.Stride()));
    if (!in.Ok()) return false;
    for (CPixel& pixel : StoredRow(image, info, y))
      pixel = masks.Unpack(info.bitCount == 16 ? row.U16() : row.U32());
  }
  // A plain file does not say whether its spare bits are alpha, and a mask of 0 has set each alpha
  // to 0. Neither can be taken as real transparency.
  if (info.compression == PLAIN || !masks.alpha) DropUnusedAlpha(image);
  return true;
}

bool ReadPlainRows(CByteReader& in, const CBmpInfo& info, const CPalette& palette, CQxImage& image) {
  for (int y = 0; y < image.Height(); ++y) {
    const ByteSpan row = in.Take(info.Stride());
    if (!in.Ok()) return false;
    UnpackBmpRow(row, info.bitCount, palette, StoredRow(image, info, y));
  }
  return true;
}

// Pairs of a count and a byte to repeat. A count of 0 brings an escape, or that many values as they are.
// Skipped pixels get the first colour; those beyond a row's end are padding.
bool ReadRuns(CByteReader& in, const CBmpInfo& info, const CPalette& palette, CQxImage& image) {
  std::fill(image.Pixels().begin(), image.Pixels().end(), palette[0]);
  int x = 0;
  int y = 0;
  const auto put = [&](ByteSpan values, size_t count) {
    // At 4 bits a run's single byte holds two values, which alternate until `count` is reached.
    // Literal values fill at least `count` places, so they do not repeat.
    const size_t period = values.size() * 8 / info.bitCount;
    for (size_t i = 0; i < count && x < image.Width(); ++i)
      StoredRow(image, info, y)[x++] = palette[PackedValue(values, i % period, info.bitCount)];
  };
  while (y < image.Height()) {
    const uint8_t count = in.U8();
    const uint8_t value = in.U8();
    if (!in.Ok()) return false;
    if (count > 0) {
      put({&value, 1}, count);
    } else if (value == END_OF_PICTURE) {
      break;
    } else if (value == END_OF_ROW) {
      x = 0;
      ++y;
    } else if (value == JUMP) {
      // The column is held to the width, and a jump past the last row ends the loop.
      x = std::min(x + in.U8(), image.Width());
      y += in.U8();
    } else if (const ByteSpan values = in.Take((value * info.bitCount + 15) / 16 * 2); in.Ok()) {
      put(values, value);
    }
  }
  return in.Ok();
}

}  // namespace

CPalette ReadBmpPalette(CByteReader& in, size_t count, size_t entrySize) {
  CPalette palette;
  for (CPixel& color : std::span(palette.data(), count)) {
    // With entries of 4 bytes, the entry's own reader drops the unused fourth one.
    CByteReader entry(in.Take(entrySize));
    color = ReadBgr(entry);
  }
  return palette;
}

void UnpackBmpRow(ByteSpan row, int bitCount, const CPalette& palette, std::span<CPixel> pixels) {
  CByteReader in(row);
  for (size_t x = 0; x < pixels.size(); ++x)
    pixels[x] = bitCount == 24 ? ReadBgr(in) : palette[PackedValue(row, x, bitCount)];
}

Bytes MakeBmpFile(const CQxImage& image, uint32_t pixelsPerMetreX, uint32_t pixelsPerMetreY) {
  CBmpInfo info{.width = image.Width(),
                .height = image.Height(),
                .pixelsPerMetreX = pixelsPerMetreX,
                .pixelsPerMetreY = pixelsPerMetreY};
  // This waits until the width and depth are set, because Stride is computed from them.
  info.rowBytes = static_cast<uint32_t>(info.Stride() * image.Height());
  constexpr uint32_t ROWS_OFFSET = BMP_FILE_HEADER_SIZE + sizeof info;

  Bytes file;
  CByteWriter out(file);
  out.U16(SIGNATURE);
  for (const uint32_t field : {ROWS_OFFSET + info.rowBytes, 0u, ROWS_OFFSET}) out.U32(field);
  out.Put(std::bit_cast<std::array<uint8_t, sizeof info>>(info));
  for (int y = image.Height() - 1; y >= 0; --y) {
    WriteBgr(out, {image.Row(y), image.Row(y + 1)});
    // A width of 5 makes 15 bytes of pixels in a stride of 16, so one zero follows.
    out.Zeros(static_cast<size_t>(info.Stride() - 3 * image.Width()));
  }
  return file;
}

bool DecodeBmp(ByteSpan file, CFileImage& picture) {
  CByteReader in(file);
  if (in.U16() != SIGNATURE) return false;
  // The file's size and the reserved bytes are not used.
  in.Skip(8);
  const uint32_t rowsOffset = in.U32();
  const CBmpInfo info = ReadInfo(in);
  // The sum is taken in 64 bits, so a huge header size cannot wrap round and pass. Rows must not
  // start inside the headers.
  if (!in.Ok() || !IsSupported(info) || rowsOffset < uint64_t{BMP_FILE_HEADER_SIZE} + info.size) return false;
  // Widened first, because the lowest 32-bit height has no positive counterpart in 32 bits.
  if (!picture.Create(info.width, std::abs(int64_t{info.height}))) return false;

  CByteReader rows(file);
  rows.Skip(rowsOffset);
  if (info.bitCount == 16 || info.bitCount == 32) {
    const CMasks masks = ReadMasks(in, info);
    return in.Ok() && ReadMaskedRows(rows, info, masks, picture.image);
  }
  const CPalette palette = ReadColorTable(in, info);
  return in.Ok() &&
         (info.compression == PLAIN ? ReadPlainRows : ReadRuns)(rows, info, palette, picture.image);
}

bool EncodeBmp(const CFileImage& picture, Bytes& file) {
  file = MakeBmpFile(picture.image, PixelsPerMetre(picture.dpi), PixelsPerMetre(picture.dpi));
  return true;
}
