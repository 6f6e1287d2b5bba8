#include "recorder/edit/ProjectFile.h"

#include <new>

#include "base/ReplacingFile.h"
#include "recorder/capture/RecordStream.h"
#include "recorder/edit/ObjectStore.h"
#include "scv2/FrameFormat.h"

namespace {

constexpr uint8_t FORMAT_OLD_GSM_11025 = 1;
constexpr uint8_t FORMAT_GSM_8000 = 2;
constexpr uint8_t FORMAT_PCM = 3;
constexpr uint8_t FORMAT_GSM_11025 = 0x12;
constexpr uint8_t FORMAT_CODEC_MASK = 0x0F;
constexpr size_t HEAD_SIZE = 13;

uint8_t FormatByte(const CSoundFormat& sound) {
  if (!sound.gsm) return FORMAT_PCM;
  return sound.sampleRate == SAMPLE_RATE_11025 ? FORMAT_GSM_11025 : FORMAT_GSM_8000;
}

CSoundFormat SoundFormatOf(uint8_t format) {
  if ((format & FORMAT_CODEC_MASK) >= FORMAT_PCM) return {};
  const bool is11025 = format == FORMAT_OLD_GSM_11025 || format > FORMAT_CODEC_MASK;
  return {.gsm = true, .sampleRate = is11025 ? SAMPLE_RATE_11025 : SAMPLE_RATE_8000};
}

// Appends to the file whatever `write` produces.
void Emit(CReplacingFile& file, const auto& write) {
  Bytes bytes;
  CByteWriter out(bytes);
  write(out);
  file.Write(bytes);
}

void WriteRecordEntry(CByteWriter& out, const CRecordEntry& entry) {
  entry.WriteShortForm(out);
  out.U8(entry.thumbnail != nullptr);
  out.Put(entry.blockMap);
  if (entry.thumbnail) WriteStoredImage(out, *entry.thumbnail);
}

// Takes a file in pieces, none of which is allocated unless the file holds it. Fails for good, as
// CByteReader.
class CPieceReader {
 public:
  explicit CPieceReader(CFile& file) : m_file(file), m_remaining(file.Size()) {}

  bool Ok() const { return m_ok; }
  uint64_t Remaining() const { return m_remaining; }

  Bytes Take(uint64_t count) {
    Bytes piece(Claim(count, INT32_MAX) ? static_cast<size_t>(count) : 0);
    m_ok = m_ok && m_file.Read(piece);
    return piece;
  }
  void Skip(uint64_t count) { m_ok = Claim(count, INT32_MAX) && m_file.Seek(m_file.Position() + count); }
  uint32_t U32() { return CByteReader(Take(sizeof(uint32_t))).U32(); }

 private:
  bool Claim(uint64_t count, uint64_t limit) {
    m_ok = m_ok && count <= std::min(m_remaining, limit);
    if (m_ok) m_remaining -= count;
    return m_ok;
  }

  CFile& m_file;
  uint64_t m_remaining;
  bool m_ok = true;
};

bool ReadObjects(CPieceReader& in, CObjectFactory& factory) {
  for (uint32_t count = in.U32(); count > 0 && in.Ok(); --count) {
    const uint32_t size = in.U32();
    if (size == 0 || size > MAX_OBJECT_SIZE) return false;
    factory.CreateObjectFromBytes(in.Take(size));
  }
  return in.Ok();
}

// Null for lack of memory too, which is no reason to refuse a project.
SharedImage ReadThumbnail(CPieceReader& in) {
  Bytes stored = in.Take(STORED_IMAGE_HEAD_SIZE);
  CByteReader head(stored);
  const uint32_t width = head.U32();
  const uint32_t height = head.U32();
  CByteWriter(stored).Put(in.Take(StoredPixelBytes(width, height)));
  CByteReader whole(stored);
  return ReadStoredImage(whole);
}

// The thumbnail flag may be missing where the file ends, which leaves no room for anything after it.
bool ReadRecordEntry(CPieceReader& in, CRecordEntry& entry) {
  const bool hasFlag = in.Remaining() != CRecordEntry::SHORT_FORM_SIZE;
  const Bytes fixed = in.Take(CRecordEntry::SHORT_FORM_SIZE + (hasFlag ? 1 : 0));
  CByteReader fields(fixed);
  const uint32_t blockMapLength = entry.ReadShortForm(fields);
  const bool hasThumbnail = fields.U8() != 0;
  entry.blockMap = in.Take(blockMapLength);
  if (hasThumbnail) entry.thumbnail = ReadThumbnail(in);
  return in.Ok();
}

// A frame is coded at the capture rectangle's size, rounded up to whole blocks. Wide enough for any size
// that a file gives.
uint64_t FrameLength(int32_t length) {
  return (uint64_t(std::max(length, 0)) + SCV2_BLOCK_SIZE - 1) / SCV2_BLOCK_SIZE * SCV2_BLOCK_SIZE;
}

bool FitsIn(const CRecordEntry& entry, uint64_t room) {
  return entry.offset >= 0 && uint64_t(entry.offset) + entry.length <= room;
}

bool IsFrameOfSize(const CRecordEntry& frame, CFile& file, uint64_t streamStart, uint64_t width,
                   uint64_t height) {
  Bytes head(SCV2_HEADER_SIZE);
  if (frame.length < head.size() || !file.Seek(streamStart + uint64_t(frame.offset)) || !file.Read(head))
    return false;
  const auto header = CByteReader(head).Struct<CSCV2FrameHeader>();
  return header.width == width && header.height == height;
}

// Whether the movie has a frame, and every entry that may be read finds its bytes, now or after any edit, and
// every frame is of the movie's size. The stream lies at `streamStart` in `file`.
bool EntriesFit(const EntryList& entries, CFile& file, uint64_t streamStart, uint32_t streamLength,
                const CProjectState& project) {
  const uint64_t width = FrameLength(project.captureRect.Width());
  const uint64_t height = FrameLength(project.captureRect.Height());
  const uint64_t narrationLength = project.narration.size();
  bool hasFrame = false;
  for (const CRecordEntry& entry : entries) {
    if (entry.IsFrame()) {
      // Playback shows frames in any state, and a cut makes removed ones part of the movie again.
      if (entry.state == ENTRY_NARRATION || !FitsIn(entry, streamLength) ||
          !IsFrameOfSize(entry, file, streamStart, width, height))
        return false;
      hasFrame = true;
      continue;
    }
    // Taking a re-dub back gives all sound the state that its mark says, whatever it has now.
    if (entry.Kind() == RECORD_AUDIO && !FitsIn(entry, entry.narrationMark ? narrationLength : streamLength))
      return false;
    if (entry.state == ENTRY_REMOVED) continue;  // Removed sound is checked above, and nothing else is read.
    if (!FitsIn(entry, entry.state == ENTRY_NARRATION ? narrationLength : streamLength)) return false;
  }
  return hasFrame;
}

bool ReadEntries(CPieceReader& in, EntryList& entries) {
  for (uint32_t count = in.U32(); count > 0; --count) {
    if (!ReadRecordEntry(in, entries.emplace_back())) return false;
  }
  return in.Ok();
}

}  // namespace

