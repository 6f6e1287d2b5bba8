#include <gtest/gtest.h>

#include "recorder/ui/OutputKind.h"

namespace {

TEST(SizeEstimate, WeighsTheRateByQualityAndKind) {
  // 20000 bytes a second for 100 seconds: 15000 of base rate and 5000 above it.
  const int expected[] = {2004, 1760, 1613, 1442, 1271};
  for (const auto quality : {QUALITY_BEST, QUALITY_GOOD, QUALITY_NORMAL, QUALITY_BASIC, QUALITY_GRAYSCALE}) {
    EXPECT_EQ(EstimateOutputKilobytes(2'000'000, 10000, quality, EXPORT_KIND_EXE), expected[quality]);
  }
  EXPECT_EQ(EstimateOutputKilobytes(2'000'000, 10000, QUALITY_GOOD, EXPORT_KIND_AVI), 14080);
  EXPECT_EQ(EstimateOutputKilobytes(0, 0, QUALITY_GOOD, EXPORT_KIND_EXE), 100);
  EXPECT_GT(EstimateOutputKilobytes(UINT64_MAX, 1, QUALITY_BEST, EXPORT_KIND_AVI), 0);
}

TEST(OutputPath, TakesTheExtensionOfTheKind) {
  const std::pair<const char*, const char*> cases[] = {{"", ""},
                                                       {"c:\\a\\movie.exe", "c:\\a\\movie.avi"},
                                                       {"c:\\v1.2\\movie", "c:\\v1.2\\movie.avi"},
                                                       {"../movie", "../movie.avi"},
                                                       {"take.2.exe", "take.2.avi"}};
  for (const auto& [path, expected] : cases) EXPECT_EQ(WithExtensionOf(EXPORT_KIND_AVI, path), expected);
  EXPECT_EQ(WithExtensionOf(EXPORT_KIND_EXE, "movie.avi"), "movie.exe");
}

}  // namespace
