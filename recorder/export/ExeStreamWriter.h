#pragma once

#include <functional>
#include <optional>

#include "base/ReplacingFile.h"
#include "imaging/QxImage.h"
#include "recorder/export/ActiveObjects.h"
#include "recorder/export/ExeOptions.h"
#include "recorder/export/Export.h"
#include "scv2/SCV2Decoder.h"
#include "scv2/SCV2Encoder.h"

// The GSM 6.10 blocks that a packet of the movie's sound completes. Nothing when it cannot be converted.
using SoundEncoder = std::function<std::optional<Bytes>(ByteSpan packet)>;

// The quality of photo blocks: `atLowRate` for a recording of up to 8000 bytes a second, `atHighRate` from
// 32000 on, and a straight line between them.
int QualityForDataRate(int atLowRate, int atHighRate, uint64_t recordedBytes, uint32_t duration);

// Writes the record stream of one self-playing executable. For each entry of the movie that is: a zoom record
// when the zoom changes; when objects come or go, a fade-area record (if any of them fades) and the picture
// composed anew; then the entry's own record, a frame with its objects painted in and coded again.
class CExeStreamWriter {
 public:
  CExeStreamWriter(CReplacingFile& out, const CExportSource& source, const CExeOptions& options,
                   SoundEncoder encodeSound);

  // Once only. False as soon as anything cannot be read, decoded, converted or written.
  bool WriteExeStream(const ExportProgress& progress);

 private:
  void SetEncoderPreset();
  bool SkipsUnchanged() const;
  void SetKeyFrame(bool isKeyFrame);
  CStreamHeader Header() const;
  bool WriteZoomChange(uint32_t time);
  bool WriteObjectChanges(size_t index, uint32_t time);
  bool DecodeDroppedFrames(size_t index, uint32_t time);
  bool WriteEntry(size_t index, uint32_t time);
  bool DecodeFrame(size_t index);
  void NoteChangedBlocks(ByteSpan blockMap);
  bool WriteSound(size_t index);
  CQxImage* ComposeObjects();
  bool EncodeFrame(uint32_t time);

  CReplacingFile& m_out;
  const CExportSource m_source;
  const CExeOptions m_options;
  const SoundEncoder m_encodeSound;

  CActiveObjects m_objects;
  CRect m_zoomArea;
  uint32_t m_previousTime = 0;

  CSCV2Decoder m_decoder;
  size_t m_decodedEnd = 0;  // The frames before this entry have been through the decoder.
  CSCV2Encoder m_encoder{ESCV2Effort::SMALL};
  CSCV2Params m_params;
  CQxImage m_decoded;
  CQxImage m_composed;
  Bytes m_encoded;
  uint32_t m_encodedCount = 0;

  // Most of a screen stays as it was, and neither the decoder nor the encoder need look at it again, while
  // nothing but the decoder changes the decoded picture. A block of it that may have changed since the last
  // frame was encoded has a 1 here, one that has not a 0.
  Bytes m_changedBlocks;
  bool m_encodedComposed = false;  // Whether objects were painted into the last frame encoded.
};