bool WriteProject(const std::string& path, const CProjectState& project, const CQovPlayer& movie) try {
  CFile stream(movie.Path(), "rb");
  const uint64_t streamLength = stream.Size();
  if (movie.IsLoading() || !stream.IsOpen() || streamLength > INT32_MAX) return false;
  // A project with such an object could not be loaded again.
  const auto isTooLarge = [](const auto& object) { return object->GetSerializedSize() > MAX_OBJECT_SIZE; };
  if (std::any_of(project.objects.begin(), project.objects.end(), isTooLarge)) return false;

  CReplacingFile file(path);
  Emit(file, [&](CByteWriter& out) {
    out.U8(FormatByte(project.sound));
    out.U32(static_cast<uint32_t>(streamLength));
    out.I32(project.captureRect.Width());
    out.I32(project.captureRect.Height());
  });
  file.WriteFrom(stream, streamLength);
  Emit(file, [&](CByteWriter& out) {
    WriteObjects(out, project.objects);
    out.U32(static_cast<uint32_t>(movie.Entries().size()));
  });
  for (const CRecordEntry& entry : movie.Entries())
    Emit(file, [&](CByteWriter& out) { WriteRecordEntry(out, entry); });
  Emit(file, [&](CByteWriter& out) { out.U32(static_cast<uint32_t>(project.narration.size())); });
  return file.Write(project.narration) && file.Commit();
} catch (const std::bad_alloc&) {
  return false;
}

CProjectLoad ReadProject(const std::string& path, const std::string& workingPath, CProjectState& project,
                         CQovPlayer& movie) try {
  CFile file(path, "rb");
  if (!file.IsOpen()) return {PROJECT_CANNOT_OPEN};
  CPieceReader in(file);

  const Bytes headBytes = in.Take(HEAD_SIZE);
  CByteReader head(headBytes);
  CProjectState loaded;
  loaded.sound = SoundFormatOf(head.U8());
  const uint32_t streamLength = head.U32();
  loaded.captureRect = {0, 0, head.I32(), head.I32()};
  if (!IsCaptureSize(loaded.captureRect.Width(), loaded.captureRect.Height())) return {PROJECT_BAD_FORMAT};
  in.Skip(streamLength);

  CObjectFactory factory;
  EntryList entries;
  if (!ReadObjects(in, factory) || !ReadEntries(in, entries)) return {PROJECT_BAD_FORMAT};
  in.Skip(std::min<uint64_t>(in.Remaining(), sizeof(uint32_t)));
  loaded.narration = in.Take(in.Remaining());
  if (!in.Ok() || !EntriesFit(entries, file, HEAD_SIZE, streamLength, loaded)) return {PROJECT_BAD_FORMAT};
  loaded.objects = std::move(factory.objects);
  loaded.includeAudio = std::any_of(entries.begin(), entries.end(),
                                    [](const CRecordEntry& entry) { return entry.Kind() == RECORD_AUDIO; });

  CReplacingFile working(workingPath);
  if (!file.Seek(HEAD_SIZE) || !working.WriteFrom(file, streamLength)) return {PROJECT_NO_ROOM};
  const auto lock = movie.Lock();
  if (!working.Commit()) return {PROJECT_NO_ROOM};
  project = std::move(loaded);
  movie.SetFile(workingPath);
  movie.Install(std::move(entries), {.width = static_cast<uint32_t>(project.captureRect.Width()),
                                     .height = static_cast<uint32_t>(project.captureRect.Height())});
  return {PROJECT_LOADED, factory.refused, streamLength};
} catch (const std::bad_alloc&) {
  return {PROJECT_NO_MEMORY};
}
