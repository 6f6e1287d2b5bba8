/*
 * Recodes the movie into a header record and the stream of records after it. WriteExeStream walks
 * the entries once, and for each handles a zoom change, then object changes, then the entry
 * itself. Frames go from DecodeFrame into m_decoded, through ComposeObjects, which paints objects
 * into a copy, to EncodeFrame. m_changedBlocks links the two ends: decoding sets its marks, and
 * encoding uses and clears them. m_decodedEnd keeps a frame that was decoded ahead from being
 * decoded again.
 */
#include "recorder/export/ExeStreamWriter.h"

#include <algorithm>

#include "recorder/movie/Composition.h"
#include "recorder/movie/QovPlayer.h"

namespace {

constexpr uint32_t KEY_FRAME_INTERVAL = 100;
constexpr int PROGRESS_START = 5;
constexpr int PROGRESS_SPAN = 90;

struct CPreset {
  int colorMode;
  int qualityAtLowRate;
  int qualityAtHighRate;
};

constexpr CPreset PresetOf(ExportQuality quality) {
  switch (quality) {
    case QUALITY_BEST:
      return {SCV2_MODE_RGB565, 80, 50};
    case QUALITY_NORMAL:
      return {SCV2_MODE_CODE12, 35, 15};
    case QUALITY_BASIC:
      return {SCV2_MODE_PAL256, 35, 15};
    case QUALITY_GRAYSCALE:
      return {SCV2_MODE_GRAY, 40, 15};
    default:
      return {SCV2_MODE_RGB565, 35, 15};
  }
}

uint8_t AudioCode(const CProjectState& project) {
  if (!project.includeAudio) return AUDIO_CODE_NONE;
  // Any rate other than 11025 gets the code for 8000.
  return project.sound.sampleRate == SAMPLE_RATE_11025 ? AUDIO_CODE_GSM_11025 : AUDIO_CODE_GSM_8000;
}

}  // namespace

int QualityForDataRate(int atLowRate, int atHighRate, uint64_t recordedBytes, uint32_t duration) {
  constexpr double LOW_RATE = 8000;
  constexpr double HIGH_RATE = 32000;
  // Without a duration there is no rate, and the division below would be by zero.
  if (duration == 0) return atLowRate;
  const double rate = std::clamp(static_cast<double>(recordedBytes) * 100 / duration, LOW_RATE, HIGH_RATE);
  // With 80 and 50, 200000 bytes in 1000 centiseconds are 20000 a second, halfway, and give 30 *
  // 12000 / 24000 + 50 = 65.
  return static_cast<int>((atLowRate - atHighRate) * (HIGH_RATE - rate) / (HIGH_RATE - LOW_RATE) +
                          atHighRate);
}

CExeStreamWriter::CExeStreamWriter(CReplacingFile& out, const CExportSource& source,
                                   const CExeOptions& options, SoundEncoder encodeSound)
    : m_out(out),
      m_source(source),
      m_options(options),
      m_encodeSound(std::move(encodeSound)),
      m_objects(source.project) {}

bool CExeStreamWriter::WriteExeStream(const ExportProgress& progress) {
  // The preset goes first, because SkipsUnchanged looks at the encoder parameters that it fills
  // in.
  SetEncoderPreset();
  m_decoder.SetImageIsLeftAlone(SkipsUnchanged());
  if (!m_out.Write(MakeHeaderRecord(Header()))) return false;
  progress(PROGRESS_START);

  const auto& entries = m_source.movie.Entries();
  for (size_t i = 0; i < entries.size(); ++i) {
    // Stamps can be slightly out of order. Going back with them would make an object come, go and come again.
    const uint32_t time = std::max(entries[i].Time(), m_previousTime);
    // The order counts: the entry's own frame is painted with the objects that WriteObjectChanges
    // has just collected.
    if (!WriteZoomChange(time) || !WriteObjectChanges(i, time) || !WriteEntry(i, time)) return false;
    m_previousTime = time;
    progress(PROGRESS_START + static_cast<int>(uint64_t{PROGRESS_SPAN} * i / entries.size()));
  }
  return true;
}

