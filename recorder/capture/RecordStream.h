#pragma once

// The record stream: the container of a recording. The same bytes are the working file, the stream section
// of a project and the payload of a self-playing executable.
//
// It is a flat run of records with no index, checksum or trailer. Numbers are little-endian, without gaps.
//
//   u8   'S'
//   u32  word: bits 0-5 inline length L, bits 6-8 kind, bits 9-31 time in centiseconds (pauses left out)
//   u32  payload length, present only when L is 0
//   ...  the payload
//
//   kind            L   payload
//   0 empty         0   none: a time mark
//   1 key frame     0   an SCV2 frame that stands alone, its size rounded up to multiples of 16
//   2 delta frame   0   an SCV2 frame coded against the one before
//   3 audio         0   one buffer of sound, stamped at its end
//   4 cursor        4   u32: bit 0 set, 1 left button, 2 right button, 4-15 x, 16-27 y, 28 Shift, 29 Control
//   5 header        0   char[32] title, char[200] description, u32 maximized, u32 0, u8 audio code,
//                       u32 0, u32 0, u32 width, u32 height
//   6 zoom         17   u8 smooth, then i32 left, top, right, bottom; all zero for no zoom
//   7 fade area    16   i32 left, top, right, bottom of what fades at the frame that follows
//
// The header record comes first, at time 0. Records of different producers may be out of time order by a few
// centiseconds; readers keep the order of the file. A stream ends before the first record that has another
// tag or is cut short.

#include <cstdint>
#include <optional>
#include <string>

#include "base/ByteReader.h"
#include "base/Bytes.h"
#include "base/File.h"
#include "base/Geometry.h"

enum RecordKind : uint8_t {
  RECORD_EMPTY,
  RECORD_KEY_FRAME,
  RECORD_DELTA_FRAME,
  RECORD_AUDIO,
  RECORD_CURSOR,
  RECORD_HEADER,
  RECORD_ZOOM,
  RECORD_FADE_AREA,
};

constexpr uint8_t RECORD_TAG = 'S';
constexpr uint32_t MAX_RECORD_TIME = 0x7FFFFF;  // Later times wrap.

// The head of a record.
struct CStreamRecordHeader {
  static constexpr uint32_t INLINE_LENGTH_MASK = 0x3F;
  static constexpr uint32_t KIND_MASK = 7;
  static constexpr int KIND_SHIFT = 6;
  static constexpr int TIME_SHIFT = 9;
  static constexpr uint32_t SHORT_SIZE = 5;
  static constexpr uint32_t LONG_SIZE = 9;

  // In the form that writers use for the kind.
  static constexpr CStreamRecordHeader For(RecordKind kind, uint32_t time, uint32_t length) {
    const bool isInline = kind == RECORD_CURSOR || kind == RECORD_ZOOM || kind == RECORD_FADE_AREA;
    const uint32_t inlineLength = isInline && length <= INLINE_LENGTH_MASK ? length : 0;
    return {time << TIME_SHIFT | uint32_t{kind} << KIND_SHIFT | inlineLength, length};
  }

  constexpr RecordKind Kind() const { return static_cast<RecordKind>(word >> KIND_SHIFT & KIND_MASK); }
  constexpr bool IsFrame() const { return Kind() == RECORD_KEY_FRAME || Kind() == RECORD_DELTA_FRAME; }
  constexpr uint32_t Time() const { return word >> TIME_SHIFT; }
  constexpr void SetTime(uint32_t time) { word = time << TIME_SHIFT | (word & ((1u << TIME_SHIFT) - 1)); }
  constexpr uint32_t InlineLength() const { return word & INLINE_LENGTH_MASK; }
  // The bytes before the payload.
  constexpr uint32_t HeadSize() const { return InlineLength() != 0 ? SHORT_SIZE : LONG_SIZE; }

  uint32_t word = 0;
  uint32_t length = 0;  // Of the payload, in either form.
};

