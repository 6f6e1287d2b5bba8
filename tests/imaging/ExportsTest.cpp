// Looks at Rekalo.exe as a user of its library does: through the export table.

#include <windows.h>

#include <cxxabi.h>

#include <map>

#include "imaging/QxImageCodec.h"
#include "tests/imaging/TestImages.h"

namespace {

// Maps the program anew for each test and collects its exported names with their addresses. The
// tests then look up names, or follow a virtual table back to the names of its entries.
class Exports : public testing::Test {
 protected:
  void SetUp() override {
    // Mapped, but not run.
    program = LoadLibraryExA(ProductPath("Rekalo.exe").c_str(), nullptr, DONT_RESOLVE_DLL_REFERENCES);
    ASSERT_TRUE(program);
    const auto* const headers = At<IMAGE_NT_HEADERS>(At<IMAGE_DOS_HEADER>(0)->e_lfanew);
    imageBase = headers->OptionalHeader.ImageBase;
    const DWORD offset = headers->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT].VirtualAddress;
    ASSERT_NE(offset, 0u);
    const auto* const table = At<IMAGE_EXPORT_DIRECTORY>(offset);
    // The table stores each name as an offset from the start of the module, not as a pointer.
    for (const DWORD name : std::span(At<DWORD>(table->AddressOfNames), table->NumberOfNames)) {
      char* const text = abi::__cxa_demangle(At<char>(name), nullptr, nullptr, nullptr);
      // Demangling gives null for a name that is not a mangled C++ one; such a name is kept as it
      // stands.
      const std::string signature = text ? text : At<char>(name);
      std::free(text);
      // Overloads end up under one name, hence the multimap. A name without a parenthesis, such as
      // a virtual table's, stays whole.
      symbols.emplace(signature.substr(0, signature.find('(')),
                      reinterpret_cast<const void*>(GetProcAddress(program, At<char>(name))));
    }
  }
  void TearDown() override { FreeLibrary(program); }

  template <typename T>
  const T* At(size_t offset) const {
    return reinterpret_cast<const T*>(reinterpret_cast<const char*>(program) + offset);
  }

  // The name of what a slot of a class's virtual table points to.
  std::string Slot(const std::string& className, int index) const {
    constexpr int FIRST_SLOT = 2;  // After the object's offset and its type.
    // The class's virtual table must be among the symbols, or this reads past the end of the map.
    // The test asserts that first.
    const auto* const table = static_cast<const uintptr_t*>(symbols.find("vtable for " + className)->second);
    for (const auto& [name, address] : symbols) {
      // A slot holds an address that counts from the image base. Less that base it is an offset,
      // which leads to the place in the mapped module that GetProcAddress reported.
      if (address == At<void>(table[FIRST_SLOT + index] - imageBase)) return name;
    }
    return {};
  }

  HMODULE program = nullptr;
  uintptr_t imageBase = 0;  // What the pointers in it count from, which need not be where it is mapped.
  std::multimap<std::string, const void*> symbols;  // By name, without the arguments.
};

// The order is the contract: a caller built against the class calls a virtual method by its slot
// number, so a method put in between would send such calls to the wrong one.
const std::vector<std::string> CODEC_SLOTS = {"CreateThumbnail", "Rotate",   "RGB2HSB",       "HSB2RGB",
                                              "Resample",        "YUVToRGB", "RGBToYUV",      "SaveJpegFile",
                                              "SaveFile",        "LoadFile", "~CQxImageCodec"};

TEST_F(Exports, AreTheFourClassesAndNothingElse) {
  const std::map<std::string, std::vector<std::string>> classes = {
      {"CPixel",
       {"operator=", "operator==", "operator!=", "operator-", "operator+=", "operator-=", "GetGray",
        "GetGray2"}},
      {"CQxImage",
       {"CQxImage", "~CQxImage", "CreateNewInstance", "Create", "Free", "DuplicateFrom", "GetBuffer",
        "PutPixel", "GetPixel", "GetPixel2", "GetSafePixel", "GetSize", "GetAreaByteSize", "SaveToFile",
        "LoadFromFile", "ComputeLaplasToAlpha", "BuildGrayChannel", "GetAveragePixel", "ChannelFrom"}},
      {"IQxImageCodec", {"IQxImageCodec", "operator="}},
      {"CQxImageCodec",
       {"CQxImageCodec", "operator=", "GetFileType", "GetHue", "SaveToJpegMem", "ReleaseBuffer",
        "DecodeJpegMem", "SetJpegAdaptiveQTable", "Start", "Stop", "GetFileShape", "LosslessJPGTransform",
        "Gdiplus2Bitmap"}},
  };
  for (const auto& [className, members] : classes) {
    for (const std::string& member : members)
      EXPECT_TRUE(symbols.contains(className + "::" + member)) << className << "::" << member;
  }
  // The other direction: each export must belong to one of the classes. "CQxImage::Create" gives
  // the part before the colons, "vtable for CQxImage" its last word. An extra member of a listed
  // class passes.
  for (const auto& [name, address] : symbols) {
    const size_t scope = name.find("::");
    EXPECT_TRUE(
        classes.contains(scope != name.npos ? name.substr(0, scope) : name.substr(name.rfind(' ') + 1)))
        << name;
  }
}

TEST_F(Exports, KeepTheirSlots) {
  ASSERT_TRUE(symbols.contains("vtable for CQxImageCodec") && symbols.contains("vtable for CQxImage"));
  int index = 0;
  for (const std::string& member : CODEC_SLOTS)
    EXPECT_EQ(Slot("CQxImageCodec", index++), "CQxImageCodec::" + member);
  EXPECT_EQ(Slot("CQxImage", 0), "CQxImage::~CQxImage");
}

TEST(ExportedClasses, KeepTheirLayout) {
  // Mirrors the fields of CQxImage in order, so that a copy of an object's bytes can be read by
  // name. A field that is added, moved or resized breaks the assertions below.
  struct CImageLayout {
    const void* virtualTable;
    const uint8_t* allocation;
    const uint8_t* pixels;
    uint32_t width, height, byteSize;
  } layout;
  static_assert(sizeof layout == sizeof(CQxImage));
  static_assert(sizeof(IQxImageCodec) == sizeof(void*));
  static_assert(sizeof(CQxImageCodec) == sizeof(void*) + 64 * sizeof(uint32_t));

  const CTestImage image(3, 2, Slope);
  std::memcpy(&layout, static_cast<const void*>(&image), sizeof layout);
  EXPECT_EQ(static_cast<const void*>(layout.pixels), image.Row(0));
  // The pixels begin 1 to 16 bytes after the allocation, never at its start.
  EXPECT_TRUE(layout.pixels > layout.allocation && layout.pixels <= layout.allocation + 16);
  // 3 * 2 pixels of 4 bytes make 24.
  EXPECT_EQ(std::tuple(layout.width, layout.height, layout.byteSize), std::tuple(3u, 2u, 24u));
}

}  // namespace
