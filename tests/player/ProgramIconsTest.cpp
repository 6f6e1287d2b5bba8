/*
 * Opens the shipped programs as data and checks the bytes of their icons and cursors. CProgramFile
 * lists the groups of a type, turns a group into entries, and finds an image by its entry's id;
 * ExpectImageForm then checks that image against the entry. The spans it hands out point into the
 * loaded module, so they are valid only while the CProgramFile lives. One test goes through every
 * group of both programs, and the other two look closely at one icon and one cursor.
 */
#include <windows.h>

#include <gmock/gmock.h>

#include <cstring>
#include <vector>

#include "assets/ArtIds.h"
#include "framework/Handles.h"
#include "recorder/export/ExeWriter.h"
#include "tests/support/TestSupport.h"

// The icons and cursors as they lie in the shipped programs. Large images are PNG, so that they cost little
// room in every saved movie; small ones are 32-bit DIBs whose AND mask is set exactly where a pixel is wholly
// transparent.

namespace {

constexpr BYTE PNG_SIGNATURE[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

#pragma pack(push, 2)
// An image of a resource icon group. A cursor group's entry has its width, byte count and id at the same
// places.
struct CGroupEntry {
  // An entry takes 14 bytes in the resource. Default alignment would pad the structure to 16, and
  // every entry after the first would be read from the wrong place; packing by 2 prevents that.
  BYTE width, height, colors, reserved;
  WORD planes, bitCount;
  DWORD bytes;
  WORD id;
};
#pragma pack(pop)

void ReleaseModule(HMODULE module) { FreeLibrary(module); }

// A program's resources, read without running it.
class CProgramFile {
 public:
  // Loaded as data, the program runs no code. If loading fails the handle is null, which the first
  // test checks before it goes on.
  explicit CProgramFile(const std::string& path)
      : m_module(LoadLibraryExA(path.c_str(), nullptr,
                                LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE)) {}

  HMODULE Module() const { return m_module.get(); }

  ByteSpan Resource(LPCSTR type, LPCSTR name) const {
    // FindResourceA takes the name before the type, the reverse of this method. A resource that
    // isn't found gives an empty span.
    HRSRC found = FindResourceA(Module(), name, type);
    if (!found) return {};
    const auto* bytes = static_cast<const uint8_t*>(LockResource(LoadResource(Module(), found)));
    return {bytes, SizeofResource(Module(), found)};
  }

  std::vector<CGroupEntry> Group(LPCSTR type, LPCSTR name) const {
    const ByteSpan group = Resource(type, name);
    // The directory begins with 6 bytes, of which the last two are the count, low byte first: 5
    // and 0 mean five entries.
    std::vector<CGroupEntry> entries(group.size() < 6 ? 0 : group[4] | group[5] << 8);
    // Five entries need 6 + 5 * 14 = 76 bytes. A directory shorter than its count demands gives no
    // entries, so the copy below never reads past its end.
    if (group.size() < 6 + entries.size() * sizeof(CGroupEntry)) return {};
    std::memcpy(entries.data(), group.data() + 6, entries.size() * sizeof(CGroupEntry));
    return entries;
  }

  std::vector<std::string> GroupNames(LPCSTR type) const {
    std::vector<std::string> names;
    EnumResourceNamesA(Module(), type, AddName, reinterpret_cast<LONG_PTR>(&names));
    return names;
  }

 private:
  static BOOL CALLBACK AddName(HMODULE, LPCSTR, LPSTR name, LONG_PTR list) {
    // A resource may have a number in place of a name. Written as "#1" it can go back to
    // FindResourceA as a string, which reads that form as the number, so callers need not tell the
    // two apart.
    reinterpret_cast<std::vector<std::string>*>(list)->push_back(
        IS_INTRESOURCE(name) ? "#" + std::to_string(reinterpret_cast<uintptr_t>(name)) : name);
    // TRUE asks for the next name; FALSE would end the enumeration.
    return TRUE;
  }

  const CScoped<HMODULE, ReleaseModule> m_module;
};

// One image of a group, as the resource holds it (a cursor's image begins with its hot spot).
void ExpectImageForm(const std::string& what, const CGroupEntry& entry, ByteSpan image) {
  SCOPED_TRACE(what + ", image " + std::to_string(entry.id));
  // One byte can't hold 256, so a width of 0 stands for it. These are the large images.
  if (entry.width == 0) {
    ASSERT_GE(image.size(), sizeof PNG_SIGNATURE);
    EXPECT_TRUE(std::equal(std::begin(PNG_SIGNATURE), std::end(PNG_SIGNATURE), image.begin()));
    // The bound is 65536 bytes, a quarter of the 262144 that the bare pixels would take.
    EXPECT_LT(image.size(), 4 * 256 * 256 / 4) << "a PNG of 256 x 256 that is barely compressed";
    return;
  }
  const int side = entry.width;
  // The mask has one bit per pixel, and its rows are filled up to a multiple of 4 bytes: 4 for a
  // side of 16, and 8 for a side of 48.
  const size_t maskStride = (side + 31) / 32 * 4;
  BITMAPINFOHEADER header{};
  ASSERT_GE(image.size(), sizeof header);
  // Copied out, because the image's bytes need not be aligned for the structure.
  std::memcpy(&header, image.data(), sizeof header);
  EXPECT_EQ(header.biSize, sizeof header);
  EXPECT_EQ(header.biWidth, side);
  // The height in the header counts the colours and the mask, which lie one after the other.
  EXPECT_EQ(header.biHeight, 2 * side);
  EXPECT_EQ(header.biBitCount, 32);
  EXPECT_EQ(header.biCompression, DWORD{BI_RGB});
  // For a side of 16 that is 40 + 1024 + 64 = 1128 bytes. The loops below index both parts without
  // further checks, so this has to stop the function.
  ASSERT_EQ(image.size(), sizeof header + 4 * side * side + maskStride * side);
  const ByteSpan colors = image.subspan(sizeof header, 4 * side * side);
  const ByteSpan mask = image.subspan(sizeof header + colors.size());
  int wrong = 0;
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      // The fourth byte of a pixel is its alpha. Colours and mask have their rows in the same
      // order, so the same y fits both.
      const bool transparent = colors[4 * (y * side + x) + 3] == 0;
      // The leftmost pixel is the highest bit of its byte: for x = 10 it is byte 1, shifted right
      // by 5.
      const bool masked = (mask[y * maskStride + x / 8] >> (7 - x % 8)) & 1;
      // Mismatches are counted, so that a bad image gives one failure instead of one for each
      // pixel.
      wrong += transparent != masked;
    }
  }
  EXPECT_EQ(wrong, 0) << "pixels whose mask bit is not set exactly where they are wholly transparent";
}

