/*
 * Tests the reading, writing and lossless turning of picture files, mostly against other programs:
 * ImageMagick, cjpeg and djpeg, which run on the host. Files come from those tools, from the
 * program's own encoder or from bytes put together here; they are decoded to one word for each
 * pixel and compared. For JPEG, helpers split a file into its scans and join them in other ways,
 * to settle which damaged files load and which are refused.
 */
#include <map>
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
  // An encoder that refuses makes value() throw, which fails the test.
  return EncodeImage(type, picture).value();
}

// Empty when the file is refused.
Words Decoded(EImageType type, ByteSpan file) {
  CFileImage picture;
  return DecodeImage(type, file, picture) ? WordsOf(picture.image) : Words();
}

TEST(ImageFile, TypeFollowsTheLastExtension) {
  // Only a dot in the last part of the path counts: in "a.bmp\\b" it belongs to a folder, and
  // "bmp" has none. Both get 10, the code of an unknown type, while a link has its own, 255. Case
  // makes no difference.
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
  // The script prints the names of the samples it made, and the loop below reads them from its
  // output.
  std::istringstream names(Shell("bash " + HostPath(SourcePath("tests/imaging/make-samples.sh")) + " " +
                                 HostPath(folder.Path("samples"))));
  int count = 0;
  for (std::string name; names >> name; ++count) {
    SCOPED_TRACE(name);
    const std::string path = folder.Path("samples/" + name);
    CFileImage picture;
    EXPECT_TRUE(ReadImageFile(path.c_str(), picture));
    const Words words = WordsOf(picture.image);
    // The reader applies a stored orientation itself, so ImageMagick is told to do the same.
    EXPECT_LE(Distance(words, ReadByImageMagick(path, "-auto-orient")), rounded.contains(name) ? 1 : 0);
    // A word below 0xFF000000 has an alpha under 255. Samples with "alpha" in their names must
    // have such a pixel, and the others none.
    EXPECT_EQ(std::any_of(words.begin(), words.end(), [](uint32_t word) { return word < 0xFF000000; }),
              name.find("alpha") != name.npos);
  }
  // Without this, a script that made nothing would pass.
  EXPECT_GT(count, 0);
}

TEST(ImageFile, ImageMagickReadsOursWithoutAlpha) {
  const CTempFolder folder;
  // The 16 by 16 GIF has 256 pixels, so a palette can hold each colour exactly. The larger one has
  // 777 pixels and may need to approximate, as JPEG does.
  const struct {
    const char* name;
    CSize size;
    int tolerance;
  } cases[] = {{"a.bmp", {37, 21}, 0},   {"a.png", {37, 21}, 0},    {"a.tif", {37, 21}, 0},
               {"a.tga", {37, 21}, 0},   {"a.pcx", {37, 21}, 0},    {"a.jpg", {37, 21}, 12},
               {"256.gif", {16, 16}, 0}, {"more.gif", {37, 21}, 16}};
  for (const auto& [name, size, tolerance] : cases) {
    CFileImage picture;
    // The mask leaves at most 0x40 of the alpha. The files must still come back opaque and with
    // their full colours.
    CTestImage(size.cx, size.cy, [](int x, int y) { return Slope(x, y) & 0x40FFFFFF; }).Swap(picture.image);
    ASSERT_TRUE(WriteImageFile(folder.Path(name).c_str(), picture)) << name;
    EXPECT_LE(Distance(ReadByImageMagick(folder.Path(name)), WordsOf(CTestImage(size.cx, size.cy, Slope))),
              tolerance)
        << name;
  }
}