void CExeStreamWriter::SetEncoderPreset() {
  const CPreset preset = PresetOf(m_options.quality);
  m_params.colorMode = m_options.colorMode.value_or(preset.colorMode);
  m_params.quality = QualityForDataRate(preset.qualityAtLowRate, preset.qualityAtHighRate,
                                        m_options.recordedBytes, m_source.movie.GetDuration());
  // This hands m_params to the encoder, so the colour mode and quality must be set by now.
  SetKeyFrame(true);
}

// The objects are painted into a copy, so only the encoder could change the decoded picture.
bool CExeStreamWriter::SkipsUnchanged() const {
  return m_options.skipsUnchanged && !CSCV2Encoder::MayPaintIntoImage(m_params);
}

void CExeStreamWriter::SetKeyFrame(bool isKeyFrame) {
  if (isKeyFrame) m_encoder.Reset();
  m_params.keyFrame = isKeyFrame;
  m_encoder.SetParams(m_params);
}

CStreamHeader CExeStreamWriter::Header() const {
  return {.title = m_options.title,
          .description = m_options.description,
          .maximized = m_options.maximizedPlayer,
          .audioCode = AudioCode(m_source.project),
          .width = static_cast<uint32_t>(m_source.project.captureRect.Width()),
          .height = static_cast<uint32_t>(m_source.project.captureRect.Height())};
}

bool CExeStreamWriter::WriteZoomChange(uint32_t time) {
  const CZoomRecord zoom = m_objects.GetZoomAt(time);
  // Compared with the last area written, so a run of entries under one zoom gets one record.
  if (zoom.area == m_zoomArea) return true;
  m_zoomArea = zoom.area;
  return m_out.Write(MakeZoomRecord(time, zoom));
}

bool CExeStreamWriter::WriteObjectChanges(size_t index, uint32_t time) {
  // CollectActiveObjects stands first so that it runs for every entry, even before there is a
  // picture to paint on.
  if (m_objects.CollectActiveObjects(m_previousTime, time) == 0 || !m_decoded.HasPixels()) return true;
  // The fade area goes out before the composed frame that it belongs to, stamped one centisecond
  // earlier.
  if (m_objects.FirstFadingObject() && !m_out.Write(MakeFadeAreaRecord(time - 1, m_objects.FadeArea())))
    return false;
  return DecodeDroppedFrames(index, time) && EncodeFrame(time);
}

// A cut leaves the picture of its end as dropped frames at its start. A mosaic that ends with the cut must be
// lifted from that picture, not from the one it was hiding.
bool CExeStreamWriter::DecodeDroppedFrames(size_t index, uint32_t time) {
  const EntryList& entries = m_source.movie.Entries();
  for (; index < entries.size() && entries[index].Time() <= time; ++index) {
    if (!entries[index].IsFrame()) continue;
    // The search passes over sound and cursor entries and stops at the first frame that is not
    // dropped, which WriteEntry decodes in its turn.
    if (entries[index].state != ENTRY_DROPPED) break;
    if (!DecodeFrame(index)) return false;
  }
  return true;
}

bool CExeStreamWriter::WriteEntry(size_t index, uint32_t time) {
  const CRecordEntry& entry = m_source.movie.Entries()[index];
  if (entry.state == ENTRY_REMOVED) return true;
  // Empty, cursor and sound records keep the entry's own stamp; frames get `time`, which does not
  // go back.
  switch (entry.Kind()) {
    case RECORD_EMPTY:
      return m_out.Write(MakeRecord(RECORD_EMPTY, entry.Time()));
    case RECORD_CURSOR:
      return m_out.Write(MakeCursorRecord(entry.Time(), entry.inlineData));
    case RECORD_AUDIO:
      return WriteSound(index);
    case RECORD_KEY_FRAME:
    case RECORD_DELTA_FRAME:
      // A dropped frame is not written but still decoded, as later delta frames build on its
      // picture.
      return DecodeFrame(index) && (entry.state == ENTRY_DROPPED || EncodeFrame(time));
    default:
      return true;
  }
}

