// scv2_seeds FOLDER: writes a short sequence in each colour mode and in both forms.

#include "base/File.h"
#include "base/Format.h"
#include "scv2/SCV2Encoder.h"
#include "tests/fuzz/Scv2FuzzInput.h"
#include "tests/scv2/Scene.h"

int main(int argc, char** argv) {
  constexpr int COLUMNS = 3, ROWS = 2, FRAMES = 4;
  if (argc != 2) return 1;
  CSCV2Encoder encoder;
  CQxImage image;
  for (int mode = SCV2_MODE_MONO; mode <= SCV2_MODE_RGB565; ++mode) {
    for (const auto write : {WriteStoredFrame, WriteOpenFrame}) {
      CScene scene(COLUMNS * ROWS, mode);
      Bytes seed, frame;
      CByteWriter out(seed);
      for (int count = 0; count < FRAMES; ++count, scene.Advance()) {
        PutTiles(image, COLUMNS, scene.Tiles());
        // Only the first of the four frames has to be a key frame. The encoder carries over from
        // the seed before, while a reader starts a new decoder on each seed, so without it the
        // first frame could build on pictures which that decoder never saw.
        encoder.SetParams({.colorMode = mode, .quality = 10, .keyFrame = count == 0});
        if (!encoder.Encode(image, frame)) return 1;
        write(out, frame);
      }
      CFile file(Format("%s/mode%d-%s", argv[1], mode, write == WriteOpenFrame ? "open" : "stored"), "wb");
      // A failed close counts as a failed write.
      if (!file.Write(seed) || !file.Close()) return 1;
    }
  }
}