TEST(ImageFile, ReadsVariantsThatImageMagickDoesNotWrite) {
  // The files hold A as the bytes 1, 2, 3 and B as 4, 5, 6, in the order blue, green, red.
  constexpr uint32_t A = 0xFF030201, B = 0xFF060504, RED = 0xFFFF0000, BLUE = 0xFF0000FF;
  const auto bmp = [](int32_t width, int32_t height, uint16_t bits, uint32_t compression, const Bytes& rows) {
    Bytes file{'B', 'M'};
    CByteWriter out(file);
    // The pixels start at 62: 14 bytes of file header, 40 of picture header and two palette
    // entries of 4. The last field packs two 16-bit ones, the plane count 1 and the bits of a
    // pixel.
    for (const int32_t field : {0, 0, 62, 40, width, height, 1 | bits << 16}) out.I32(field);
    for (const uint32_t field : {compression, 0u, 0u, 0u, 2u, 0u, A, B}) out.U32(field);
    out.Put(rows);
    return file;
  };
  // An 18-byte header for a picture of 2 by 2. In the descriptor 0x20 means top down and 0x10
  // right to left. In type 10 a byte such as 0x82 starts a run of 2 + 1 = 3 pixels, which here
  // goes on into the next row.
  const auto tga = [](uint8_t type, uint8_t bits, uint8_t descriptor, const Bytes& pixels) {
    return Joined({{0, 0, type, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 2, 0, bits, descriptor}, pixels});
  };
  Bytes planarPcx{10, 5, 1, 1, 0, 0, 0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 3, 2, 1, 6, 5, 4, 255, 0, 0};
  planarPcx.resize(128);
  // Two planes of one byte a row. The data unpacks to 0x80, 0x40, 0x40 and 0xC0: the first row has
  // the bits 10 and 01, so its pixels are 1 and 2, and the second has 01 and 11, giving 2 and 3.
  // The palette at byte 16 makes these A, B, B and red. A data byte of 0xC0 needs a run of one, as
  // it would read as a count.
  planarPcx[65] = 2;
  planarPcx[66] = 1;

  // The 4-bit case runs from the bottom up. Three pixels of 0x10 alternate as B, A, B; then come
  // three literals A, B, B. In the top row the jump skips two pixels, which stay A, and the run of
  // 9 stops at the row's end after a single B.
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
    // Each length down to nothing is tried, and the file must give the whole picture or none,
    // never a part of one.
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

// Walks the file from marker to marker, starting behind the two bytes of the start marker. Other
// segments between two scans go into no part, so a caller has to check that the joined parts give
// the file again. Reading with at() makes a file without an end marker throw.
CJpegParts PartsOf(const Bytes& file) {
  constexpr uint8_t TABLES = 0xC4, SCAN = 0xDA, END = 0xD9;
  const auto isMarker = [&](size_t at) {
    // In coded data 0xFF 0 stands for a plain 0xFF, and 0xD0 to 0xD7 are restart markers; neither
    // ends a scan.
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
    // The stored length counts its own two bytes but not the marker's: a segment at 600 with
    // length 12 ends at 614. For a scan, that is where the coded data begins.
    size_t next = at + 2 + (file.at(at + 2) << 8 | file.at(at + 3));
    if (marker == SCAN) {
      while (!isMarker(next)) ++next;
      const size_t start = tables ? tables : at;
      // The first scan's tables go with the scan, so the head stops before them.
      if (parts.scans.empty()) parts.head = slice(0, start);
      parts.scans.push_back(slice(start, next));
    }
    // Several tables in a row keep the start of the first one. Any other segment ends the row.
    tables = marker != TABLES ? 0 : tables ? tables : at;
    at = next;
  }
  parts.end = slice(at, file.size());
  return parts;
}

// Leaving out the end gives a file without its end marker.
Bytes JoinedParts(const Bytes& head, const std::vector<Bytes>& scans, const Bytes& end = {}) {
  Bytes file = head;
  for (const Bytes& scan : scans) file.insert(file.end(), scan.begin(), scan.end());
  file.insert(file.end(), end.begin(), end.end());
  return file;
}

// The scan of a part, in the notation of cjpeg's scan scripts: components (cjpeg counts them from 0, the file
// from 1), first and last coefficient, the bit refined and the bit sent.
std::string ScriptOf(const Bytes& scan) {
  constexpr uint8_t SCAN = 0xDA;
  // Skips the tables that PartsOf left in front of the scan's header.
  size_t at = 0;
  while (scan.at(at + 1) != SCAN) at += 2 + (scan.at(at + 2) << 8 | scan.at(at + 3));
  const size_t count = scan.at(at + 4);
  std::string components;
  for (size_t i = 0; i < count; ++i)
    components += (i ? "," : "") + std::to_string(scan.at(at + 5 + 2 * i) - 1);
  // Behind the count come two bytes for each component, then the first and last coefficient, then
  // one byte with both bit positions: 0x21 reads as "2, 1".
  const size_t band = at + 5 + 2 * count;
  return Format("%s: %d-%d, %d, %d", components.c_str(), scan.at(band), scan.at(band + 1),
                scan.at(band + 2) >> 4, scan.at(band + 2) & 15);
}

// JPEG files that cjpeg makes of one small colour picture, and what djpeg makes of them.
class CJpegFiles {
 public:
  // The seed makes the random picture the same in each run. Neither side is a multiple of 8, so
  // the edges have partial blocks.
  CJpegFiles() { Shell("convert -size 61x37 -seed 3 plasma:green-purple -depth 8 " + HostPath(m_source)); }

  // Without a script cjpeg uses the progression that its options imply.
  Bytes Made(const std::string& name, const std::string& options, const std::string& script = "") const {
    if (!script.empty()) WriteBytesToFile(Path(name + ".scans"), Bytes(script.begin(), script.end()));
    const std::string scans = script.empty() ? "" : " -scans " + HostPath(Path(name + ".scans"));
    Shell("cjpeg " + options + scans + " -outfile " + HostPath(Path(name)) + " " + HostPath(m_source));
    return BytesOfFile(Path(name));
  }

  std::string Path(const std::string& name) const { return m_folder.Path(name); }

  // Writes the file under that name; djpeg's first warning about it (it tells no more), or nothing.
  std::string DjpegWarning(const std::string& name, const Bytes& file) const {
    WriteBytesToFile(Path(name), file);
    return RunOnHost("djpeg -outfile /dev/null " + HostPath(Path(name))).output;
  }

 private:
  CTempFolder m_folder;
  // Built from the folder, so it must stay declared after it.
  std::string m_source = m_folder.Path("source.ppm");
};

// What djpeg reports when only the end marker is absent. It is no sign of lost picture data.
constexpr char PREMATURE_END[] = "Premature end of JPEG file\n";

// Real files that lack their end marker or bend the rules of progression load as the djpeg tool shows them;
// those that lack picture data do not.
TEST(ImageFile, LoadsJpegFilesThatLackOnlyTheirEndAsDjpegDoes) {
  const CJpegFiles files;
  const Bytes sequential = files.Made("sequential.jpg", "-quality 90");
  const Bytes separate =
      files.Made("separate.jpg", "-quality 90", "0: 0-63, 0, 0; 1: 0-63, 0, 0; 2: 0-63, 0, 0;");
  const Bytes progressive = files.Made("progressive.jpg", "-progressive");
  const Bytes arithmetic = files.Made("arithmetic.jpg", "-arithmetic");
  // Each band sent whole in one scan, so that a scan may come twice and change nothing; the DC values alone.
  const Bytes plain =
      files.Made("plain.jpg", "", "0,1,2: 0-0, 0, 0; 0: 1-63, 0, 0; 1: 1-63, 0, 0; 2: 1-63, 0, 0;");
  // Cutting 2 bytes takes away just the end marker.
  const auto cut = [](const Bytes& file, size_t count) { return Bytes(file.begin(), file.end() - count); };
  const CJpegParts parts = PartsOf(progressive);
  // The tests below take scans out and swap them, so they first make sure that the split found
  // them and lost nothing.
  ASSERT_GT(parts.scans.size(), 3u);
  ASSERT_EQ(JoinedParts(parts.head, parts.scans, parts.end), progressive);
  std::vector<Bytes> acBeforeDc = parts.scans;
  // The first scan has the DC values of all components, the second an AC band.
  std::swap(acBeforeDc[0], acBeforeDc[1]);
  const CJpegParts plainParts = PartsOf(plain);
  ASSERT_EQ(plainParts.scans.size(), 4u);
  ASSERT_EQ(ScriptOf(plainParts.scans[0]), "0,1,2: 0-0, 0, 0");
  std::vector<Bytes> scanTwice = plainParts.scans;
  // The last scan sends its band whole and refines nothing, so decoding it again gives the same
  // values.
  scanTwice.push_back(scanTwice.back());
  std::vector<Bytes> tooManyScans = plainParts.scans;
  tooManyScans.insert(tooManyScans.end(), 500, plainParts.scans.back());
  const std::vector<Bytes> noDc(plainParts.scans.begin() + 1, plainParts.scans.end());
  const CJpegParts separateParts = PartsOf(separate);
  ASSERT_EQ(separateParts.scans.size(), 3u);
  const std::vector<Bytes> twoOfThree(separateParts.scans.begin(), separateParts.scans.end() - 1);
  const Bytes lastScan = parts.scans.back();

  const struct {
    const char* what;
    Bytes file;
    bool loads;
  } cases[] = {
      {"sequential without its end", cut(sequential, 2), true},
      {"sequential with zeros for its end", Joined({cut(sequential, 2), Bytes(100, 0)}), true},
      {"sequential with bytes after its end", Joined({sequential, {'m', 'o', 'r', 'e', 0xFF}}), true},
      {"sequential in a scan for each component, without its end", cut(separate, 2), true},
      {"progressive without its end", cut(progressive, 2), true},
      {"progressive with a scan before its turn", JoinedParts(parts.head, acBeforeDc, parts.end), true},
      {"plain progressive with a scan twice", JoinedParts(plainParts.head, scanTwice, plainParts.end), true},
      {"sequential cut in its scan", cut(sequential, 40), false},
      {"sequential without its last component", JoinedParts(separateParts.head, twoOfThree), false},
      {"sequential without its last component, with its end",
       JoinedParts(separateParts.head, twoOfThree, separateParts.end), false},
      {"arithmetic cut in its scan", cut(arithmetic, 40), false},
      {"progressive cut in its last scan", cut(progressive, 2 + lastScan.size() / 2), false},
      {"progressive without its last scan",
       JoinedParts(parts.head, {parts.scans.begin(), parts.scans.end() - 1}), false},
      {"plain progressive without its DC values", JoinedParts(plainParts.head, noDc, plainParts.end), false},
      {"plain progressive with too many scans", JoinedParts(plainParts.head, tooManyScans, plainParts.end),
       false},
  };
  // The keys are the first words of the descriptions above, so a case that loads must begin with
  // one of them.
  const std::map<std::string, Words> wholes = {
      {"sequential", Decoded(JPG, sequential)},
      {"progressive", Decoded(JPG, progressive)},
      {"plain", Decoded(JPG, plain)},
  };
  for (const auto& [kind, whole] : wholes) ASSERT_FALSE(whole.empty()) << kind;
  int number = 0;
  for (const auto& [what, file, loads] : cases) {
    SCOPED_TRACE(what);
    const Words words = Decoded(JPG, file);
    EXPECT_EQ(!words.empty(), loads);
    // Turning has to accept and refuse the same files as loading.
    EXPECT_EQ(RotateJpeg(file, 2, MAX_IMAGE_SIDE).has_value(), loads);
    if (!loads) continue;
    const std::string path = files.Path(std::to_string(++number) + ".jpg");
    WriteBytesToFile(path, file);
    EXPECT_EQ(words, ReadByDjpeg(path));
    // Takes the text up to the first space: "plain progressive with a scan twice" gives "plain".
    // The picture must equal that of the undamaged file, also where the components come in
    // separate scans.
    const std::string kind(what, std::string_view(what).find(' '));
    EXPECT_EQ(words, wholes.at(kind));
  }
}

// A progressive file that lost one of its scans loads only where djpeg finds no fault in it, and then as
// djpeg shows it. The faults are bits refined that never came; an AC band that only comes before its DC
// values is none. Without its end marker it cannot be told from a file cut off there, and no such file loads.
TEST(ImageFile, LoadsAProgressiveJpegWithoutAScanOnlyWhereDjpegFindsNoFault) {
  // cjpeg's progression for a colour picture, in its script notation, and whether the rest loads.
  const struct {
    const char* scan;
    bool loads;
  } cases[] = {
      {"0,1,2: 0-0, 0, 1", false}, {"0: 1-5, 0, 2", false},  {"2: 1-63, 0, 1", false},
      {"1: 1-63, 0, 1", false},    {"0: 6-63, 0, 2", false}, {"0: 1-63, 2, 1", false},
      {"0,1,2: 0-0, 1, 0", true},  {"2: 1-63, 1, 0", true},  {"1: 1-63, 1, 0", true},
      {"0: 1-63, 1, 0", true},
  };
  const CJpegFiles files;
  const CJpegParts parts = PartsOf(files.Made("progressive.jpg", "-progressive"));
  ASSERT_EQ(parts.scans.size(), std::size(cases));
  for (size_t lost = 0; lost < std::size(cases); ++lost) {
    const auto& [scan, loads] = cases[lost];
    // The table relies on the order in which cjpeg writes its scans.
    EXPECT_EQ(ScriptOf(parts.scans[lost]), scan);
    std::vector<Bytes> scans = parts.scans;
    scans.erase(scans.begin() + static_cast<ptrdiff_t>(lost));
    for (const bool withEnd : {true, false}) {
      SCOPED_TRACE(Format("without %s, %s its end", scan, withEnd ? "with" : "without"));
      const Bytes file = JoinedParts(parts.head, scans, withEnd ? parts.end : Bytes());
      const std::string name = std::to_string(lost) + (withEnd ? ".jpg" : "-cut.jpg");
      // This also writes the file that ReadByDjpeg opens below, so it has to come first.
      const std::string warning = files.DjpegWarning(name, file);
      EXPECT_EQ(warning.empty() || warning == PREMATURE_END, loads) << warning;
      const Words words = Decoded(JPG, file);
      // Without the end marker even a file that djpeg accepts is refused.
      EXPECT_EQ(!words.empty(), loads && withEnd);
      EXPECT_EQ(RotateJpeg(file, 2, MAX_IMAGE_SIDE).has_value(), loads && withEnd);
      if (!words.empty()) {
        EXPECT_EQ(words, ReadByDjpeg(files.Path(name)));
      }
    }
  }
}

TEST(ImageFile, RefusesAnOversizedPictureBeforeAllocating) {
  for (const EImageType type : FILE_TYPES) {
    // The limit holds for each side: 20000 is the longest that loads. The encoders go beyond it,
    // or there would be no file to refuse.
    for (const CSize size : {CSize{20000, 1}, {20001, 1}, {1, 20001}}) {
      CFileImage picture;
      const bool fits = size.cx == 20000;
      const Bytes file = Encoded(type, CTestImage(size.cx, size.cy, [](int, int) { return 0; }));
      EXPECT_EQ(DecodeImage(type, file, picture), fits) << static_cast<int>(type);
      EXPECT_EQ(picture.image.HasPixels(), fits);
    }
  }
}

// Each test makes a photo, which stays on disk as the unturned file, and compares its lossless
// turn with ImageMagick's turn of the decoded pixels.
class JpegRotation : public testing::Test {
 protected:
  Bytes Photo(const std::string& options) {
    Shell("convert -seed 1 " + options + " plasma: -blur 0x2 -quality 95 " + HostPath(before));
    return BytesOfFile(before);
  }

  // The photo must be the one that Photo wrote last, as the comparison reads it from disk. The
  // turned file stays behind for the caller.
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
    // With 2x2 sampling a unit covers 16 by 16 pixels, and with 2x1 it covers 16 by 8. Both divide
    // 48 by 32, so no partial unit gets in the way of a turn.
    const Bytes photo = Photo(std::string("-size 48x32 ") + options);
    for (const int turns : {1, 2, 3}) {
      EXPECT_LE(DistanceFromImageMagicksTurn(photo, turns), 4) << options << ", " << turns;
      // The rest of a full circle, such as 3 quarter turns after 1, must bring back exactly the
      // same pixels.
      const Bytes back = RotateJpeg(BytesOfFile(after), 4 - turns, MAX_IMAGE_SIDE).value();
      EXPECT_EQ(Distance(Decoded(JPG, back), Decoded(JPG, photo)), 0) << options << ", " << turns;
    }
  }
}

