#pragma once

#include <memory>

#include "base/Bytes.h"
#include "scv2/SCV2Params.h"

struct z_stream_s;

// Makes zlib streams, one after the other in the same working memory.
class CDeflater {
 public:
  explicit CDeflater(ESCV2Effort effort) : m_effort(effort) {}

  // Appends the stream of `bytes` to `out` and gives its length. Throws std::bad_alloc.
  size_t Append(ByteSpan bytes, Bytes& out);

 private:
  struct Ender {
    void operator()(z_stream_s* stream) const;
  };

  z_stream_s& FreshStream();

  const ESCV2Effort m_effort;
  std::unique_ptr<z_stream_s, Ender> m_stream;
};
