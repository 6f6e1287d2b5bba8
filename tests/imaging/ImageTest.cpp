/*
 * Checks that images keep their pixels, buffers and sizes straight, that uncompressed bitmaps are
 * written and read as the expected bytes, and that colour conversions hold. Expected pixels are
 * 0xAARRGGBB words, and whole images are compared as lists of them. The bitmap tests share a
 * fixture that puts a header before a given body, writes both to a temporary folder and loads the
 * result.
 */
#include "base/ByteWriter.h"
#include "imaging/ColorSpaces.h"
#include "tests/imaging/TestImages.h"

namespace {

TEST(Pixel, ArithmeticClampsAndLeavesAlphaOut) {
  CPixel pixel = PixelOf(0x07F01080);
  EXPECT_TRUE(pixel == PixelOf(0xFFF01080));
  EXPECT_TRUE(pixel != PixelOf(0x07F01081));
  // The difference of two pixels is the sum of the absolute channel differences, alpha left out:
  // 16 + 16 + 1 = 33.
  EXPECT_EQ(pixel - PixelOf(0xFFE02081), 33);
  pixel += 0x20;
  EXPECT_EQ(WordOf(pixel), 0x07FF30A0u);
  pixel -= 0x40;
  EXPECT_EQ(WordOf(pixel), 0x07BF0060u);
  // INT32_MIN has no positive counterpart in 32 bits, so it cannot simply be negated and added.
  // The colours must still end at 255.
  pixel -= INT32_MIN;
  EXPECT_EQ(WordOf(pixel), 0x07FFFFFFu);
}

TEST(Image, RecyclesItsAlignedBuffer) {
  CTestImage image(20, 20, Slope);
  const CPixel* const buffer = image.Row(0);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(buffer) % 16, 0u);
  ASSERT_EQ(image.Create(20, 20), QX_OK);
  EXPECT_EQ(image.GetPixel(3, 4), Slope(3, 4));

  const CTestImage smaller(10, 10, Slope);
  ASSERT_TRUE(image.DuplicateFrom(&smaller));
  // The smaller picture has to reuse the larger buffer, while the reported size drops to 10 * 10 *
  // 4 = 400 bytes.
  EXPECT_EQ(image.Row(0), buffer);
  EXPECT_EQ(image.GetAreaByteSize(), 400u);
  EXPECT_EQ(WordsOf(image), WordsOf(smaller));
  EXPECT_EQ(WordOf(image.GetSafePixel(-1, 5)), Slope(9, 5));

  const CQxImage empty;
  EXPECT_FALSE(image.DuplicateFrom(&empty));
  EXPECT_TRUE(image.HasPixels());
}

TEST(Image, RefusesSizesThatWouldWrap) {
  // In 32 bits, 0x10000 * 0x10000 pixels and 0x8000 * 0x8000 * 4 bytes both wrap to 0. A refused
  // Create must also leave the image without its former pixels.
  for (const auto& [width, height] :
       {std::pair{0x10000u, 0x10000u}, {0x8000, 0x8000}, {0x3FFFFFFF, 1}, {~0u, ~0u}}) {
    CTestImage image(2, 2, Slope);
    EXPECT_EQ(image.Create(width, height), QX_FAIL);
    EXPECT_FALSE(image.HasPixels());
  }
}

TEST(Image, GivesGraysAndTheirAverage) {
  CTestImage image(3, 1, {0x000000FF, 0x00FFFFFF, 0x00640000});
  // The grays 25, 255 and 30 are summed for the result and also stored in alpha, as 0x19, 0xFF and
  // 0x1E.
  EXPECT_EQ(image.BuildGrayChannel(), 25u + 255 + 30);
  EXPECT_EQ(WordsOf(image), (Words{0x190000FF, 0xFFFFFFFF, 0x1E640000}));
  EXPECT_EQ(WordOf(image.GetAveragePixel()), 0x00583F7Fu);
}

TEST(Image, EdgeMapMarksAStepButNotASpeck) {
  CTestImage image(24, 12, [](int x, int y) { return x >= 16 || (x == 6 && y == 6) ? 0x323232 : 0; });
  image.ComputeLaplasToAlpha();
  // Three columns on either side of the step, inside the margin, less the corners with too few neighbours.
  for (int y = 0; y < 12; ++y) {
    for (int x = 0; x < 24; ++x) {
      const bool isCorner = (x == 13 || x == 18) && (y == 3 || y == 8);
      // Right and bottom are exclusive, so the rectangle spans columns 13 to 18 and rows 3 to 8,
      // which leaves three rows free above and below.
      const bool isEdge = CRect{13, 3, 19, 9}.Contains({x, y}) && !isCorner;
      ASSERT_EQ(image.GetPixel2(x, y).alpha, isEdge ? 50 : 0) << x << ", " << y;
    }
  }
}

