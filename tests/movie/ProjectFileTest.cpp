/*
 * Checks the project file format against a small project written out by hand, byte by byte. The
 * constants spell out its sections, Project joins them in file order, and Patched damages single
 * fields at the offsets named beside them. The fixture loads the result over a project that
 * already has edits and saves it again, so a test can compare whole files as well as fields. The
 * rules tested are that a refused file changes nothing, that a bad object costs only itself, and
 * that a failed save leaves the earlier file whole.
 */
#include <cmath>

#include "recorder/edit/Annotation.h"
#include "recorder/edit/ProjectFile.h"
#include "recorder/movie/Composition.h"
#include "tests/movie/Movies.h"
#include "tests/support/ScarceMemory.h"
#include "tests/support/TestSupport.h"

namespace {

// Pairs of hexadecimal digits, with spaces anywhere between them.
Bytes Hex(std::string digits) {
  std::erase(digits, ' ');
  Bytes bytes;
  for (size_t i = 0; i < digits.size(); i += 2)
    bytes.push_back(static_cast<uint8_t>(std::stoi(digits.substr(i, 2), nullptr, 16)));
  return bytes;
}

// Works on a copy and overwrites in place, so the constants and the length stay as they are. The
// patch must end within the bytes, since nothing grows to hold it.
Bytes Patched(Bytes bytes, size_t offset, const Bytes& patch) {
  std::ranges::copy(patch, bytes.begin() + offset);
  return bytes;
}

// Numbers are stored with the low byte first. A zoom has the fields that every object starts with:
// type 1, start 10, end 20, fade-in on, fade-out off, and the rectangle -1, 2, 65, 66, 27 bytes in
// all.
const Bytes ZOOM = Hex("01 0A000000 14000000 01 00 FFFFFFFF 02000000 41000000 42000000");
const Bytes BLUR =
    Hex("04 0B000000 15000000 00 00 01000000 02000000 03000000 04000000  02000000 64 01000000");
const Bytes IMAGE = Hex(
    "02 0C000000 16000000 00 01 00000000 00000000 04000000 03000000  80 02000000 01000000 010203FF 04050600");
const Bytes CALLOUT = Joined({
    Hex("03 0D000000 17000000 00 00 00000000 00000000 01000000 01000000  FF 01000000 01000000 0A0B0C0D"),
    Hex("01 00 01 11223300 44556600"),
    Patched(Bytes(32), 0, {'S', 'a', 'n', 's'}),
    Patched(Bytes(512), 0, {'H', 'i'}),
    Hex("01000000 02000000 03000000 04000000 000000000000F83F 00 01"),
});
// The type, two times and two fade flags come before the rectangle: 1 + 4 + 4 + 1 + 1 = 11.
constexpr size_t RECT_OFFSET = 11;
// The common 27 bytes and one of opacity.
constexpr size_t SOURCE_SIZE_OFFSET = 28;
// For the callout's picture of one pixel: 28, then 8 for the size, 4 for the pixel, 3 flags and
// two colors of 4 bytes make 51.
constexpr size_t FACE_OFFSET = 51;
// Past 32 bytes of face name, 512 of text and four numbers: 51 + 32 + 512 + 16 = 611.
constexpr size_t ANGLE_OFFSET = 611;

// The sound format, then the stream's length, 0x38 = 56, and the capture size, 316 x 236. The
// length has to match STREAM: a head of 9 bytes and 36 of frame, then 9 and 2 of sound.
const Bytes HEAD = Hex("12 38000000 3C010000 EC000000");
// The head of a key frame at the rounded-up size, 320 x 240, and sound.
const Bytes STREAM = Joined({Hex("53 40000000 24000000  53435632 01 00 4001 F000 06 62"), Bytes(24),
                             Hex("53 C00A0000 02000000 AABB")});
// The record head takes 9 bytes and the frame has 6 before its width. The height follows two bytes
// later.
constexpr size_t FRAME_WIDTH_OFFSET = 15;
// A key frame with a block map and a thumbnail, a cursor, recorded sound and narration.
const Bytes ENTRIES = Hex(
    "04000000"
    "53 40000000 24000000 09000000 00000000 03000000 FFFFFFFF 00000000 01 100210 01000000 01000000 31323334"
    "53 04050000 04000000 00000000 53003000 00000000 01000000 00000000 00"
    "53 C00A0000 02000000 36000000 00000000 00000000 01000000 00000000 00"
    "53 C00C0000 02000000 01000000 00000000 00000000 05000000 01000000 00");
// Counted from the start of ENTRIES, so the four bytes of the entry count are included; within the
// entry itself it is 17.
constexpr size_t BLOCK_MAP_LENGTH_OFFSET = 21;
constexpr size_t THUMBNAIL_SIZE_OFFSET = 37;
// The first entry alone, without the count: 45 bytes.
const Bytes KEY_FRAME_ENTRY(ENTRIES.begin() + 4, ENTRIES.begin() + 49);
const Bytes NARRATION = Hex("03000000 C1C2C3");

// Each record has its length in front, so a reader can pass over an object that it refuses and go
// on with the next.
Bytes Objects(const std::vector<Bytes>& records) {
  Bytes list;
  CByteWriter out(list);
  out.U32(static_cast<uint32_t>(records.size()));
  for (const Bytes& record : records) {
    out.U32(static_cast<uint32_t>(record.size()));
    out.Put(record);
  }
  return list;
}

Bytes Project(const Bytes& objects = Objects({ZOOM, BLUR, IMAGE, CALLOUT}), const Bytes& entries = ENTRIES) {
  return Joined({HEAD, STREAM, objects, entries, NARRATION});
}

// Every load goes into a project that is open and has been worked on.
class ProjectFile : public testing::Test {
 protected:
  // A blur and some narration give a refused load something to lose, which a comparison of Saved
  // before and after would show.
  ProjectFile() {
    test.AddBlur({0, 10}, SECRET_AREA);
    test.Narrate(20);
  }