// The payload of a cursor record. The position is relative to the capture rectangle and kept modulo 4096.
struct CCursorState {
  static CCursorState FromWord(uint32_t word);
  uint32_t Word() const;
  bool operator==(const CCursorState&) const = default;

  CPoint position;
  bool left = false;
  bool right = false;
  bool shift = false;
  bool control = false;
};

// The audio code of an executable's header. The working stream always says none: its format is the project's.
constexpr uint8_t AUDIO_CODE_NONE = 0;
constexpr uint8_t AUDIO_CODE_GSM_8000 = 8;
constexpr uint8_t AUDIO_CODE_GSM_11025 = 11;

// The payload of a header record. Frames are cropped to its width and height.
struct CStreamHeader {
  static constexpr size_t SIZE = 257;
  static constexpr size_t TITLE_SIZE = 32;  // Both with their terminator.
  static constexpr size_t DESCRIPTION_SIZE = 200;

  std::string title{};
  std::string description{};
  bool maximized = false;
  uint8_t audioCode = AUDIO_CODE_NONE;
  uint32_t width = 0;
  uint32_t height = 0;
};

// Whether the recorder could have made a capture rectangle of that size. Without a size of its own, a movie
// can be neither shown nor saved.
constexpr bool IsCaptureSize(int64_t width, int64_t height) {
  return width > 0 && height > 0 && width <= INT32_MAX && height <= INT32_MAX;
}

struct CZoomRecord {
  bool smooth = false;
  CRect area;
};

// Writing: each gives the bytes of one whole record.

Bytes MakeRecord(RecordKind kind, uint32_t time, ByteSpan payload = {});
Bytes MakeHeaderRecord(const CStreamHeader& header);
Bytes MakeCursorRecord(uint32_t time, uint32_t cursorWord);
Bytes MakeZoomRecord(uint32_t time, const CZoomRecord& zoom);
Bytes MakeFadeAreaRecord(uint32_t time, const CRect& area);

// Reading: each gives nothing when the bytes are too few, and ignores any beyond what it needs.

std::optional<CStreamRecordHeader> ReadRecordHeader(CByteReader& in);  // Also nothing for a wrong tag.
std::optional<CStreamHeader> ReadStreamHeader(ByteSpan payload);
std::optional<uint32_t> ReadCursorWord(ByteSpan payload);
std::optional<CZoomRecord> ReadZoom(ByteSpan payload);
std::optional<CRect> ReadFadeArea(ByteSpan payload);

// What a stream holds, as far as its records are whole.
struct CStreamSummary {
  CStreamHeader header;  // Of the header record, if the stream starts with one.
  int frames = 0;
  bool hasKeyFrame = false;
  bool hasSound = false;
  uint32_t duration = 0;  // Centiseconds: the latest time of any record.
};
CStreamSummary SummariseStream(CFile& file);

// A whole record that was found in a file.
struct CStreamRecord : CStreamRecordHeader {
  uint64_t offset = 0;  // Of the payload, from the start of the file.
};

// Walks the stream that lies in the bytes [begin, end) of a file, and never looks outside them. The file must
// outlive the reader; it may be used for other things between calls.
class CRecordReader {
 public:
  explicit CRecordReader(CFile& file, uint64_t begin = 0, uint64_t end = UINT64_MAX);

  // Nothing at the end of the stream. The payload is not read, but it is known to be there in full.
  std::optional<CStreamRecord> Next();

  // The payload of any record of this stream; nothing when it is out of bounds, unreadable or too large for
  // the memory.
  std::optional<Bytes> Payload(uint64_t offset, uint32_t length);
  std::optional<Bytes> Payload(const CStreamRecord& record) { return Payload(record.offset, record.length); }

  // Where in the file the next record starts, and where the stream's bytes end.
  uint64_t Position() const { return m_position; }
  uint64_t End() const { return m_end; }

 private:
  bool Holds(uint64_t offset, uint64_t length) const;

  CFile& m_file;
  const uint64_t m_end;
  const uint64_t m_begin;
  uint64_t m_position;
};
