#include <sys/mman.h>

#include <cstdlib>

#include "base/Format.h"
#include "recorder/capture/RecordStream.h"

// The first two bytes say how much of each end of the file is not the stream's.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = Format("/proc/self/fd/%d", memfd_create("stream", 0));
  CFile file(path, "w+b");
  if (size < 2 || !file.Write({data, size})) return 0;
  const uint64_t begin = data[0];
  const uint64_t end = size - data[1];

  CRecordReader reader(file, begin, end);
  while (const auto record = reader.Next()) {
    const auto payload = reader.Payload(*record);
    if (!payload || record->offset < begin || record->offset + record->length > std::min<uint64_t>(end, size))
      std::abort();
    ReadStreamHeader(*payload);
    ReadCursorWord(*payload);
    ReadZoom(*payload);
    ReadFadeArea(*payload);
  }
  return 0;
}
