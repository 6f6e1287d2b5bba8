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

  // Appends a frame of the size given to Open.
  bool WriteFrame(const CQxImage& image);

  // True when a file was open and is now complete on the disk.
  bool Close();

 private:
  void FindDefaultCodec();

  std::optional<CAviLibrary> m_library;
  ICINFO m_defaultCodec{};
  std::string m_path;
  AviFileHandle m_file;
  AviStreamHandle m_rawStream;
  AviStreamHandle m_compressedStream;
  BITMAPINFOHEADER m_format{};
  Bytes m_bottomUpPixels;
  int32_t m_sampleIndex = 0;
};