  // The stream goes to the very file that the open movie works from, so a refused load must leave
  // that file usable too.
  CProjectLoad Load(ByteSpan bytes) {
    WriteBytesToFile(path, bytes);
    return ReadProject(path, test.StreamPath(), project, movie);
  }
  Bytes Saved() {
    EXPECT_TRUE(WriteProject(path, project, movie));
    return BytesOfFile(path);
  }
  template <typename T>
  const T& Object(size_t index) const {
    // A wrong type or index throws, which fails the test instead of reading the wrong object.
    return dynamic_cast<const T&>(*project.objects.at(index));
  }

  CTestMovie test{{.duration = 40, .size = COUNTER_ONLY, .hasSound = true}};
  CProjectState& project = test.project;
  CQovPlayer& movie = test.movie;
  CTempFolder folder;
  const std::string path = folder.Path("project.svp");
};

TEST_F(ProjectFile, LoadsOneMadeByHandAndSavesItBackByteForByte) {
  const CProjectLoad load = Load(Project());
  ASSERT_EQ(load.status, PROJECT_LOADED);
  EXPECT_EQ(load.refusedObjects, 0);
  EXPECT_EQ(load.streamLength, STREAM.size());
  EXPECT_EQ(project.captureRect, (CRect{0, 0, 316, 236}));

  const auto& zoom = Object<CExObject>(0);
  EXPECT_EQ(std::tuple(zoom.type, zoom.start, zoom.end, zoom.fadeIn, zoom.fadeOut, zoom.rect),
            std::tuple(EXOBJ_ZOOM, 10u, 20u, true, false, CRect{-1, 2, 65, 66}));
  const auto& blur = Object<CBlurObject>(1);
  EXPECT_EQ(std::tuple(blur.mode, blur.inside), std::tuple(BLUR_BLACK, true));
  const auto& image = Object<CImgObject>(2);
  // Pixels are stored blue, green, red, alpha, so 010203FF has red 3. The source stays 2 x 1,
  // while the image to be drawn has the 4 x 3 of the rectangle.
  EXPECT_EQ(std::tuple(image.opacity, image.source->Size(), image.source->Row(0)->red, image.image->Size()),
            std::tuple(128, CSize{2, 1}, 3, CSize{4, 3}));
  const auto& callout = Object<CAnnotation>(3);
  EXPECT_EQ(std::tuple(callout.bold, callout.italic, callout.foreColor, callout.faceName, callout.text,
                       callout.angle, callout.pointTo, callout.backCloud),
            std::tuple(true, false, 0x332211u, "Sans", "Hi", 1.5, false, true));

  const CRecordEntry& frame = movie.Entries().at(0);
  EXPECT_EQ(std::tuple(frame.state, frame.blockMap, frame.thumbnail->Row(0)->blue),
            std::tuple(ENTRY_DROPPED, Hex("100210"), 0x31));
  EXPECT_EQ(movie.KeyFrames(), std::vector<size_t>{0});
  EXPECT_EQ(movie.GetDuration(), 6u);
  // A cursor has no payload in the stream: its position and button come from the entry itself.
  EXPECT_TRUE(movie.ShowRecord(1, true));
  EXPECT_EQ(movie.Cursor(), (CCursorState{.position = {5, 48}, .left = true}));
  // The sound entry points at offset 54, the last two of the stream's 56 bytes. The next one has
  // offset 1 in the narration and so skips C1.
  EXPECT_EQ(movie.ReadPayload(2), Hex("AABB"));
  EXPECT_EQ(movie.ReadPayload(3), Hex("C2C3"));
  EXPECT_TRUE(project.includeAudio && movie.CanOptimize());

  EXPECT_EQ(Saved(), Project());
}

TEST_F(ProjectFile, ThatIsCutShortOrLiesAboutASizeIsRefusedAndChangesNothing) {
  const Bytes before = Saved();
  const Bytes whole = Project();
  // Stops short of the narration, since a file that ends after its entries still loads.
  for (size_t length = 0; length < whole.size() - NARRATION.size(); ++length)
    ASSERT_EQ(Load(ByteSpan(whole).first(length)).status, PROJECT_BAD_FORMAT) << length;

  const Bytes none = Objects({});
  // A stream length, counts and sizes that the file cannot back up. The thumbnail of 65536 x 65536
  // has 2^32 pixels, which is 0 in 32 bits, and -1 x -1 multiplies to 1, the true number of
  // pixels. Neither size may pass on its product alone.
  const Bytes liars[] = {
      Patched(whole, 1, Hex("FFFFFFFF")),
      Project(Hex("FFFFFFFF")),
      Project(Objects({{}})),
      Project(Hex("01000000 FF3F420F")),
      Project(none, Patched(ENTRIES, 0, Hex("FFFFFF7F"))),
      Project(none, Patched(ENTRIES, BLOCK_MAP_LENGTH_OFFSET, Hex("FFFFFF7F"))),
      Project(none, Patched(ENTRIES, BLOCK_MAP_LENGTH_OFFSET, Hex("FFFFFFFF"))),
      Project(none, Patched(ENTRIES, THUMBNAIL_SIZE_OFFSET, Hex("00000100 00000100"))),
      Project(none, Patched(ENTRIES, THUMBNAIL_SIZE_OFFSET, Hex("FFFFFFFF FFFFFFFF"))),
  };
  for (const Bytes& liar : liars) EXPECT_EQ(Load(liar).status, PROJECT_BAD_FORMAT) << &liar - liars;

  // The same bytes are fine this time; it is the working file that cannot be made.
  WriteBytesToFile(path, whole);
  EXPECT_EQ(ReadProject(path, folder.Path("missing/working"), project, movie).status, PROJECT_NO_ROOM);
  EXPECT_EQ(ReadProject(folder.Path("missing"), test.StreamPath(), project, movie).status,
            PROJECT_CANNOT_OPEN);
  EXPECT_EQ(Saved(), before);
}

// Such a project would load, and then fail to save or show a blank preview.
TEST_F(ProjectFile, WhoseEntriesDoNotFitItsStreamIsRefusedAndChangesNothing) {
  const Bytes before = Saved();
  const Bytes none = Objects({});
  constexpr size_t FRAME = 4;  // Where each entry starts in ENTRIES.
  // The key frame takes 45 bytes and the other entries 30 each, so they start at 4, 49, 79 and
  // 109.
  constexpr size_t CURSOR = FRAME + 45;
  constexpr size_t SOUND = CURSOR + 30;
  constexpr size_t NARRATED = SOUND + 30;
  // Offsets within an entry from here on. STATE and MARK hold for a key frame too, since the bytes
  // of its block map come after them.
  constexpr size_t LENGTH = 5;
  constexpr size_t OFFSET = 9;
  constexpr size_t STATE = 21;
  constexpr size_t MARK = 25;
  const Bytes removed = Hex("0B000000");
  // 64 bytes hold the frame's range, 9 + 36 = 45, so the frame marked as narration below is
  // refused for being a frame and not for its range.
  const Bytes largeNarration = Joined({Hex("40000000"), Bytes(64)});
  // Each case breaks one rule that ties the sections together. Sound at 0x37 = 55 would end at 57
  // of 56 bytes. A frame must have the capture size rounded up to 16, no less and no more: 304 is
  // too narrow for 316, and 256 too high where 236 gives 240. A width of -15 rounds up to 0, so
  // frames without a width would match it.
  const Bytes damaged[] = {
      Project(none, Patched(ENTRIES, FRAME + OFFSET, Hex("15000000"))),  // Ends one byte past the stream.
      Project(none, Patched(ENTRIES, FRAME + OFFSET, Hex("FFFFFFFF"))),
      Project(none, Patched(ENTRIES, FRAME + LENGTH, Hex("FFFFFFFF"))),
      Project(none, Patched(ENTRIES, FRAME + LENGTH, Hex("23000000"))),  // Shorter than a frame's head.
      Project(none, Patched(ENTRIES, SOUND + OFFSET, Hex("37000000"))),
      Project(none, Patched(ENTRIES, SOUND + OFFSET, Hex("00000080"))),
      Project(none, Patched(ENTRIES, NARRATED + OFFSET, Hex("02000000"))),  // Past the narration.
      Joined({HEAD, Patched(STREAM, FRAME_WIDTH_OFFSET, Hex("3001")), none, ENTRIES, NARRATION}),
      Joined({HEAD, Patched(STREAM, FRAME_WIDTH_OFFSET + 2, Hex("0001")), none, ENTRIES, NARRATION}),
      // A capture rectangle as wide or high as a file can say.
      Joined({Patched(HEAD, 5, Hex("FFFFFF7F")), STREAM, none, ENTRIES, NARRATION}),
      Joined({Patched(HEAD, 9, Hex("FFFFFF7F")), STREAM, none, ENTRIES, NARRATION}),
      // A capture rectangle of no size, or of less, which frames of no size would fit.
      Joined({Patched(HEAD, 5, Hex("00000000")), Patched(STREAM, FRAME_WIDTH_OFFSET, Hex("0000")), none,
              ENTRIES, NARRATION}),
      Joined({Patched(HEAD, 5, Hex("F1FFFFFF")), Patched(STREAM, FRAME_WIDTH_OFFSET, Hex("0000")), none,
              ENTRIES, NARRATION}),
      Joined({Patched(HEAD, 9, Hex("00000000")), Patched(STREAM, FRAME_WIDTH_OFFSET + 2, Hex("0000")), none,
              ENTRIES, NARRATION}),
      Joined({Patched(HEAD, 9, Hex("00000080")), Patched(STREAM, FRAME_WIDTH_OFFSET + 2, Hex("0000")), none,
              ENTRIES, NARRATION}),
      // Playback shows removed frames too, and a cut lets them be saved.
      Project(none, Patched(Patched(ENTRIES, FRAME + OFFSET, Hex("FFFFFFFF")), FRAME + STATE, removed)),
      Joined({HEAD, Patched(STREAM, FRAME_WIDTH_OFFSET, Hex("3001")), none,
              Patched(ENTRIES, FRAME + STATE, removed), NARRATION}),
      // A frame is never in the narration.
      Joined({HEAD, STREAM, none, Patched(ENTRIES, FRAME + STATE, Hex("05000000")), largeNarration}),
      // Taking a re-dub back makes replaced sound heard again, and narration whatever is marked as such.
      Project(none, Patched(Patched(ENTRIES, SOUND + OFFSET, Hex("FFFFFFFF")), SOUND + STATE, removed)),
      Project(none, Patched(Patched(ENTRIES, NARRATED + OFFSET, Hex("02000000")), NARRATED + STATE, removed)),
      Project(none, Patched(ENTRIES, SOUND + MARK, Hex("01000000"))),
      // Without a frame there is no movie to save.
      Joined({HEAD, STREAM, none, Hex("00000000"), NARRATION}),
      Joined(
          {HEAD, STREAM, none, Hex("03000000"), Bytes(ENTRIES.begin() + CURSOR, ENTRIES.end()), NARRATION}),
      Hex("03 00000000 FFFFFF7F 01000000 00000000 00000000"),
  };
  for (const Bytes& bytes : damaged) EXPECT_EQ(Load(bytes).status, PROJECT_BAD_FORMAT) << &bytes - damaged;
  // One comparison after all the cases is enough, as a change made by any of them would still be
  // there.
  EXPECT_EQ(Saved(), before);

  // Nothing reads a removed cursor's payload, and replaced sound whose bytes are all there may come back.
  const Bytes unread[] = {
      Project(none, Patched(Patched(ENTRIES, CURSOR + OFFSET, Hex("FFFFFFFF")), CURSOR + STATE, removed)),
      Project(none, Patched(ENTRIES, SOUND + STATE, removed)),
      Project(none, Patched(ENTRIES, NARRATED + STATE, removed)),
  };
  for (const Bytes& bytes : unread) EXPECT_EQ(Load(bytes).status, PROJECT_LOADED) << &bytes - unread;
}

TEST_F(ProjectFile, WhoseLastEntryEndsWithTheFileLacksOnlyItsThumbnailFlag) {
  // The cursor entry of ENTRIES without its last byte, the flag that says whether a thumbnail
  // follows.
  const Bytes cursor = Hex("53 04050000 04000000 00000000 53003000 00000000 01000000 00000000");
  const auto withEntries = [](const char* count, std::initializer_list<Bytes> entries) {
    return Joined({HEAD, STREAM, Objects({}), Hex(count), Joined(entries)});
  };
  ASSERT_EQ(Load(withEntries("02000000", {KEY_FRAME_ENTRY, cursor})).status, PROJECT_LOADED);
  ASSERT_EQ(movie.Entries().size(), 2u);
  EXPECT_FALSE(movie.Entries()[1].thumbnail);
  EXPECT_TRUE(project.narration.empty());

  // Only the last entry may lack the flag. Here the 53 that begins the third entry would be taken
  // for the flag of the second.
  EXPECT_EQ(Load(withEntries("03000000", {KEY_FRAME_ENTRY, cursor, cursor})).status, PROJECT_BAD_FORMAT);
  // The offset counts from the start of ENTRIES, hence the 4 less. The entry now promises one byte
  // of block map, and the file has none left.
  const Bytes withMap = Patched(cursor, BLOCK_MAP_LENGTH_OFFSET - 4, Hex("01000000"));
  EXPECT_EQ(Load(withEntries("02000000", {KEY_FRAME_ENTRY, withMap})).status, PROJECT_BAD_FORMAT);
}

TEST_F(ProjectFile, LosesOnlyItsBadObjects) {
  const Bytes shortCallout(CALLOUT.begin(), CALLOUT.end() - 1);
  // Two of the eight are good. Refused are the types 0 and 5, a zoom's 27 bytes that call
  // themselves a blur, which needs 36, a picture of 100 x 100 with only two pixels, one with a
  // negative width, and a callout that lacks its last byte.
  const CProjectLoad load = Load(
      Project(Objects({Patched(ZOOM, 0, {0}), ZOOM, Patched(ZOOM, 0, {5}), Patched(ZOOM, 0, {EXOBJ_BLUR}),
                       Patched(IMAGE, SOURCE_SIZE_OFFSET, Hex("64000000 64000000")),
                       Patched(IMAGE, SOURCE_SIZE_OFFSET, Hex("00000080 02000000")), shortCallout, BLUR})));
  ASSERT_EQ(load.status, PROJECT_LOADED);
  EXPECT_EQ(load.refusedObjects, 6);

  project.InsertObject(std::make_shared<CImgObject>());  // Without a picture it is not saved.
  EXPECT_EQ(Saved(), Project(Objects({ZOOM, BLUR})));
}

TEST_F(ProjectFile, WithWildTextsAnglesAndRectanglesCanBeDrawn) {
  // The face name and the text run on without a terminating zero, and eight bytes of FF make an
  // angle that is not a number.
  std::vector<Bytes> objects{
      Patched(Patched(CALLOUT, FACE_OFFSET, Bytes(32 + 512, 'x')), ANGLE_OFFSET, Bytes(8, 0xFF))};
  // In turn: corners so far apart that the width overflows an int, the same corners swapped, a
  // small rectangle at the very end of the range, and a square of 65536, whose 2^32 pixels do not
  // fit 32 bits.
  for (const char* rect : {"00000080 00000080 FFFFFF7F FFFFFF7F", "FFFFFF7F FFFFFF7F 00000080 00000080",
                           "F0FFFF7F F0FFFF7F FFFFFF7F FFFFFF7F", "00000000 00000000 00000100 00000100"}) {
    for (const Bytes& object : {IMAGE, BLUR, Patched(BLUR, 27, Hex("00000000 64 00000000"))})
      objects.push_back(Patched(object, RECT_OFFSET, Hex(rect)));
  }
  ASSERT_EQ(Load(Project(Objects(objects))).status, PROJECT_LOADED);
  ASSERT_EQ(project.objects.size(), objects.size());
  // One character less than each field holds, which leaves room for the terminating zero.
  EXPECT_EQ(Object<CAnnotation>(0).faceName.size(), 31u);
  EXPECT_EQ(Object<CAnnotation>(0).text.size(), 511u);
  EXPECT_TRUE(std::isfinite(Object<CAnnotation>(0).angle));

  CQxImage frame;
  frame.Create(40, 20);
  std::ranges::fill(frame.Pixels(), CPixel(0, 0, 0, 0));
  // Nothing is compared here: the test is that each object can be painted by itself and the call
  // returns.
  for (const auto& object : project.objects) PaintObjects(frame, std::array{object.get()});
}

TEST_F(ProjectFile, SetsTheSoundOfEveryFormatByte) {
  // Several stored bytes can mean the same sound, and saving settles on one of them: 0x12, 1 and
  // 0x20 all give 11025 and are saved as 0x12.
  const struct {
    uint8_t stored, saved;
    CSoundFormat sound;
  } cases[] = {{0x12, 0x12, {true, 11025}}, {2, 2, {true, 8000}},        {1, 0x12, {true, 11025}},
               {0, 2, {true, 8000}},        {0x20, 0x12, {true, 11025}}, {3, 3, {false, 11025}},
               {0xF7, 3, {false, 11025}}};
  for (const auto& [stored, saved, sound] : cases) {
    ASSERT_EQ(Load(Patched(Project(), 0, {stored})).status, PROJECT_LOADED);
    EXPECT_EQ(project.sound, sound) << int{stored};
    EXPECT_EQ(Saved().at(0), saved);
  }
}

TEST_F(ProjectFile, TakesTheRestAsNarrationWhateverItsCountSays) {
  for (const auto& [tail, narration] :
       {std::pair{"FFFFFFFF 0102", "0102"}, {"00000000 03", "03"}, {"", ""}}) {
    ASSERT_EQ(Load(Joined({HEAD, STREAM, Objects({}), Hex("01000000"), KEY_FRAME_ENTRY, Hex(tail)})).status,
              PROJECT_LOADED);
    EXPECT_EQ(project.narration, Hex(narration));
    EXPECT_FALSE(project.includeAudio);
  }
}

TEST_F(ProjectFile, LoadsWithoutThumbnailsWhenMemoryIsShort) {
  const Bytes saved = Saved();
  // Set up after saving, so only the load runs short. The thumbnails' bytes are still in the file
  // and must be passed over, or the entries behind them would be read from the wrong place.
  const CScarceMemory scarce(0, SIZE_MAX);
  ASSERT_EQ(Load(saved).status, PROJECT_LOADED);
  EXPECT_FALSE(movie.Entries().at(1).thumbnail);
  EXPECT_FALSE(movie.Entries().at(1).blockMap.empty());
}

TEST_F(ProjectFile, IsLeftWholeByASaveThatFails) {
  const Bytes earlier = Saved();
  EXPECT_FALSE(WriteProject(folder.Path("missing/project.svp"), project, movie));
  // The first save has nowhere to write. This one has a good path but no stream to copy, and may
  // not have touched the earlier file by the time it finds out.
  std::remove(test.StreamPath().c_str());
  EXPECT_FALSE(WriteProject(path, project, movie));
  EXPECT_EQ(BytesOfFile(path), earlier);
}

// As saved after an undo, before undo steps gave frames their block maps and thumbnails back.
TEST(OlderProject, GetsTheBlockMapsAndThumbnailsOfItsFramesFromItsStream) {
  CTestMovie saved({.duration = 1000, .size = COUNTER_ONLY});
  saved.SetState(RECORD_DELTA_FRAME, 100, ENTRY_DROPPED);
  saved.movie.CutClip(600, 700);  // Frame 24 goes; the key frame 25 and those after it stay, dropped.
  // Frames only, in order, so that two movies can be compared frame by frame.
  const auto analyses = [](const CQovPlayer& movie) {
    std::vector<Bytes> frames;
    for (const CRecordEntry& entry : movie.Entries()) {
      if (entry.IsFrame()) frames.push_back(AnalysisOf(entry));
    }
    return frames;
  };
  // Taken after the edits and before the analysis is wiped, so it includes the dropped frames,
  // which must get theirs back as well.
  const std::vector<Bytes> loaded = analyses(saved.movie);
  saved.ChangeEachEntry([](CRecordEntry& entry) {
    entry.blockMap.clear();
    entry.thumbnail = nullptr;
  });
  const CTempFolder folder;
  ASSERT_TRUE(WriteProject(folder.Path("older.svp"), saved.project, saved.movie));

  CProjectState project;
  CQovPlayer movie(project);
  ASSERT_EQ(ReadProject(folder.Path("older.svp"), folder.Path("stream"), project, movie).status,
            PROJECT_LOADED);
  movie.AnalyzeMissingFrames();
  EXPECT_EQ(analyses(movie), loaded);
  // The edit state leaves block maps out, so this checks the rest: filling in the analysis may not
  // change the entries or objects otherwise.
  EXPECT_EQ(EditStateOf(project, movie), EditStateOf(saved.project, saved.movie));
}

}  // namespace
