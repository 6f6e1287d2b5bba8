#pragma once

#include <vector>

#include "recorder/capture/RecordStream.h"
#include "recorder/edit/StoredImage.h"

enum EntryState : int32_t {
  ENTRY_DROPPED = -1,   // A frame that is decoded for those after it, but not written to an executable.
  ENTRY_NO_CHANGE = 0,  // A frame that shows the same as the one before.
  ENTRY_KEEP = 1,
  ENTRY_NARRATION = 5,  // Sound whose bytes lie in the project's narration.
  ENTRY_REMOVED = 11,
};

// What the movie keeps in memory of one record. The default is a time mark.
struct CRecordEntry : CStreamRecordHeader {
  // The short form: u8 tag, u32 word, u32 length, i32 offset, u32 inlineData, i32 length of the block map,
  // i32 state, i32 narrationMark.
  static constexpr size_t SHORT_FORM_SIZE = 29;

  void WriteShortForm(CByteWriter& out) const;
  // Returns the stored length of the block map.
  uint32_t ReadShortForm(CByteReader& in);

  uint8_t tag = RECORD_TAG;
  int32_t offset = 0;       // Of the payload, in the working file or the narration.
  uint32_t inlineData = 0;  // The word of a cursor record.
  EntryState state = ENTRY_KEEP;
  int32_t narrationMark = 0;  // 1 on narration, whatever its state.

  // Of a frame. Either may be missing, and both are after an undo.
  Bytes blockMap;
  SharedImage thumbnail;
};

using EntryList = std::vector<CRecordEntry>;