class PlainBmp : public testing::Test {
 protected:
  // The header's offset and colour count are zeros, which the loader must not consult.
  long Load(int32_t width, int32_t height, uint16_t bits, const Bytes& body) {
    Bytes file{'B', '?'};
    CByteWriter out(file);
    // Together with the two letters this puts the width at offset 18, the bit count at 28 and the
    // body at 54.
    out.Zeros(16);
    out.I32(width);
    out.I32(height);
    out.U16(1);
    out.U16(bits);
    out.Zeros(24);
    out.Put(body);
    WriteBytesToFile(path, file);
    return image.LoadFromFile(path.c_str());
  }

  CTempFolder folder;
  const std::string path = folder.Path("plain.bmp");
  CQxImage image;
};

TEST_F(PlainBmp, IsWrittenByteForByteAndReadBack) {
  const CTestImage source(1, 2, {0xFF010203, 0xFF040506});
  ASSERT_EQ(source.SaveToFile(path.c_str()), QX_OK);
  // Three bytes per row are padded to four and the bottom row comes first, so the file takes 54 +
  // 2 * 4 = 62 bytes.
  const Bytes expected = Joined({{'B', 'M', 62, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0},
                                 {40, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 1, 0, 24, 0},
                                 {0, 0, 0, 0, 8, 0, 0, 0, 0x7A, 0x12, 0, 0},
                                 Bytes(12),
                                 {6, 5, 4, 0, 3, 2, 1, 0}});
  EXPECT_EQ(BytesOfFile(path), expected);
  ASSERT_EQ(image.LoadFromFile(path.c_str()), QX_OK);
  EXPECT_EQ(WordsOf(image), WordsOf(source));
}

TEST_F(PlainBmp, ReportsAFailedWriteOrClose) {
  const std::string fullDisk = LocalPath("/dev/full");
  // This picture makes only 58 bytes, which can wait in a stream buffer until the close; the next
  // one makes 12342.
  EXPECT_EQ(CTestImage(1, 1, Slope).SaveToFile(fullDisk.c_str()), QX_CANNOT_OPEN);
  EXPECT_EQ(CTestImage(64, 64, Slope).SaveToFile(fullDisk.c_str()), QX_CANNOT_OPEN);
}

TEST_F(PlainBmp, ReadsIndicesAfterAFullColorTable) {
  for (const auto& [bits, row] :
       {std::pair<uint16_t, Bytes>{1, {0x60, 0, 0, 0}}, {4, {0x01, 0x10, 0, 0}}, {8, {0, 1, 1, 0}}}) {
    // Each row spells the indices 0, 1, 1: 0x60 is 0110 in single bits. The table is padded to 4
    // << bits bytes, such as 64 for 4 bits.
    Bytes body{1, 2, 3, 0, 4, 5, 6, 0};
    body.resize(4 << bits);
    CByteWriter(body).Put(row);
    ASSERT_EQ(Load(3, 1, bits, body), QX_OK);
    EXPECT_EQ(WordsOf(image), (Words{0xFF030201, 0xFF060504, 0xFF060504})) << bits;
  }
}

TEST_F(PlainBmp, RefusesWhatItCannotRead) {
  // This must come before the first Load, which creates the file.
  EXPECT_EQ(image.LoadFromFile(path.c_str()), QX_CANNOT_OPEN);
  EXPECT_EQ(Load(1, 1, 32, Bytes(4)), QX_BAD_FORMAT);
  EXPECT_EQ(Load(1, 2, 24, Bytes(7)), QX_BAD_FORMAT);
  for (const CSize size : {CSize{-1, 1}, {1, -1}, {0, 1}, {0x10000, 0x10000}, {INT32_MAX, 1}})
    EXPECT_EQ(Load(size.cx, size.cy, 24, Bytes(64)), QX_BAD_FORMAT);
}

TEST(ColorSpaces, ConvertKnownColors) {
  const struct {
    uint32_t rgb, yuv, hsl;
  } cases[] = {
      {0x11000000, 0x11008080, 0x11AA0000}, {0x22FFFFFF, 0x22FF8080, 0x22AA00FF},
      {0x33FF0000, 0x334C55FF, 0x3300FF80}, {0x4400FF00, 0x44952B15, 0x4455FF80},
      {0x550000FF, 0x551DFF6B, 0x55AAFF80}, {0x66C06080, 0x668080AD, 0x66F16E90},
  };
  for (const auto& [rgb, yuv, hsl] : cases) {
    EXPECT_EQ(WordOf(RgbToYuv(PixelOf(rgb))), yuv);
    EXPECT_EQ(WordOf(RgbToHsl(PixelOf(rgb))), hsl);
  }
}

TEST(ColorSpaces, ReturnCloseToWhereTheyStarted) {
  for (uint32_t color = 0; color < 1 << 24; color += 4999) {
    // Distance skips pixels that are clear in both lists, so alpha is set here to make the colours
    // count.
    const uint32_t word = 0x80000000 | color;
    ASSERT_LE(Distance({WordOf(YuvToRgb(RgbToYuv(PixelOf(word))))}, {word}), 3) << word;
    ASSERT_LE(Distance({WordOf(HslToRgb(RgbToHsl(PixelOf(word))))}, {word}), 4) << word;
  }
}

}  // namespace