TEST_F(JpegRotation, KeepsPartialBlocksAtTheEdges) {
  // 37 is two units of 16 and 5 pixels more, so the right edge cuts through a unit. A turn can
  // move that edge to the top or the left.
  const Bytes photo = Photo("-size 37x32 -sampling-factor 2x2");
  for (const int turns : {1, 2, 3}) EXPECT_LE(DistanceFromImageMagicksTurn(photo, turns), 16) << turns;
}

TEST_F(JpegRotation, SurvivesAQuantisationValueOfZero) {
  Bytes photo = Photo("-size 9x9");
  const Bytes table{0xFF, 0xDB, 0, 67, 0};
  // The values begin 5 bytes into the segment, so this clears number 15 of 0 to 63. Only the
  // turn's success is checked, not its pixels.
  std::search(photo.begin(), photo.end(), table.begin(), table.end())[20] = 0;
  EXPECT_TRUE(RotateJpeg(photo, 2, MAX_IMAGE_SIDE));
}

TEST_F(JpegRotation, KeepsMetadataButTheOrientation) {
  const Bytes photo = Photo("-size 16x16");
  // One segment of 46 bytes: 2 of length, 6 of name, 8 of header, 2 for the count, two entries of
  // 12 and 4 that end the list. The first entry is the orientation with the value 6, the second
  // the artist, whose 4 bytes fit into the entry itself.
  const Bytes exif = Joined({{0xFF, 0xE1, 0, 46, 'E', 'x', 'i', 'f', 0, 0, 'M', 'M', 0, 42, 0, 0, 0, 8, 0, 2},
                             {0x01, 0x12, 0, 3, 0, 0, 0, 1, 0, 6, 0, 0},
                             {0x01, 0x3B, 0, 2, 0, 0, 0, 4, 'A', 'n', 'n', 0},
                             {0, 0, 0, 0}});
  // The segment goes right behind the start marker.
  const Bytes tagged = Joined({{0xFF, 0xD8}, exif, Bytes(photo.begin() + 2, photo.end())});
  WriteBytesToFile(before, tagged);
  WriteBytesToFile(after, RotateJpeg(tagged, 1, MAX_IMAGE_SIDE).value());
  // Once the pixels are turned, an orientation left in place would make a viewer turn them again.
  // The artist must survive.
  EXPECT_EQ(
      Shell("identify -format '%[orientation] %[exif:Artist];' " + HostPath(before) + " " + HostPath(after)),
      "RightTop Ann;Undefined Ann;");
}

}  // namespace
