#pragma once

#include <memory>
#include <optional>

#include "base/Bytes.h"
#include "imaging/QxImage.h"
#include "scv2/SCV2Params.h"

class CColorCodeTable;
class CFrameEncoder;

// Turns a sequence of images into SCV2 frames. For one thread at a time.
class CSCV2Encoder {
 public:
  // FAST is for capture, SMALL for export.
  explicit CSCV2Encoder(ESCV2Effort effort = ESCV2Effort::FAST);
  ~CSCV2Encoder();

  void SetParams(const CSCV2Params& params) { m_params = params; }

  // One byte for each row of blocks: 0 promises that the row has not changed since the previous image, so a
  // delta frame need not look at it. The bytes stay the caller's and must outlive their use by Encode.
  void SetRowMask(ByteSpan mask) { m_rowMask = mask; }
  // The same for each block, in rows from the top: 0 promises that the block's pixels are those it had in
  // the image given before, as it was given. The frame is the same as without the promise, only sooner. A
  // mask of another length than the image has blocks counts for nothing.
  void SetBlockMask(ByteSpan mask) { m_blockMask = mask; }

  // Forgets cache and palette. Whether the next frame is a key frame is still up to the parameters.
  void Reset();

  // Takes the one-off work out of the first Encode.
  void BuildColorTable();

  // Replaces the contents of `frame`. MONO and half size paint into `image`. Fails for a size or mode that
  // the format cannot hold and for lack of memory; the sequence then simply goes on without this image.
  // Where a decoder could not follow a delta frame (after a failure or a change of size), the frame is a key
  // frame whatever the parameters say.
  bool Encode(CQxImage& image, Bytes& frame);
  // Whether Encode with these parameters may paint into its image.
  static bool MayPaintIntoImage(const CSCV2Params& params) {
    return params.colorMode == SCV2_MODE_MONO || params.halfSize;
  }

 private:
  bool EncodeHalfSize(CQxImage& image, CSCV2Params params, Bytes& frame);

  CSCV2Params m_params;
  ByteSpan m_rowMask;
  ByteSpan m_blockMask;
  const std::unique_ptr<CColorCodeTable> m_table;
  const std::unique_ptr<CFrameEncoder> m_fullSize;
  const std::unique_ptr<CFrameEncoder> m_halfSize;
  CQxImage m_halfImage;

  // What a delta frame takes for granted.
  struct CSequence {
    int width = 0;
    int height = 0;
    bool halfSize = false;

    bool operator==(const CSequence&) const = default;
  };
  std::optional<CSequence> m_sequence;  // Nothing before the first frame; no size after a failure.
};
