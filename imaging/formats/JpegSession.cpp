#include "imaging/formats/JpegSession.h"

#include <jerror.h>

#include <algorithm>

#include "imaging/formats/Raster.h"

namespace {

// Real files have about ten. Each costs a pass over the picture, however few bytes it has.
constexpr int MOST_SCANS = 500;

template <typename Jpeg>
CJpegSession& SessionOf(Jpeg* jpeg) {
  return *static_cast<CJpegSession*>(jpeg->client_data);
}

// Warnings about the form of a file that cost no picture data. Of the scans out of order, only an AC band
// that comes before its component's DC values is one: libjpeg then names coefficient 0 in a scan of AC bands,
// and HasWholePicture sees that the DC values came after all. A refinement of bits that were never sent is
// data lost.
bool IsHarmless(const jpeg_error_mgr& errors, const jpeg_decompress_struct& reader) {
  switch (errors.msg_code) {
    case JWRN_ADOBE_XFORM:
    case JWRN_JFIF_MAJOR:
    case JWRN_EXTRANEOUS_DATA:
    case JWRN_NOT_SEQUENTIAL:
      return true;
    case JWRN_BOGUS_PROGRESSION:
      return reader.Ss > 0 && errors.msg_parm.i[1] == 0;
    default:
      return false;
  }
}

}  // namespace

CJpegSession::CJpegSession() {
  m_reader.err = m_writer.err = jpeg_std_error(&m_errors);
  m_reader.client_data = m_writer.client_data = this;
  m_errors.error_exit = OnError;
  m_errors.emit_message = OnMessage;
  m_progress.progress_monitor = OnProgress;
}

CJpegSession::~CJpegSession() {
  jpeg_destroy_compress(&m_writer);
  jpeg_destroy_decompress(&m_reader);
}

jpeg_decompress_struct& CJpegSession::OpenReader(ByteSpan file) {
  jpeg_create_decompress(&m_reader);
  m_reader.progress = &m_progress;
  jpeg_mem_src(&m_reader, file.data(), static_cast<uint32_t>(file.size()));
  return m_reader;
}

jpeg_compress_struct& CJpegSession::OpenWriter(Bytes& file) {
  jpeg_create_compress(&m_writer);
  m_file = &file;
  m_destination.init_destination = [](j_compress_ptr jpeg) { SessionOf(jpeg).Drain(0); };
  m_destination.empty_output_buffer = [](j_compress_ptr jpeg) -> boolean {
    SessionOf(jpeg).Drain(sizeof m_buffer);
    return TRUE;
  };
  m_destination.term_destination = [](j_compress_ptr jpeg) {
    SessionOf(jpeg).Drain(sizeof m_buffer - jpeg->dest->free_in_buffer);
  };
  m_writer.dest = &m_destination;
  return m_writer;
}

void CJpegSession::OnError(j_common_ptr jpeg) { std::longjmp(SessionOf(jpeg).m_failure, 1); }

// Where the bytes end, libjpeg supplies an end marker. A Huffman decoder that then lacks bits says so, which
// fails; whether scans are missing is for HasWholePicture.
void CJpegSession::OnMessage(j_common_ptr jpeg, int level) {
  if (level >= 0) return;
  CJpegSession& session = SessionOf(jpeg);
  if (jpeg->err->msg_code == JWRN_JPEG_EOF) {
    session.m_endReached = true;
  } else if (!IsHarmless(*jpeg->err, session.m_reader)) {
    OnError(jpeg);
  }
}

bool CJpegSession::HasWholePicture() const {
  // Every component must have come in a scan, and in a progressive file with its DC values, end or no end.
  // libjpeg keeps a component's quantisation table from its first scan on.
  for (int c = 0; c < m_reader.num_components; ++c) {
    const bool came = m_reader.progressive_mode ? m_reader.coef_bits[c][0] >= 0
                                                : m_reader.comp_info[c].quant_table != nullptr;
    if (!came) return false;
  }
  if (!m_endReached) return true;
  // An arithmetic decoder reads on into the end without a sign, so its data cannot be told complete.
  if (m_reader.arith_code) return false;
  // A sequential file is then whole, as a scan that lacked data has failed.
  if (!m_reader.progressive_mode) return true;
  // A progressive one when every coefficient of every component has been refined to its last bit.
  for (int c = 0; c < m_reader.num_components; ++c) {
    if (std::any_of(m_reader.coef_bits[c], m_reader.coef_bits[c] + DCTSIZE2,
                    [](int bit) { return bit != 0; }))
      return false;
  }
  return true;
}

void CJpegSession::OnProgress(j_common_ptr jpeg) {
  if (SessionOf(jpeg).m_reader.input_scan_number > MOST_SCANS) OnError(jpeg);
}

void CJpegSession::Drain(size_t count) {
  if (!TryAppend(*m_file, {m_buffer.data(), count})) std::longjmp(m_failure, 1);
  m_destination.next_output_byte = m_buffer.data();
  m_destination.free_in_buffer = m_buffer.size();
}
