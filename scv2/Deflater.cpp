/*
 * Turns each buffer into one complete zlib stream, through a single z_stream that is set up on
 * first use and reset for later calls.
 */
#include "scv2/Deflater.h"

#define ZLIB_CONST
#include <zlib.h>

#include <array>
#include <new>

namespace {

constexpr size_t CHUNK_SIZE = 16384;

}  // namespace

void CDeflater::Ender::operator()(z_stream* stream) const {
  deflateEnd(stream);
  delete stream;
}

z_stream& CDeflater::FreshStream() {
  if (m_stream) {
    deflateReset(m_stream.get());
  } else {
    auto stream = std::make_unique<z_stream>();
    const int level = m_effort == ESCV2Effort::FAST ? Z_BEST_SPEED : Z_DEFAULT_COMPRESSION;
    if (deflateInit(stream.get(), level) != Z_OK) throw std::bad_alloc();
    // Owned only once deflateInit has succeeded, so deflateEnd never runs on a stream that was not
    // set up.
    m_stream.reset(stream.release());
  }
  return *m_stream;
}

size_t CDeflater::Append(ByteSpan bytes, Bytes& out) {
  z_stream& stream = FreshStream();
  stream.next_in = bytes.data();
  stream.avail_in = static_cast<uInt>(bytes.size());
  std::array<uint8_t, CHUNK_SIZE> chunk;
  // deflate gives Z_OK while output is still waiting and Z_STREAM_END after the last of it.
  for (int status = Z_OK; status == Z_OK;) {
    stream.next_out = chunk.data();
    stream.avail_out = CHUNK_SIZE;
    status = deflate(&stream, Z_FINISH);
    out.insert(out.end(), chunk.data(), stream.next_out);
  }
  return stream.total_out;
}
