/*
 * Tests the codec through its public calls: loading and saving files, JPEG data in memory,
 * thumbnails and lossless turning. The fixture starts the codec before each test and stops it
 * afterwards. Most tests save a small slope picture to a temporary folder, run one call on it and
 * compare pixels or file bytes, with a check that a refused call changes nothing.
 */
#include "imaging/GdiplusImages.h"
#include "imaging/QxImageCodec.h"
#include "tests/imaging/TestImages.h"

namespace {

class Codec : public testing::Test {
 protected:
  Codec() { CQxImageCodec::Start(); }
  ~Codec() override { CQxImageCodec::Stop(); }

  // The extension in the name picks the file type. The path comes back even when saving fails,
  // since a fatal assertion cannot be used in a function that returns a value.
  std::string Saved(const std::string& name, const CQxImage& picture) {
    const std::string path = folder.Path(name);
    EXPECT_TRUE(codec.SaveFile(path.c_str(), &picture)) << name;
    return path;
  }

  Bytes JpegBytes(int quality) {
    uint8_t* buffer = nullptr;
    long size = 0;
    EXPECT_TRUE(codec.SaveToJpegMem(buffer, size, &slope, quality));
    const Bytes bytes(buffer, buffer + size);
    // The codec owns the buffer, so the bytes are copied before it goes back.
    codec.ReleaseBuffer(buffer);
    return bytes;
  }

  // The first values of a stored table. They are in zigzag order, which begins with places 0, 1, 8 and 16.
  Bytes TableStart(int quality, uint8_t table = 0) {
    const Bytes file = JpegBytes(quality);
    // A table segment: its marker, the length 67 (2 for itself, 1 for the table's number, 64
    // values) and the number. These are the 5 bytes skipped below.
    const Bytes head{0xFF, 0xDB, 0, 67, table};
    const auto found = std::search(file.begin(), file.end(), head.begin(), head.end());
    return found == file.end() ? Bytes() : Bytes(found + 5, found + 9);
  }

