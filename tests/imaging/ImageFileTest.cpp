#include <set>
#include <sstream>

#include "base/ByteWriter.h"
#include "imaging/ImageFile.h"
#include "imaging/JpegRotation.h"
#include "tests/imaging/TestImages.h"

namespace {

using enum EImageType;

constexpr EImageType FILE_TYPES[] = {BMP, GIF, JPG, PNG, TIF, TGA, PCX};

Bytes Encoded(EImageType type, const CQxImage& image) {
  CFileImage picture;
  picture.image.DuplicateFrom(&image);
  return EncodeImage(type, picture).value();
}

// Empty when the file is refused.
Words Decoded(EImageType type, ByteSpan file) {
  CFileImage picture;
  return DecodeImage(type, file, picture) ? WordsOf(picture.image) : Words();
}

TEST(ImageFile, TypeFollowsTheLastExtension) {
  const std::pair<const char*, int> cases[] = {
      {"a.bmp", 0},  {".BMP", 0},  {"a.gif", 1},  {"Photo.JPEG", 2}, {"a.png.jpg", 2}, {"a.png", 3},
      {"a.tiff", 5}, {"a.tif", 5}, {"a.tga", 6},  {"a.pcx", 7},      {"a.lnk", 255},   {"", 10},
      {"bmp", 10},   {"a.", 10},   {"a.ico", 10}, {"a.wbmp", 10},    {"a.bmp\\b", 10},
  };
  for (const auto& [path, code] : cases) EXPECT_EQ(static_cast<int>(ImageTypeOf(path)), code) << path;
}

TEST(ImageFile, ReadsWhatImageMagickWrites) {
  // These do not store plain 8-bit values, so two readers may round differently.
  const std::set<std::string> rounded{"555.bmp", "565.bmp", "cmyk.jpg", "8.tif", "premultiplied-alpha.tif"};
  const CTempFolder folder;
  std::istringstream names(Shell("bash " + HostPath(SourcePath("tests/imaging/make-samples.sh")) + " " +
                                 HostPath(folder.Path("samples"))));
  int count = 0;
  for (std::string name; names >> name; ++count) {
    SCOPED_TRACE(name);
    const std::string path = folder.Path("samples/" + name);
    CFileImage picture;
    EXPECT_TRUE(ReadImageFile(path.c_str(), picture));
    const Words words = WordsOf(picture.image);
    EXPECT_LE(Distance(words, ReadByImageMagick(path, "-auto-orient")), rounded.contains(name) ? 1 : 0);
    EXPECT_EQ(std::any_of(words.begin(), words.end(), [](uint32_t word) { return word < 0xFF000000; }),
              name.find("alpha") != name.npos);
  }
  EXPECT_GT(count, 0);
}

TEST(ImageFile, ImageMagickReadsOursWithoutAlpha) {
  const CTempFolder folder;
  const struct {
    const char* name;
    CSize size;
    int tolerance;
  } cases[] = {{"a.bmp", {37, 21}, 0},   {"a.png", {37, 21}, 0},    {"a.tif", {37, 21}, 0},
               {"a.tga", {37, 21}, 0},   {"a.pcx", {37, 21}, 0},    {"a.jpg", {37, 21}, 12},
               {"256.gif", {16, 16}, 0}, {"more.gif", {37, 21}, 16}};
  for (const auto& [name, size, tolerance] : cases) {
    CFileImage picture;
    CTestImage(size.cx, size.cy, [](int x, int y) { return Slope(x, y) & 0x40FFFFFF; }).Swap(picture.image);
    ASSERT_TRUE(WriteImageFile(folder.Path(name).c_str(), picture)) << name;
    EXPECT_LE(Distance(ReadByImageMagick(folder.Path(name)), WordsOf(CTestImage(size.cx, size.cy, Slope))),
              tolerance)
        << name;
  }
}

TEST(ImageFile, ReadsVariantsThatImageMagickDoesNotWrite) {
  constexpr uint32_t A = 0xFF030201, B = 0xFF060504, RED = 0xFFFF0000, BLUE = 0xFF0000FF;
  const auto bmp = [](int32_t width, int32_t height, uint16_t bits, uint32_t compression, const Bytes& rows) {
    Bytes file{'B', 'M'};
    CByteWriter out(file);
    for (const int32_t field : {0, 0, 62, 40, width, height, 1 | bits << 16}) out.I32(field);
    for (const uint32_t field : {compression, 0u, 0u, 0u, 2u, 0u, A, B}) out.U32(field);
    out.Put(rows);
    return file;
  };
  const auto tga = [](uint8_t type, uint8_t bits, uint8_t descriptor, const Bytes& pixels) {
    return Joined({{0, 0, type, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 2, 0, bits, descriptor}, pixels});
  };
  Bytes planarPcx{10, 5, 1, 1, 0, 0, 0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 3, 2, 1, 6, 5, 4, 255, 0, 0};
  planarPcx.resize(128);
  planarPcx[65] = 2;
  planarPcx[66] = 1;

  const struct {
    const char* what;
    EImageType type;
    Bytes file;
    Words expected;
  } cases[] = {
      {"top down, fourth byte unused", BMP, bmp(1, -2, 32, 0, {1, 2, 3, 0, 4, 5, 6, 0}), {A, B}},
      {"4-bit runs, literals and a jump",
       BMP,
       bmp(3, 3, 4, 2, {3, 0x10, 0, 0, 0, 3, 0x01, 0x10, 0, 0, 0, 2, 2, 0, 9, 0x11, 0, 1}),
       {A, A, B, A, B, B, B, A, B}},
      {"bottom up, 16 bits", TGA, tga(2, 16, 0, {0, 0x7C, 0, 0x7C, 0x1F, 0, 0, 0x7C}), {BLUE, RED, RED, RED}},
      {"top down, a run across rows",
       TGA,
       tga(10, 32, 0x20, {0x82, 1, 2, 3, 0, 0, 4, 5, 6, 0}),
       {A, A, A, B}},
      {"right to left", TGA, tga(10, 24, 0x30, {0x82, 1, 2, 3, 0, 4, 5, 6}), {A, A, B, A}},
      {"bit planes, a run across rows",
       PCX,
       Joined({planarPcx, {0x80, 0xC2, 0x40, 0xC1, 0xC0}}),
       {A, B, B, RED}},
  };
  for (const auto& [what, type, file, expected] : cases) EXPECT_EQ(Decoded(type, file), expected) << what;
}

TEST(ImageFile, RefusesFilesThatAreCutShort) {
  for (const EImageType type : FILE_TYPES) {
    const Bytes file = Encoded(type, CTestImage(9, 7, Slope));
    const Words whole = Decoded(type, file);
    ASSERT_FALSE(whole.empty());
    for (size_t size = 0; size < file.size(); ++size) {
      // A GIF or TIFF file ends with bytes that the picture does not need.
      const Words words = Decoded(type, Bytes(file.begin(), file.begin() + size));
      ASSERT_TRUE(words.empty() || words == whole) << "type " << static_cast<int>(type) << " cut to " << size;
    }
  }
}

// A JPEG file in pieces: what comes before the first scan; each scan, with the tables just before it and its
// coded data; and the end marker.
struct CJpegParts {
  Bytes head;
  std::vector<Bytes> scans;
  Bytes end;
};

CJpegParts PartsOf(const Bytes& file) {
  constexpr uint8_t TABLES = 0xC4, SCAN = 0xDA, END = 0xD9;
  const auto isMarker = [&](size_t at) {
    return file.at(at) == 0xFF && file.at(at + 1) != 0 && (file[at + 1] < 0xD0 || file[at + 1] > 0xD7);
  };
  const auto slice = [&](size_t from, size_t to) {
    return Bytes(file.begin() + static_cast<ptrdiff_t>(from), file.begin() + static_cast<ptrdiff_t>(to));
  };
  CJpegParts parts;
  size_t tables = 0;  // Where the tables that run up to here begin, if they do.
  size_t at = 2;
  while (file.at(at + 1) != END) {
    const uint8_t marker = file[at + 1];
    size_t next = at + 2 + (file.at(at + 2) << 8 | file.at(at + 3));
    if (marker == SCAN) {
      while (!isMarker(next)) ++next;
      const size_t start = tables ? tables : at;
      if (parts.scans.empty()) parts.head = slice(0, start);
      parts.scans.push_back(slice(start, next));
    }
    tables = marker != TABLES ? 0 : tables ? tables : at;
    at = next;
  }
  parts.end = slice(at, file.size());
  return parts;
}

Bytes JoinedParts(const Bytes& head, const std::vector<Bytes>& scans, const Bytes& end = {}) {
  Bytes file = head;
  for (const Bytes& scan : scans) file.insert(file.end(), scan.begin(), scan.end());
  file.insert(file.end(), end.begin(), end.end());
  return file;
}

// Real files that lack their end marker or bend the rules of progression load as the djpeg tool shows them;
// those that lack picture data do not.
TEST(ImageFile, LoadsJpegFilesThatLackOnlyTheirEndAsDjpegDoes) {
  const CTempFolder folder;
  const std::string source = folder.Path("source.ppm");
  Shell("convert -size 61x37 -seed 3 plasma:green-purple -depth 8 " + HostPath(source));
  const auto made = [&](const std::string& name, const std::string& options) {
    Shell("cjpeg " + options + " -outfile " + HostPath(folder.Path(name)) + " " + HostPath(source));
    return BytesOfFile(folder.Path(name));
  };
  const Bytes sequential = made("sequential.jpg", "-quality 90");
  const Bytes progressive = made("progressive.jpg", "-progressive");
  const Bytes arithmetic = made("arithmetic.jpg", "-arithmetic");
  const auto cut = [](const Bytes& file, size_t count) { return Bytes(file.begin(), file.end() - count); };
  const CJpegParts parts = PartsOf(progressive);
  ASSERT_GT(parts.scans.size(), 3u);
  ASSERT_EQ(JoinedParts(parts.head, parts.scans, parts.end), progressive);
  std::vector<Bytes> acBeforeDc = parts.scans;
  std::swap(acBeforeDc[0], acBeforeDc[1]);
  std::vector<Bytes> tooManyScans = parts.scans;
  tooManyScans.insert(tooManyScans.end(), 500, parts.scans.front());
  const Bytes lastScan = parts.scans.back();

  const struct {
    const char* what;
    Bytes file;
    bool loads;
  } cases[] = {
      {"sequential without its end", cut(sequential, 2), true},
      {"sequential with zeros for its end", Joined({cut(sequential, 2), Bytes(100, 0)}), true},
      {"sequential with bytes after its end", Joined({sequential, {'m', 'o', 'r', 'e', 0xFF}}), true},
      {"progressive without its end", cut(progressive, 2), true},
      {"progressive with a scan before its turn", JoinedParts(parts.head, acBeforeDc, parts.end), true},
      {"sequential cut in its scan", cut(sequential, 40), false},
      {"arithmetic cut in its scan", cut(arithmetic, 40), false},
      {"progressive cut in its last scan", cut(progressive, 2 + lastScan.size() / 2), false},
      {"progressive without its last scan",
       JoinedParts(parts.head, {parts.scans.begin(), parts.scans.end() - 1}), false},
      {"progressive with too many scans", JoinedParts(parts.head, tooManyScans, parts.end), false},
  };
  const Words whole = Decoded(JPG, sequential);
  const Words wholeProgressive = Decoded(JPG, progressive);
  ASSERT_FALSE(whole.empty());
  ASSERT_EQ(wholeProgressive.size(), whole.size());
  int number = 0;
  for (const auto& [what, file, loads] : cases) {
    SCOPED_TRACE(what);
    const Words words = Decoded(JPG, file);
    EXPECT_EQ(!words.empty(), loads);
    EXPECT_EQ(RotateJpeg(file, 2, MAX_IMAGE_SIDE).has_value(), loads);
    if (!loads) continue;
    const std::string path = folder.Path(std::to_string(++number) + ".jpg");
    WriteBytesToFile(path, file);
    EXPECT_EQ(words, ReadByDjpeg(path));
    EXPECT_EQ(words, std::string(what).starts_with("sequential") ? whole : wholeProgressive);
  }
}

TEST(ImageFile, RefusesAnOversizedPictureBeforeAllocating) {
  for (const EImageType type : FILE_TYPES) {
    for (const CSize size : {CSize{20000, 1}, {20001, 1}, {1, 20001}}) {
      CFileImage picture;
      const bool fits = size.cx == 20000;
      const Bytes file = Encoded(type, CTestImage(size.cx, size.cy, [](int, int) { return 0; }));
      EXPECT_EQ(DecodeImage(type, file, picture), fits) << static_cast<int>(type);
      EXPECT_EQ(picture.image.HasPixels(), fits);
    }
  }
}

class JpegRotation : public testing::Test {
 protected:
  Bytes Photo(const std::string& options) {
    Shell("convert -seed 1 " + options + " plasma: -blur 0x2 -quality 95 " + HostPath(before));
    return BytesOfFile(before);
  }

