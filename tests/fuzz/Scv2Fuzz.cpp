#include <cstdlib>

#include "scv2/SCV2Decoder.h"
#include "tests/fuzz/Scv2FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CByteReader in({data, size});
  CSCV2Decoder decoder;
  CQxImage image;
  while (in.Remaining() > 0) {
    if (!decoder.Decode(ReadFrame(in), image)) continue;

    const size_t blocks = (image.Width() / SCV2_BLOCK_SIZE) * (image.Height() / SCV2_BLOCK_SIZE);
    if (decoder.GetBlockMap().size() != blocks) std::abort();
    // Every pixel that the decoder writes is opaque, and the sanitizer fills new memory with another byte.
    const std::span pixels = image.Pixels();
    if (!std::all_of(pixels.begin(), pixels.end(), [](CPixel pixel) { return pixel.alpha == 255; }))
      std::abort();
  }
  return 0;
}
