/*
 * Checks two lookups of the recorder: texts by key in the string table, and the loudness of 16-bit
 * PCM, first as a peak and then as a level.
 */
#include <gtest/gtest.h>

#include "recorder/capture/Sound.h"
#include "recorder/capture/StringTab.h"

namespace {

TEST(StringTab, FindsKeysInAnyCaseAndGivesAnEmptyTextForOthers) {
  // "his_de" is only the beginning of two keys and "tittles" is a key with a letter too many, so a
  // match by prefix in either direction would fail here.
  const std::pair<const char*, const char*> cases[] = {{"TiTTle", "REKALO"},
                                                       {"allobj", "All objects"},
                                                       {"HIS_DEL", "Delete object"},
                                                       {"his_delay", "Add delay"},
                                                       {"largefile", "\r\nLARGE FILE for AVI format!!"},
                                                       {"exe", "Self-play exe file (*.exe)|*.exe||"},
                                                       {"", ""},
                                                       {"his_de", ""},
                                                       {"tittles", ""},
                                                       {"zz", ""}};
  for (const auto& [key, text] : cases) EXPECT_STREQ(theStringTab.GetString(key), text) << key;

  const std::string_view address = theStringTab.GetString("blogrss");
  EXPECT_TRUE(address.starts_with("http://") && address.ends_with("/Blog/?feed=rss2&cat=4")) << address;
}

TEST(Sound, LevelFollowsTheLargestMagnitude) {
  // The samples are little-endian: 1, -32768 and 32767. The magnitude of -32768 does not fit in an
  // int16_t, so it has to be taken in a wider type.
  EXPECT_EQ(PeakOf(Bytes{0x01, 0x00, 0x00, 0x80, 0xFF, 0x7F}), 32768);
  EXPECT_EQ(PeakOf(Bytes{0xFE, 0xFF, 0x7F}), 2) << "half a sample is none";
  // 1092 and 1093 lie on either side of the step from 0 to 5. Half the full peak already gives 75,
  // so the scale is not linear.
  for (const auto& [peak, level] : {std::pair{1092, 0}, {1093, 5}, {16384, 75}, {32768, 100}})
    EXPECT_EQ(LevelOfPeak(peak), level) << peak;
}

}  // namespace
