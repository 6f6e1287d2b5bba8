#pragma once

#include <array>
#include <csetjmp>
#include <cstdio>

#include "base/Bytes.h"

// It needs <cstdio> before it.
#include <jpeglib.h>

// Owns a libjpeg reader and writer, and turns their failures into a result. Data that is cut short or corrupt
// is a failure too, where libjpeg would warn and make pixels up. A file that only lacks its end marker, or
// has bytes in its place, is whole.
class CJpegSession {
 public:
  CJpegSession();
  ~CJpegSession();
  CJpegSession(const CJpegSession&) = delete;
  CJpegSession& operator=(const CJpegSession&) = delete;

  // Every call of libjpeg, and of the functions below, happens inside `work`. A failure leaves it by a long
  // jump, so it must own nothing that needs destroying.
  template <typename Work>
  bool Run(const Work& work) {
    if (setjmp(m_failure)) return false;
    return work();
  }

  // Each at most once. The file must outlive the session.
  jpeg_decompress_struct& OpenReader(ByteSpan file);
  jpeg_compress_struct& OpenWriter(Bytes& file);

  // Once the reader has taken in every scan, and before it finishes: false when the file ended before the
  // picture did, or a component never came, where libjpeg would go on with blank data.
  bool HasWholePicture() const;

 private:
  static void OnError(j_common_ptr jpeg);
  static void OnMessage(j_common_ptr jpeg, int level);
  static void OnProgress(j_common_ptr jpeg);
  // Appends the first `count` bytes of the buffer to the file and starts the buffer afresh.
  void Drain(size_t count);

  std::jmp_buf m_failure;
  jpeg_error_mgr m_errors{};
  jpeg_progress_mgr m_progress{};
  jpeg_destination_mgr m_destination{};
  jpeg_decompress_struct m_reader{};
  jpeg_compress_struct m_writer{};
  Bytes* m_file = nullptr;
  bool m_endReached = false;  // The reader ran out of bytes before it found the end marker.
  std::array<uint8_t, 4096> m_buffer;
};
