// Parsing the working file into entries.

#include <algorithm>
#include <new>
#include <utility>

#include "imaging/ImageTransforms.h"
#include "recorder/movie/QovPlayer.h"

namespace {

SharedImage MakeThumbnail(const CQxImage& frame, int box) {
  const int longer = std::max(frame.Width(), frame.Height());
  const auto scaled = [&](int side) { return std::max(side * box / longer, 1); };
  auto thumbnail = std::make_shared<CQxImage>();
  if (!ScaleImage(frame, *thumbnail, {scaled(frame.Width()), scaled(frame.Height())}, true)) return nullptr;
  return thumbnail;
}

bool AreUnchanged(ByteSpan blocks) {
  return std::all_of(blocks.begin(), blocks.end(), [](uint8_t type) { return type == BLOCK_UNCHANGED; });
}

// Decodes the frames in order, for the block map, thumbnail and state of each.
class CFrameAnalyzer {
 public:
  CFrameAnalyzer() { m_decoder.SetImageIsLeftAlone(true); }

  // A frame that does not decode, or finds no memory, goes without what is missing.
  void ReadAndDecode(const std::optional<Bytes>& payload, CRecordEntry& entry) try {
    const SharedImage previous = std::move(m_thumbnail);
    if (!payload || !m_decoder.Decode(*payload, m_frame)) return;
    entry.blockMap = m_decoder.GetBlockMap();

    // The last block, where the clock of the task bar lies, does not count as a change.
    const ByteSpan blocks = entry.blockMap;
    if (blocks.empty() || AreUnchanged(blocks.first(blocks.size() - 1))) entry.state = ENTRY_NO_CHANGE;
    m_thumbnail =
        previous && AreUnchanged(blocks) ? previous : MakeThumbnail(m_frame, CQovPlayer::THUMBNAIL_SIZE);
    entry.thumbnail = m_thumbnail;
  } catch (const std::bad_alloc&) {
    entry.thumbnail = nullptr;
  }

 private:
  CSCV2Decoder m_decoder;
  CQxImage m_frame;
  SharedImage m_thumbnail;
};

// Appends the entry. When memory runs short, the thumbnails make room, so that the recording is kept.
bool Append(EntryList& entries, CRecordEntry entry) {
  for (int attempt = 0; attempt < 2; ++attempt) {
    try {
      entries.push_back(std::move(entry));
      return true;
    } catch (const std::bad_alloc&) {
      for (CRecordEntry& earlier : entries) earlier.thumbnail = nullptr;
    }
  }
  return false;
}

}  // namespace

bool CQovPlayer::Load() {
  BeginLoad();
  CFile file(m_path, "rb");
  CRecordReader reader(file, 0, INT32_MAX);
  CFrameAnalyzer analyzer;
  EntryList entries;
  CStreamHeader header;
  int reported = -1;

  for (std::optional<CStreamRecord> record; !m_isLoadAbandoned && (record = reader.Next());) {
    CRecordEntry entry;
    entry.word = record->word;
    entry.length = record->length;
    entry.offset = static_cast<int32_t>(record->offset);
    if (entry.IsFrame()) {
      analyzer.ReadAndDecode(reader.Payload(*record), entry);
      const auto percent = static_cast<int>(record->offset * 100 / reader.End());
      if (std::exchange(reported, percent) != percent) Notify(PN_LOAD_PROGRESS, percent);
    } else if (entry.Kind() == RECORD_CURSOR) {
      entry.inlineData = ReadCursorWord(reader.Payload(*record).value_or(Bytes())).value_or(0);
    } else if (entry.Kind() == RECORD_HEADER) {
      header = ReadStreamHeader(reader.Payload(*record).value_or(Bytes())).value_or(header);
    }
    if (!Append(entries, std::move(entry))) break;
    m_duration = record->Time();
  }

  if (file.IsOpen()) {
    Install(std::move(entries), std::move(header));
  }
  m_isLoading = false;
  return reader.End() > 0;
}

// Without the memory for it, what is missing stays missing.
void CQovPlayer::AnalyzeMissingFrames() try {
  AnalysisStore found;
  std::string path;
  {
    const auto lock = Lock();
    for (const CRecordEntry& entry : m_entries) {
      if (entry.IsFrame() && (entry.blockMap.empty() || !entry.thumbnail)) found[entry.offset];
    }
    path = m_path;
  }
  if (found.empty()) return;

  // Each frame is coded against those before it, whether the entries still hold them or not.
  CFile file(path, "rb");
  CRecordReader reader(file, 0, INT32_MAX);
  CFrameAnalyzer analyzer;
  for (std::optional<CStreamRecord> record; (record = reader.Next());) {
    if (!record->IsFrame()) continue;
    CRecordEntry frame;
    analyzer.ReadAndDecode(reader.Payload(*record), frame);
    const auto wanted = found.find(static_cast<int32_t>(record->offset));
    if (wanted != found.end()) wanted->second = {std::move(frame.blockMap), std::move(frame.thumbnail)};
  }

  const auto lock = Lock();
  for (CRecordEntry& entry : m_entries) TakeBack(found, entry);
} catch (const std::bad_alloc&) {
}
