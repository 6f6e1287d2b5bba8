/*
 * Writes frames through two linked Video for Windows streams: WriteFrame turns the picture upside
 * down and hands it to the compressed stream, which stores its result in the raw stream of the
 * file. Open builds file, raw stream and compressed stream in that order, and Close releases them
 * in reverse. The stored size is added up after each frame, to stay below the limit of the format.
 * Since the library does not report a failed index, Close reads the finished file back with
 * IsCompleteAvi.
 */
#include "recorder/export/AviFile.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "base/ByteReader.h"
#include "base/File.h"
#include "framework/FaultGuard.h"
#include "imaging/QxImage.h"
#include "recorder/export/AviTimeline.h"

namespace {

// The margin is for the headers, and for the chunks that the sound is cut into.
constexpr uint64_t MAX_CONTENT_BYTES = (2048 - 32) * uint64_t{1024 * 1024};
constexpr size_t RIFF_HEAD_SIZE = 12;
constexpr size_t CHUNK_HEAD_SIZE = 8;
// Per frame 8 bytes of chunk head, 1 for the padding of an odd size and 16 for the index entry, 25
// in all.
constexpr uint64_t CHUNK_OVERHEAD = CHUNK_HEAD_SIZE + 1 + sizeof(AVIINDEXENTRY);
constexpr DWORD CODEC_DEFAULT_QUALITY = 0xFFFFFFFF;

std::string WideToNarrow(std::wstring_view wide) {
  std::string narrow;
  for (const wchar_t c : wide.substr(0, wide.find(L'\0'))) narrow += static_cast<char>(c);
  return narrow;
}

bool IsDefaultCodec(const ICINFO& codec) {
  std::string description = WideToNarrow({codec.szDescription, std::size(codec.szDescription)});
  for (char& c : description) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return (codec.dwFlags & VIDCF_TEMPORAL) && description.find("MICROSOFT VIDEO 1") != std::string::npos;
}

}  // namespace

bool CAviFile::Init() {
  if (!m_library) m_library.emplace();
  return RunGuarded([this] { FindDefaultCodec(); });
}

void CAviFile::FindDefaultCodec() {
  ICINFO info{};
  info.dwSize = sizeof info;
  for (DWORD index = 0; ICInfo(ICTYPE_VIDEO, index, &info); ++index) {
    const HIC codec = ICOpen(info.fccType, info.fccHandler, ICMODE_QUERY);
    // A codec that does not open is passed over, and the search goes on with the next index.
    if (!codec) continue;
    if (ICGetInfo(codec, &info, sizeof info) != 0 && IsDefaultCodec(info)) m_defaultCodec = info;
    ICClose(codec);
  }
}

bool CAviFile::Open(const std::string& path, int width, int height) {
  // Finishes a file that is still open, before the fields it needs for its check, m_path and
  // m_sampleIndex, are overwritten.
  Close();
  if (!m_library) m_library.emplace();
  m_path = path;
  m_sampleIndex = 0;
  m_size = 0;
  m_format = {};
  m_format.biSize = sizeof m_format;
  m_format.biWidth = width;
  // A positive height means rows from the bottom up, the order that WriteFrame produces.
  m_format.biHeight = height;
  m_format.biPlanes = 1;
  m_format.biBitCount = 32;
  m_format.biCompression = BI_RGB;
  m_bottomUpPixels.resize(sizeof(CPixel) * width * height);

  DeleteFileA(path.c_str());  // Creating does not shorten a longer file of that name.
  PAVIFILE file = nullptr;
  if (AVIFileOpenA(&file, path.c_str(), OF_WRITE | OF_CREATE, nullptr) != AVIERR_OK) return false;
  m_file.reset(file);
  if (CreateRawStream() && CreateCompressedStream()) return true;
  Close();
  return false;
}

