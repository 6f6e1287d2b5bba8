#pragma once

#include <memory>

#include "base/Bytes.h"
#include "imaging/QxImage.h"
#include "scv2/FrameFormat.h"

class CFrameReader;
class CBlockPainter;

// Turns SCV2 frames, in order from a key frame on, back into images. For one thread at a time.
class CSCV2Decoder {
 public:
  CSCV2Decoder();
  ~CSCV2Decoder();

  // Creates `image` at the frame's size and draws the frame into it. Pixels that the frame does not code
  // stay as they were, or are black in a new image. Any bytes are safe to pass: a frame that cannot be drawn
  // is refused and leaves the image alone, unless memory ran out half way.
  bool Decode(ByteSpan frame, CQxImage& image);

  // For a caller that draws a whole sequence into one image and changes none of its pixels between frames:
  // the blocks that a frame leaves as they were are then not drawn again, which is most of a screen. The
  // pictures are the same either way. Off at first.
  void SetImageIsLeftAlone(bool isLeftAlone) { m_imageIsLeftAlone = isLeftAlone; }

  // After a successful Decode: a copy of the frame's block types, in rows from the top.
  Bytes GetBlockMap() const;

 private:
  const std::unique_ptr<CFrameReader> m_reader;
  const std::unique_ptr<CBlockPainter> m_painter;
  bool m_imageIsLeftAlone = false;
  const CPixel* m_drawnImage = nullptr;  // Whose every block the cache holds as its newest entry.
};
