// Writes a small self-playing file with every kind of record into the folder that is named.

#include "base/ReplacingFile.h"
#include "imaging/QxImage.h"
#include "recorder/capture/RecordStream.h"
#include "scv2/SCV2Encoder.h"

// Expects the output folder as its first argument, and encodes a single opaque picture of one
// color.
int main(int, char** argv) {
  CQxImage image;
  image.Create(32, 32);
  std::fill(image.Pixels().begin(), image.Pixels().end(), CPixel(10, 20, 30, 255));
  Bytes frame;
  CSCV2Encoder(ESCV2Effort::FAST).Encode(image, frame);

  CReplacingFile out(std::string(argv[1]) + "/movie");
  // The records follow the header in order of time: 0, 4, 5, 10, 19, 20. The delta record reuses
  // the key frame's bytes, so one encoding serves both.
  for (const Bytes& piece :
       {MakeHeaderRecord({.audioCode = AUDIO_CODE_GSM_8000, .width = 30, .height = 20}),
        MakeRecord(RECORD_KEY_FRAME, 0, frame), MakeRecord(RECORD_AUDIO, 4, Bytes(65)),
        MakeCursorRecord(5, 0x50031), MakeZoomRecord(10, {true, {4, 4, 20, 12}}),
        MakeFadeAreaRecord(19, {2, 2, 9, 9}), MakeRecord(RECORD_DELTA_FRAME, 20, frame), Bytes(4)}) {
    out.Write(piece);
  }
  return out.Commit() ? 0 : 1;
}