  int DistanceFromImageMagicksTurn(const Bytes& photo, int turns) {
    WriteBytesToFile(after, RotateJpeg(photo, turns, MAX_IMAGE_SIDE).value());
    return Distance(ReadByImageMagick(after), ReadByImageMagick(before, Format("-rotate %d", 90 * turns)));
  }

  CTempFolder folder;
  const std::string before = folder.Path("before.jpg");
  const std::string after = folder.Path("after.jpg");
};

TEST_F(JpegRotation, LosesNothingOfWholeBlocks) {
  for (const char* options : {"-sampling-factor 2x2", "-sampling-factor 2x1 -interlace jpeg"}) {
    const Bytes photo = Photo(std::string("-size 48x32 ") + options);
    for (const int turns : {1, 2, 3}) {
      EXPECT_LE(DistanceFromImageMagicksTurn(photo, turns), 4) << options << ", " << turns;
      const Bytes back = RotateJpeg(BytesOfFile(after), 4 - turns, MAX_IMAGE_SIDE).value();
      EXPECT_EQ(Distance(Decoded(JPG, back), Decoded(JPG, photo)), 0) << options << ", " << turns;
    }
  }
}

TEST_F(JpegRotation, KeepsPartialBlocksAtTheEdges) {
  const Bytes photo = Photo("-size 37x32 -sampling-factor 2x2");
  for (const int turns : {1, 2, 3}) EXPECT_LE(DistanceFromImageMagicksTurn(photo, turns), 16) << turns;
}

TEST_F(JpegRotation, SurvivesAQuantisationValueOfZero) {
  Bytes photo = Photo("-size 9x9");
  const Bytes table{0xFF, 0xDB, 0, 67, 0};
  std::search(photo.begin(), photo.end(), table.begin(), table.end())[20] = 0;
  EXPECT_TRUE(RotateJpeg(photo, 2, MAX_IMAGE_SIDE));
}

TEST_F(JpegRotation, KeepsMetadataButTheOrientation) {
  const Bytes photo = Photo("-size 16x16");
  const Bytes exif = Joined({{0xFF, 0xE1, 0, 46, 'E', 'x', 'i', 'f', 0, 0, 'M', 'M', 0, 42, 0, 0, 0, 8, 0, 2},
                             {0x01, 0x12, 0, 3, 0, 0, 0, 1, 0, 6, 0, 0},
                             {0x01, 0x3B, 0, 2, 0, 0, 0, 4, 'A', 'n', 'n', 0},
                             {0, 0, 0, 0}});
  const Bytes tagged = Joined({{0xFF, 0xD8}, exif, Bytes(photo.begin() + 2, photo.end())});
  WriteBytesToFile(before, tagged);
  WriteBytesToFile(after, RotateJpeg(tagged, 1, MAX_IMAGE_SIDE).value());
  EXPECT_EQ(
      Shell("identify -format '%[orientation] %[exif:Artist];' " + HostPath(before) + " " + HostPath(after)),
      "RightTop Ann;Undefined Ann;");
}

}  // namespace
