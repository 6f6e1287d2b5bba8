#include "recorder/capture/RecordStream.h"

#include <algorithm>
#include <array>
#include <exception>

#include "base/ByteWriter.h"

namespace {

constexpr uint32_t CURSOR_MARK = 1u << 0;
constexpr uint32_t CURSOR_LEFT = 1u << 1;
constexpr uint32_t CURSOR_RIGHT = 1u << 2;
constexpr uint32_t CURSOR_SHIFT = 1u << 28;
constexpr uint32_t CURSOR_CONTROL = 1u << 29;
constexpr uint32_t CURSOR_COORDINATE_MASK = 0xFFF;
constexpr int CURSOR_X_BIT = 4;
constexpr int CURSOR_Y_BIT = 16;

constexpr size_t RESERVED_BEFORE_AUDIO_CODE = 4;
constexpr size_t RESERVED_AFTER_AUDIO_CODE = 8;

template <typename WritePayload>
Bytes MakeRecordWith(RecordKind kind, uint32_t time, WritePayload writePayload) {
  Bytes payload;
  writePayload(CByteWriter(payload));
  return MakeRecord(kind, time, payload);
}

template <typename T>
std::optional<T> IfOk(const CByteReader& in, const T& value) {
  return in.Ok() ? std::optional(value) : std::nullopt;
}

}  // namespace

CCursorState CCursorState::FromWord(uint32_t word) {
  const auto coordinate = [word](int bit) {
    return static_cast<int32_t>(word >> bit & CURSOR_COORDINATE_MASK);
  };
  return {.position = {coordinate(CURSOR_X_BIT), coordinate(CURSOR_Y_BIT)},
          .left = (word & CURSOR_LEFT) != 0,
          .right = (word & CURSOR_RIGHT) != 0,
          .shift = (word & CURSOR_SHIFT) != 0,
          .control = (word & CURSOR_CONTROL) != 0};
}

uint32_t CCursorState::Word() const {
  return CURSOR_MARK | (left ? CURSOR_LEFT : 0) | (right ? CURSOR_RIGHT : 0) |
         (position.x & CURSOR_COORDINATE_MASK) << CURSOR_X_BIT |
         (position.y & CURSOR_COORDINATE_MASK) << CURSOR_Y_BIT | (shift ? CURSOR_SHIFT : 0) |
         (control ? CURSOR_CONTROL : 0);
}

Bytes MakeRecord(RecordKind kind, uint32_t time, ByteSpan payload) {
  const auto head = CStreamRecordHeader::For(kind, time, static_cast<uint32_t>(payload.size()));
  Bytes record;
  CByteWriter out(record);
  out.U8(RECORD_TAG);
  out.U32(head.word);
  if (head.InlineLength() == 0) out.U32(head.length);
  out.Put(payload);
  return record;
}

Bytes MakeHeaderRecord(const CStreamHeader& header) {
  return MakeRecordWith(RECORD_HEADER, 0, [&](CByteWriter out) {
    out.Text(header.title, CStreamHeader::TITLE_SIZE);
    out.Text(header.description, CStreamHeader::DESCRIPTION_SIZE);
    out.U32(header.maximized);
    out.Zeros(RESERVED_BEFORE_AUDIO_CODE);
    out.U8(header.audioCode);
    out.Zeros(RESERVED_AFTER_AUDIO_CODE);
    out.U32(header.width);
    out.U32(header.height);
  });
}

Bytes MakeCursorRecord(uint32_t time, uint32_t cursorWord) {
  return MakeRecordWith(RECORD_CURSOR, time, [&](CByteWriter out) { out.U32(cursorWord); });
}

Bytes MakeZoomRecord(uint32_t time, const CZoomRecord& zoom) {
  return MakeRecordWith(RECORD_ZOOM, time, [&](CByteWriter out) {
    out.U8(zoom.smooth);
    out.Rect(zoom.area);
  });
}

