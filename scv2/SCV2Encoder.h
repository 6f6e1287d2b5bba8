#pragma once

#include "base/Bytes.h"
#include "scv2/SCV2Params.h"

class CQxImage;

// Turns a sequence of images into SCV2 frames. For one thread at a time.
class CSCV2Encoder {
 public:
  // FAST is for capture, SMALL for export.
  explicit CSCV2Encoder(ESCV2Effort effort = ESCV2Effort::FAST);

  void SetParams(const CSCV2Params& params);

  // One byte for each row of blocks: 0 promises that the row has not changed since the previous image, so a
  // delta frame need not look at it. The bytes stay the caller's and must outlive their use by Encode.
  void SetRowMask(ByteSpan mask);

  // Forgets cache and palette. Whether the next frame is a key frame is still up to the parameters.
  void Reset();

  // Takes the one-off work out of the first Encode.
  void BuildColorTable();

  // Replaces the contents of `frame`. Fails for a size or mode that the format cannot hold and for lack of
  // memory; the sequence then simply goes on without this image. MONO and half size paint into `image`.
  bool Encode(CQxImage& image, Bytes& frame);
};
