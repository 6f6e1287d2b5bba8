#include <gtest/gtest.h>

#include <filesystem>

#include "base/ByteReader.h"
#include "base/ByteWriter.h"
#include "base/ReplacingFile.h"
#include "tests/support/TestSupport.h"

namespace {

TEST(Fields, AreLittleEndianAndTextsAreTerminated) {
  Bytes bytes;
  CByteWriter out(bytes);
  out.U16(0x0102);
  out.I32(-2);
  out.Text("abcdef", 4);
  out.Text("x", 3);
  EXPECT_EQ(bytes, (Bytes{2, 1, 0xFE, 0xFF, 0xFF, 0xFF, 'a', 'b', 'c', 0, 'x', 0, 0}));

  bytes[9] = 'd';
  CByteReader in(bytes);
  EXPECT_EQ(in.U16(), 0x0102);
  EXPECT_EQ(in.I32(), -2);
  EXPECT_EQ(in.Text(4), "abc");
  EXPECT_EQ(in.Text(3), "x");
  EXPECT_TRUE(in.Ok());
}

TEST(Fields, AReadPastTheEndFailsTheReaderForGood) {
  const Bytes bytes{1, 2, 3};
  CByteReader in(bytes);
  EXPECT_EQ(in.U32(), 0u);
  EXPECT_EQ(in.U8(), 0);
  EXPECT_FALSE(in.Ok());
}

TEST(ReplacingFile, TheEarlierFileStaysWholeUntilACompleteOneIsCommitted) {
  const CTempFolder folder;
  const std::string path = folder.Path("a movie.svp");
  const Bytes earlier{'o', 'l', 'd'};
  WriteBytesToFile(path, earlier);
  {
    CReplacingFile out(path);
    CFile source(path, "rb");
    EXPECT_FALSE(out.WriteFrom(source, earlier.size() + 1));
    EXPECT_FALSE(out.Commit());
  }
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);

  CReplacingFile out(path);
  EXPECT_TRUE(out.Write(Bytes{'n', 'e', 'w'}));
  EXPECT_EQ(BytesOfFile(path), earlier);
  EXPECT_TRUE(out.Commit());
  EXPECT_EQ(RunOnHost("cat " + HostPath(path)).output, "new");
}

}  // namespace
