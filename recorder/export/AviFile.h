#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "base/Bytes.h"
#include "recorder/export/AviHandles.h"

class CQxImage;

// What to tell the user when CAviFile::Init fails.
constexpr char AVI_CODEC_FAULT_TEXT[] = "Unexpected error when enum AVI codec, AVI function may disabled";

// Writes a silent AVI file of 15 frames a second through a codec that the user picks. It can be opened again
// after Close.
class CAviFile {
 public:
  // Starts Video for Windows and looks through the installed codecs. False when one of them crashes; Open may
  // be tried all the same.
  bool Init();

  // Creates the file and shows the system's codec dialog. False also when the user cancels it.
  bool Open(const std::string& path, int width, int height);
  bool IsOpen() const { return m_file != nullptr; }

  // Past 2 GiB Video for Windows goes on reporting success and writes a file that nothing can play. True when
  // `bytes` more would stay clear of that.
  bool HasRoomFor(uint64_t bytes) const;

  // Appends a frame of the size given to Open. False also when there is no room for it.
  bool WriteFrame(const CQxImage& image);

  // True when a file was open and is now complete on the disk.
  bool Close();

 private:
  void FindDefaultCodec();
  bool CreateRawStream();
  bool CreateCompressedStream();

  std::optional<CAviLibrary> m_library;
  ICINFO m_defaultCodec{};
  std::string m_path;
  AviFileHandle m_file;
  AviStreamHandle m_rawStream;
  AviStreamHandle m_compressedStream;
  BITMAPINFOHEADER m_format{};
  Bytes m_bottomUpPixels;
  int32_t m_sampleIndex = 0;
  uint64_t m_size = 0;  // Of the frames as stored, with their chunk headers and index entries.
};

// Video for Windows writes the index when a file is released, and cannot report that it failed. True when the
// file holds a whole index of at least `chunks` entries.
bool IsCompleteAvi(const std::string& path, int32_t chunks);