TEST(ProgramIcons, EveryIconAndCursorHoldsSmallDibsWithTheirMasksAndLargeImagesAsPng) {
  for (const std::string program : {"Rekalo.exe", PLAYER_STUB_NAME}) {
    const CProgramFile file(ProductPath(program));
    ASSERT_TRUE(file.Module()) << program;
    const std::vector<std::string> icons = file.GroupNames(RT_GROUP_ICON);
    // If nothing were listed, the loop over the icons would pass without checking anything.
    EXPECT_THAT(icons, testing::Contains("#" + std::to_string(IDI_APP))) << program;
    for (const std::string& name : icons) {
      for (const CGroupEntry& entry : file.Group(RT_GROUP_ICON, name.c_str())) {
        ExpectImageForm(program + " icon " + name, entry, file.Resource(RT_ICON, MAKEINTRESOURCEA(entry.id)));
      }
    }
    for (const std::string& name : file.GroupNames(RT_GROUP_CURSOR)) {
      for (const CGroupEntry& entry : file.Group(RT_GROUP_CURSOR, name.c_str())) {
        const ByteSpan image = file.Resource(RT_CURSOR, MAKEINTRESOURCEA(entry.id));
        ASSERT_GE(image.size(), 4U);
        // The first four bytes are the hot spot, and the DIB or PNG starts behind them.
        ExpectImageForm(program + " cursor " + name, entry, image.subspan(4));
      }
    }
  }
}

TEST(ProgramIcons, TheProgramIconHasEverySizeAndTheSystemDrawsItsLargestImage) {
  const CProgramFile file(ProductPath(PLAYER_STUB_NAME));
  std::vector<int> sides;
  // The order of the images in the group is checked along with their sizes.
  for (const CGroupEntry& entry : file.Group(RT_GROUP_ICON, MAKEINTRESOURCEA(IDI_APP)))
    sides.push_back(entry.width ? entry.width : 256);
  EXPECT_THAT(sides, testing::ElementsAre(16, 24, 32, 48, 256));

  // The icon isn't shared, so it has to be destroyed at the end.
  HICON icon =
      static_cast<HICON>(LoadImageA(file.Module(), MAKEINTRESOURCEA(IDI_APP), IMAGE_ICON, 256, 256, 0));
  ASSERT_TRUE(icon);
  ICONINFO info{};
  // GetIconInfo makes new copies of both bitmaps, and the caller has to delete them.
  ASSERT_TRUE(GetIconInfo(icon, &info));
  BITMAP color{};
  GetObjectA(info.hbmColor, sizeof color, &color);
  EXPECT_EQ(color.bmWidth, 256);
  EXPECT_EQ(color.bmHeight, 256);
  DeleteObject(info.hbmColor);
  DeleteObject(info.hbmMask);
  DestroyIcon(icon);
}

TEST(ProgramIcons, TheHandCursorKeepsItsHotSpotAtEverySize) {
  const CProgramFile file(ProductPath("Rekalo.exe"));
  std::vector<std::vector<int>> spots;  // Side, x and y.
  for (const CGroupEntry& entry : file.Group(RT_GROUP_CURSOR, MAKEINTRESOURCEA(IDCUR_HAND))) {
    const ByteSpan image = file.Resource(RT_CURSOR, MAKEINTRESOURCEA(entry.id));
    ASSERT_GE(image.size(), 4U);
    // Two 16-bit numbers, low byte first. At 48 pixels x is 7 * 48 / 32 = 10.5, stored as 10.
    spots.push_back({entry.width, image[0] | image[1] << 8, image[2] | image[3] << 8});
  }
  // (7, 1) in the 32 x 32 drawing, scaled and rounded down.
  EXPECT_THAT(spots,
              testing::ElementsAre(std::vector{32, 7, 1}, std::vector{48, 10, 1}, std::vector{64, 14, 2}));
}

}  // namespace