bool CExeStreamWriter::DecodeFrame(size_t index) {
  // WriteEntry comes here again for frames that DecodeDroppedFrames has taken. Decoding a delta
  // frame twice would apply its changes to the wrong picture.
  if (index < m_decodedEnd) return true;
  m_decodedEnd = index + 1;
  const std::optional<Bytes> frame = m_source.Payload(index);
  if (!frame) return false;
  if (!m_decoder.Decode(*frame, m_decoded)) {
    m_source.MarkDamaged();
    return false;
  }
  NoteChangedBlocks(m_decoder.GetBlockMap());
  return true;
}

// Also the frames that are dropped between two encoded ones count.
void CExeStreamWriter::NoteChangedBlocks(ByteSpan blockMap) {
  if (blockMap.size() != m_changedBlocks.size()) {
    // With the first map, or one of another size, there are no marks to add to, so all blocks
    // count as changed.
    m_changedBlocks.assign(blockMap.size(), 1);
    return;
  }
  for (size_t block = 0; block < blockMap.size(); ++block)
    m_changedBlocks[block] |= blockMap[block] != BLOCK_UNCHANGED;
}

bool CExeStreamWriter::WriteSound(size_t index) {
  if (!m_source.project.includeAudio) return true;
  const std::optional<Bytes> packet = m_source.Payload(index);
  const std::optional<Bytes> blocks = packet ? m_encodeSound(*packet) : std::nullopt;
  if (!blocks) return false;
  // A packet may complete no block, which is no failure and leaves no record.
  return blocks->empty() ||
         m_out.Write(MakeRecord(RECORD_AUDIO, m_source.movie.Entries()[index].Time(), *blocks));
}

// Most frames have no object on them, and are coded from where they were decoded. Null for lack of memory.
CQxImage* CExeStreamWriter::ComposeObjects() {
  const std::vector<const CExObject*> shown = m_objects.Shown();
  if (shown.empty()) return &m_decoded;
  // The next delta frame is decoded on top of m_decoded, so objects must stay out of it.
  if (!m_composed.DuplicateFrom(&m_decoded)) return nullptr;
  PaintObjects(m_composed, shown);
  return &m_composed;
}

bool CExeStreamWriter::EncodeFrame(uint32_t time) {
  CQxImage* picture = ComposeObjects();
  if (!picture) return false;
  // Objects may have come, gone or changed anywhere, which only the encoder's own look finds out.
  const bool isComposed = picture != &m_decoded;
  // The first frame after the objects have gone needs this too: the encoder last saw a picture
  // with them painted in.
  if (isComposed || m_encodedComposed) std::fill(m_changedBlocks.begin(), m_changedBlocks.end(), 1);
  m_encoder.SetBlockMask(SkipsUnchanged() ? ByteSpan(m_changedBlocks) : ByteSpan());
  const bool isEncoded = m_encoder.Encode(*picture, m_encoded);
  std::fill(m_changedBlocks.begin(), m_changedBlocks.end(), 0);
  m_encodedComposed = isComposed;
  if (!isEncoded) return false;
  // Taken before SetKeyFrame, which sets the flag for the next frame: after frame 100 the
  // remainder is 0, and frame 101 becomes a key frame.
  const RecordKind kind = m_params.keyFrame ? RECORD_KEY_FRAME : RECORD_DELTA_FRAME;
  SetKeyFrame(++m_encodedCount % KEY_FRAME_INTERVAL == 0);
  return m_out.Write(MakeRecord(kind, time, m_encoded));
}
