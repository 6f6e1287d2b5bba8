#pragma once

#include "base/Bytes.h"
#include "scv2/FrameFormat.h"

class CQxImage;

// Turns SCV2 frames, in order from a key frame on, back into images. For one thread at a time.
class CSCV2Decoder {
 public:
  // Creates `image` at the frame's size and draws the frame into it. Any bytes are safe to pass: a damaged
  // frame is refused, and may leave the image partly drawn.
  bool Decode(ByteSpan frame, CQxImage& image);

  // A copy of the last decoded frame's block types, in rows from the top.
  Bytes GetBlockMap() const;
};