Bytes MakeFadeAreaRecord(uint32_t time, const CRect& area) {
  return MakeRecordWith(RECORD_FADE_AREA, time, [&](CByteWriter out) { out.Rect(area); });
}

std::optional<CStreamRecordHeader> ReadRecordHeader(CByteReader& in) {
  if (in.U8() != RECORD_TAG) return std::nullopt;
  CStreamRecordHeader head{.word = in.U32()};
  head.length = head.InlineLength() != 0 ? head.InlineLength() : in.U32();
  return IfOk(in, head);
}

std::optional<CStreamHeader> ReadStreamHeader(ByteSpan payload) {
  CByteReader in(payload);
  CStreamHeader header;
  header.title = in.Text(CStreamHeader::TITLE_SIZE);
  header.description = in.Text(CStreamHeader::DESCRIPTION_SIZE);
  header.maximized = in.U32() != 0;
  in.Skip(RESERVED_BEFORE_AUDIO_CODE);
  header.audioCode = in.U8();
  in.Skip(RESERVED_AFTER_AUDIO_CODE);
  header.width = in.U32();
  header.height = in.U32();
  return IfOk(in, header);
}

std::optional<uint32_t> ReadCursorWord(ByteSpan payload) {
  CByteReader in(payload);
  return IfOk(in, in.U32());
}

std::optional<CZoomRecord> ReadZoom(ByteSpan payload) {
  CByteReader in(payload);
  return IfOk(in, CZoomRecord{.smooth = in.U8() != 0, .area = in.Rect()});
}

std::optional<CRect> ReadFadeArea(ByteSpan payload) {
  CByteReader in(payload);
  return IfOk(in, in.Rect());
}

CRecordReader::CRecordReader(CFile& file, uint64_t begin, uint64_t end)
    : m_file(file), m_end(std::min(end, file.Size())), m_begin(std::min(begin, m_end)), m_position(m_begin) {}

std::optional<CStreamRecord> CRecordReader::Next() {
  std::array<uint8_t, CStreamRecordHeader::LONG_SIZE> buffer;
  const std::span<uint8_t> bytes(buffer.data(),
                                 static_cast<size_t>(std::min<uint64_t>(buffer.size(), m_end - m_position)));
  if (!m_file.Seek(m_position) || !m_file.Read(bytes)) return std::nullopt;

  CByteReader in(bytes);
  const auto head = ReadRecordHeader(in);
  if (!head) return std::nullopt;
  const CStreamRecord record{*head, m_position + head->HeadSize()};
  if (!Holds(record.offset, record.length)) return std::nullopt;
  m_position = record.offset + record.length;
  return record;
}

std::optional<Bytes> CRecordReader::Payload(uint64_t offset, uint32_t length) {
  if (!Holds(offset, length) || !m_file.Seek(offset)) return std::nullopt;
  try {
    if (Bytes payload(length); m_file.Read(payload)) return payload;
  } catch (const std::exception&) {  // More than this process can hold.
  }
  return std::nullopt;
}

bool CRecordReader::Holds(uint64_t offset, uint64_t length) const {
  return offset >= m_begin && offset <= m_end && length <= m_end - offset;
}

CStreamSummary SummariseStream(CFile& file) {
  CStreamSummary summary;
  CRecordReader reader(file);
  for (bool isFirst = true; const auto record = reader.Next(); isFirst = false) {
    if (const auto payload =
            isFirst && record->Kind() == RECORD_HEADER ? reader.Payload(*record) : std::nullopt)
      summary.header = ReadStreamHeader(*payload).value_or(CStreamHeader{});
    summary.frames += record->IsFrame() ? 1 : 0;
    summary.hasSound = summary.hasSound || record->Kind() == RECORD_AUDIO;
    summary.hasKeyFrame = summary.hasKeyFrame || record->Kind() == RECORD_KEY_FRAME;
    summary.duration = std::max(summary.duration, record->Time());
  }
  return summary;
}