  CTempFolder folder;
  CQxImageCodec codec;
  const CTestImage slope{48, 32, Slope};
  CQxImage image;
};

TEST_F(Codec, AFailedLoadLeavesTheImageAsItWas) {
  const std::string good = Saved("good.png", slope);
  ASSERT_TRUE(codec.LoadFile(good.c_str(), &image));
  Bytes bytes = BytesOfFile(good);
  WriteBytesToFile(folder.Path("good.lnk"), bytes);
  WriteBytesToFile(folder.Path("png.jpg"), bytes);
  // One flipped bit in the middle, which PNG's checksums reveal.
  bytes[bytes.size() / 2] ^= 1;
  WriteBytesToFile(folder.Path("damaged.png"), bytes);
  // Saving takes this width, but loading refuses it.
  Saved("wide.bmp", CTestImage(20001, 1, Words(20001)));
  for (const char* name : {"good.lnk", "png.jpg", "damaged.png", "wide.bmp", "missing.gif"}) {
    EXPECT_FALSE(codec.LoadFile(folder.Path(name).c_str(), &image)) << name;
    EXPECT_EQ(Distance(WordsOf(image), WordsOf(slope)), 0) << name;
  }
}

TEST_F(Codec, AFailedSaveLeavesTheFileAsItWas) {
  const std::string png = Saved("a.png", slope);
  const std::string jpeg = Saved("a.jpg", slope);
  const std::pair before(BytesOfFile(png), BytesOfFile(jpeg));
  // JPEG holds a side in 16 bits, so 66000 cannot be stored.
  const CTestImage tooWideForJpeg(66000, 1, Words(66000));
  EXPECT_FALSE(codec.SaveJpegFile(png.c_str(), &slope, 90, 72));
  // Nothing has been loaded into this image, so there are no pixels to save.
  EXPECT_FALSE(codec.SaveFile(png.c_str(), &image));
  EXPECT_FALSE(codec.SaveFile(jpeg.c_str(), &tooWideForJpeg));
  EXPECT_FALSE(codec.SaveFile(folder.Path("a.ico").c_str(), &slope));
  EXPECT_EQ(std::pair(BytesOfFile(png), BytesOfFile(jpeg)), before);
}

TEST_F(Codec, QualityScalesTheStoredTable) {
  const Bytes standard{16, 11, 12, 14}, finest(4, 1), coarsest(4, 255);
  // Quality 75 halves the standard values: 16, 11, 12 and 14 become 8, 6, 6 and 7. At 1 they grow
  // fiftyfold and stop at 255; at 100 they stop at 1. Above 100 the scale starts again, so 101
  // acts as 1, 150 as 50 and 200 as 100.
  const std::pair<int, Bytes> cases[] = {{50, standard}, {150, standard}, {75, {8, 6, 6, 7}},
                                         {100, finest},  {200, finest},   {0, finest},
                                         {1, coarsest},  {101, coarsest}, {-5, coarsest}};
  for (const auto& [quality, expected] : cases) EXPECT_EQ(TableStart(quality), expected) << quality;
}

TEST_F(Codec, AdaptiveTableReplacesLuminanceOnly) {
  uint32_t table[64];
  for (int i = 0; i < 64; ++i) table[i] = 20 + 2 * i;
  CQxImageCodec other;
  other.SetJpegAdaptiveQTable(table);
  codec = other;
  // Places 0, 1, 8 and 16 of the table hold 20, 22, 36 and 52. The assignment above must carry the
  // table along.
  EXPECT_EQ(TableStart(50), (Bytes{20, 22, 36, 52}));
  EXPECT_EQ(TableStart(75), (Bytes{10, 11, 18, 26}));
  EXPECT_EQ(TableStart(50, 1), (Bytes{17, 18, 18, 24}));
  // A zero in the first place brings the standard table back, whatever the other values are.
  table[0] = 0;
  codec.SetJpegAdaptiveQTable(table);
  EXPECT_EQ(TableStart(50), (Bytes{16, 11, 12, 14}));
}

TEST_F(Codec, JpegGoesToFilesWithItsResolutionAndThroughMemory) {
  const std::string path = folder.Path("a.jpeg");
  ASSERT_TRUE(codec.SaveJpegFile(path.c_str(), &slope, 90, 300));
  EXPECT_EQ(Shell("identify -format '%Q %x %y %U' " + HostPath(path)), "90 300 300 PixelsPerInch");

  const Bytes bytes = JpegBytes(100);
  ASSERT_TRUE(codec.DecodeJpegMem(bytes.data(), static_cast<unsigned>(bytes.size()), &image));
  EXPECT_FALSE(codec.DecodeJpegMem(bytes.data(), static_cast<unsigned>(bytes.size() - 50), &image));
  // Checked after the refused call, so it also shows that the cut data left the picture alone.
  EXPECT_LE(Distance(WordsOf(image), WordsOf(slope)), 6);
}

TEST_F(Codec, ThumbnailsKeepTheShape) {
  const struct {
    const char* name;
    bool useOwnReaders;
    CSize picture, thumbnail;
  } cases[] = {{"wide.png", false, {64, 32}, {16, 8}},
               {"tall.jpg", false, {31, 64}, {7, 16}},
               {"unknown-to-gdiplus.tga", false, {64, 64}, {16, 16}},
               {"line.pcx", true, {64, 1}, {16, 1}}};
  // The longer side becomes 16 and the other is rounded down: 31 * 16 / 64 gives 7. It never drops
  // below 1, as the line shows.
  for (const auto& [name, useOwnReaders, picture, thumbnail] : cases) {
    const std::string path = Saved(name, CTestImage(picture.cx, picture.cy, Slope));
    CSize full;
    ASSERT_TRUE(codec.CreateThumbnail(path.c_str(), &image, 16, full.cx, full.cy, useOwnReaders)) << name;
    EXPECT_EQ(full, picture);
    ASSERT_EQ(image.Size(), thumbnail);
    const CPixel middle = image.GetPixel2(thumbnail.cx / 2, thumbnail.cy / 2);
    EXPECT_LT(middle - PixelOf(Slope(picture.cx / 2, picture.cy / 2)), 40) << name;
  }
}

TEST_F(Codec, GdiplusMeasuresPicturesButNoLinks) {
  const std::string path = Saved("a.png", slope);
  WriteBytesToFile(folder.Path("a.lnk"), BytesOfFile(path));
  CSize size;
  CQxImageCodec::GetFileShape(path.c_str(), size.cx, size.cy);
  EXPECT_EQ(size, slope.Size());
  for (const char* name : {"a.lnk", "missing.png"}) {
    EXPECT_FALSE(codec.CreateThumbnail(folder.Path(name).c_str(), &image, 16, size.cx, size.cy, false));
    CQxImageCodec::GetFileShape(folder.Path(name).c_str(), size.cx, size.cy);
    EXPECT_EQ(size, CSize());
  }

  CLSID encoder{};
  EXPECT_GE(FindEncoderClsid(L"image/jpeg", &encoder), 0);
  EXPECT_EQ(encoder.Data1, 0x557CF401u);
  EXPECT_EQ(FindEncoderClsid(L"image/none", &encoder), -1);
}

TEST_F(Codec, AJpegFileIsTurnedCompletelyOrNotAtAll) {
  const std::string path = Saved("a.jpg", slope);
  const Words expected = ReadByImageMagick(path, "-rotate 90");
  // The turn must get past the read-only attribute.
  SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY);
  ASSERT_TRUE(codec.LosslessJPGTransform(path.c_str(), 1));
  EXPECT_LE(Distance(ReadByImageMagick(path), expected), 4);

  const Bytes whole = BytesOfFile(path);
  const struct {
    const char* name;
    Bytes bytes;
    int operation;
  } refused[] = {{"cut.jpg", {whole.begin(), whole.end() - 20}, 1}, {"a.png", whole, 1}, {"b.jpg", whole, 4}};
  // A JPEG without its last 20 bytes, a JPEG under a PNG name, and an operation outside the
  // accepted range.
  for (const auto& [name, bytes, operation] : refused) {
    WriteBytesToFile(folder.Path(name), bytes);
    EXPECT_FALSE(codec.LosslessJPGTransform(folder.Path(name).c_str(), operation)) << name;
    EXPECT_EQ(BytesOfFile(folder.Path(name)), bytes) << name;
  }
}

}  // namespace
