#pragma once

#include <gtest/gtest.h>

#include <bit>

#include "base/ByteWriter.h"
#include "base/Format.h"
#include "imaging/QxImage.h"
#include "tests/support/TestSupport.h"

using Words = std::vector<uint32_t>;  // Pixels as 0xAARRGGBB.

inline CPixel PixelOf(uint32_t word) { return std::bit_cast<CPixel>(word); }
inline uint32_t WordOf(CPixel pixel) { return std::bit_cast<uint32_t>(pixel); }

inline Words WordsOf(const CQxImage& image) {
  Words words;
  for (const CPixel pixel : image.Pixels()) words.push_back(WordOf(pixel));
  return words;
}

struct CTestImage : CQxImage {
  CTestImage(int width, int height, const std::function<uint32_t(int x, int y)>& wordAt) {
    Create(width, height);
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) PutPixel(x, y, PixelOf(wordAt(x, y)));
    }
  }
  CTestImage(int width, int height, const Words& words)
      : CTestImage(width, height, [&](int x, int y) { return words.at(y * width + x); }) {}
};

// Opaque and smooth, with other values in every channel; for sides up to 64.
inline uint32_t Slope(int x, int y) { return 0xFF000000 | x * 4 << 16 | y * 4 << 8 | (255 - 2 * x - 2 * y); }

// The largest difference in any channel. The colour of a pixel that is clear in both does not count.
inline int Distance(const Words& one, const Words& other) {
  if (one.size() != other.size()) return INT32_MAX;
  int most = 0;
  for (size_t i = 0; i < one.size(); ++i) {
    const CPixel a = PixelOf(one[i]);
    const CPixel b = PixelOf(other[i]);
    if (a.alpha == 0 && b.alpha == 0) continue;
    most = std::max({most, std::abs(a.blue - b.blue), std::abs(a.green - b.green), std::abs(a.red - b.red),
                     std::abs(a.alpha - b.alpha)});
  }
  return most;
}

inline std::string Shell(const std::string& command) {
  const CHostResult result = RunOnHost(command);
  EXPECT_EQ(result.status, 0) << command << '\n' << result.output;
  return result.output;
}

// Raw pixels, four bytes each.
inline Words WordsOfFile(const std::string& path) {
  const Bytes bytes = BytesOfFile(path);
  Words words(bytes.size() / 4);
  std::copy(bytes.begin(), bytes.end(), reinterpret_cast<uint8_t*>(words.data()));
  return words;
}

// What ImageMagick sees in a file, after applying `options`.
inline Words ReadByImageMagick(const std::string& path, const std::string& options = "") {
  Shell("convert -regard-warnings " + HostPath(path) + " " + options +
        " -colorspace sRGB -alpha set -depth 8 bgra:" + HostPath(path + ".bgra"));
  return WordsOfFile(path + ".bgra");
}

// What the djpeg tool decodes. It tells of warnings by its status, which the pipe leaves out.
inline Words ReadByDjpeg(const std::string& path) {
  Shell("djpeg -pnm " + HostPath(path) +
        " | convert ppm:- -alpha set -depth 8 bgra:" + HostPath(path + ".bgra"));
  return WordsOfFile(path + ".bgra");
}