bool CAviFile::CreateRawStream() {
  AVISTREAMINFOA info{};
  info.fccType = streamtypeVIDEO;
  info.dwScale = 1;
  info.dwRate = AVI_FRAME_RATE;
  info.dwSuggestedBufferSize = static_cast<DWORD>(m_bottomUpPixels.size());
  info.dwQuality = CODEC_DEFAULT_QUALITY;
  info.rcFrame = {0, 0, m_format.biWidth, m_format.biHeight};
  PAVISTREAM stream = nullptr;
  if (AVIFileCreateStreamA(m_file.get(), &stream, &info) != AVIERR_OK) return false;
  m_rawStream.reset(stream);
  return true;
}

bool CAviFile::CreateCompressedStream() {
  PAVISTREAM raw = m_rawStream.get();
  AVICOMPRESSOPTIONS options{};
  AVICOMPRESSOPTIONS* optionList[] = {&options};
  PAVISTREAM stream = nullptr;
  if (AVISaveOptions(nullptr, 0, 1, &raw, optionList) == TRUE &&
      AVIMakeCompressedStream(&stream, raw, &options, nullptr) == AVIERR_OK)
    m_compressedStream.reset(stream);
  // The format has to be set before the first frame is written. The result is held in a variable
  // because the options must be freed on success and failure alike.
  const bool isReady =
      m_compressedStream && AVIStreamSetFormat(stream, 0, &m_format, sizeof m_format) == AVIERR_OK;
  AVISaveOptionsFree(1, optionList);
  return isReady;
}

bool CAviFile::HasRoomFor(uint64_t bytes) const { return m_size + bytes <= MAX_CONTENT_BYTES; }

bool CAviFile::WriteFrame(const CQxImage& image) {
  // The compressed size is not known before the write, so room is asked for the whole uncompressed
  // frame.
  if (!IsOpen() || image.Width() != m_format.biWidth || image.Height() != m_format.biHeight ||
      !HasRoomFor(m_bottomUpPixels.size()))
    return false;

  const size_t rowBytes = sizeof(CPixel) * image.Width();
  // With three rows, row 2 of the picture becomes row 0 of the buffer, and row 0 becomes row 2.
  for (int y = 0; y < image.Height(); ++y)
    std::memcpy(&m_bottomUpPixels[y * rowBytes], image.Row(image.Height() - 1 - y), rowBytes);

  LONG written = 0;
  if (AVIStreamWrite(m_compressedStream.get(), m_sampleIndex, 1, m_bottomUpPixels.data(),
                     static_cast<LONG>(m_bottomUpPixels.size()), 0, nullptr, &written) != AVIERR_OK)
    return false;

  // `written` need not be the size after compression; the stream underneath knows that.
  LONG stored = 0;
  if (AVIStreamSampleSize(m_rawStream.get(), m_sampleIndex, &stored) != AVIERR_OK) stored = written;
  m_size += stored + CHUNK_OVERHEAD;
  ++m_sampleIndex;
  return true;
}

bool CAviFile::Close() {
  if (!IsOpen()) return false;
  // The compressed stream writes into the raw one, and that into the file, so they go in this
  // order. The index reaches the disk with the release of the file, so the check has to come last.
  m_compressedStream.reset();
  m_rawStream.reset();
  m_file.reset();
  m_bottomUpPixels = Bytes();
  return IsCompleteAvi(m_path, m_sampleIndex);
}

// Walks the top-level chunks, jumping over their contents, until it meets the index. The position
// grows by at least a chunk head each time, so the loop ends even on damaged sizes.
bool IsCompleteAvi(const std::string& path, int32_t chunks) {
  CFile file(path, "rb");
  const uint64_t fileSize = file.Size();
  uint64_t position = RIFF_HEAD_SIZE;
  uint8_t head[CHUNK_HEAD_SIZE];
  while (position < fileSize && file.Seek(position) && file.Read(head)) {
    CByteReader in(head);
    const uint32_t id = in.U32();
    const uint64_t size = in.U32();
    // Chunks start at even positions: one of 5 bytes takes 8 + 5 + 1 = 14. For the index this is
    // its end, so comparing it with the file size below shows whether the index was cut off. For
    // 150 chunks it must hold at least 2400 bytes.
    position += sizeof head + size + size % 2;
    if (id == ckidAVINEWINDEX)
      return position <= fileSize && size >= uint64_t{sizeof(AVIINDEXENTRY)} * chunks;
  }
  return false;
}
