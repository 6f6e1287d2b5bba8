#pragma once

#include "imaging/ImageFile.h"

// One reader and one writer for each format, behind DecodeImage and EncodeImage. A reader gets at least one
// byte, a writer at least one pixel and an empty buffer. All may throw std::bad_alloc.

bool DecodeBmp(ByteSpan file, CFileImage& picture);
bool DecodeGif(ByteSpan file, CFileImage& picture);
bool DecodeJpeg(ByteSpan file, CFileImage& picture);
bool DecodePcx(ByteSpan file, CFileImage& picture);
bool DecodePng(ByteSpan file, CFileImage& picture);
bool DecodeTga(ByteSpan file, CFileImage& picture);
bool DecodeTiff(ByteSpan file, CFileImage& picture);

bool EncodeBmp(const CFileImage& picture, Bytes& file);
bool EncodeGif(const CFileImage& picture, Bytes& file);
bool EncodeJpeg(const CFileImage& picture, Bytes& file);
bool EncodePcx(const CFileImage& picture, Bytes& file);
bool EncodePng(const CFileImage& picture, Bytes& file);
bool EncodeTga(const CFileImage& picture, Bytes& file);
bool EncodeTiff(const CFileImage& picture, Bytes& file);
