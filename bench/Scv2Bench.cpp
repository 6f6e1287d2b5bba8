// scv2_bench WIDTH HEIGHT MODE QUALITY CLIP FRAMES DECODED
//
// Encodes the raw top-down BGRA frames of CLIP as the capture does, but without a row mask, and decodes them
// again. FRAMES gets each coded frame behind its 32-bit length, DECODED the decoded BGRA frames.

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "base/ByteWriter.h"
#include "base/File.h"
#include "scv2/SCV2Decoder.h"
#include "scv2/SCV2Encoder.h"

namespace {

constexpr int KEY_FRAME_INTERVAL = 25;

int Fail(const char* reason) {
  std::fprintf(stderr, "scv2_bench: %s\n", reason);
  return EXIT_FAILURE;
}

std::span<uint8_t> BytesOf(CQxImage& image) {
  return {reinterpret_cast<uint8_t*>(image.Row(0)), image.GetAreaByteSize()};
}

// Runs `work` and adds its duration to `milliseconds`.
bool Timed(double& milliseconds, auto work) {
  const auto start = std::chrono::steady_clock::now();
  const bool ok = work();
  milliseconds += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  return ok;
}

bool WriteWithLength(CFile& file, ByteSpan frame) {
  Bytes length;
  CByteWriter(length).U32(static_cast<uint32_t>(frame.size()));
  return file.Write(length) && file.Write(frame);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 8) return Fail("usage: scv2_bench WIDTH HEIGHT MODE QUALITY CLIP FRAMES DECODED");
  const uint32_t width = std::atoi(argv[1]), height = std::atoi(argv[2]);
  CSCV2Params params{.colorMode = std::atoi(argv[3]), .quality = std::atoi(argv[4])};
  CQxImage source, decoded;
  if (!IsCodableSize(width, height) || source.Create(width, height) != 0) return Fail("unusable size");
  CFile clipFile(argv[5], "rb"), framesFile(argv[6], "wb"), decodedFile(argv[7], "wb");
  if (!clipFile.IsOpen() || !framesFile.IsOpen() || !decodedFile.IsOpen()) return Fail("cannot open a file");

  CSCV2Encoder encoder(ESCV2Effort::FAST);
  CSCV2Decoder decoder;
  encoder.BuildColorTable();
  Bytes frame;
  double encodeMs = 0, decodeMs = 0, bytes = 0;
  int count = 0;
  for (; clipFile.Read(BytesOf(source)); ++count) {
    params.keyFrame = count % KEY_FRAME_INTERVAL == 0;
    encoder.SetParams(params);
    if (!Timed(encodeMs, [&] { return encoder.Encode(source, frame); })) return Fail("cannot encode");
    if (!Timed(decodeMs, [&] { return decoder.Decode(frame, decoded); })) return Fail("cannot decode");
    if (!WriteWithLength(framesFile, frame) || !decodedFile.Write(BytesOf(decoded)))
      return Fail("cannot write");
    bytes += static_cast<double>(frame.size());
  }
  if (!framesFile.Close() || !decodedFile.Close()) return Fail("cannot write");
  if (count == 0) return Fail("the clip holds no whole frame");
  std::printf("encode_ms=%.3f decode_ms=%.3f bytes=%.0f\n", encodeMs / count, decodeMs / count,
              bytes / count);
  return EXIT_SUCCESS;
}
