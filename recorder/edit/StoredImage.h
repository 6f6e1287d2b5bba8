#pragma once

#include <memory>

#include "base/ByteReader.h"
#include "base/ByteWriter.h"
#include "imaging/QxImage.h"

// A picture that is finished and shared. Null stands for none; one that exists has pixels.
using SharedImage = std::shared_ptr<const CQxImage>;

// Its stored form is u32 width, u32 height, then the pixels in rows from the top.
constexpr size_t STORED_IMAGE_HEAD_SIZE = 8;

// Saturates, for sizes that no file can hold.
uint64_t StoredPixelBytes(uint32_t width, uint32_t height);

// Null when the pixels are not all there, or memory runs out.
SharedImage ReadStoredImage(CByteReader& in);
void WriteStoredImage(CByteWriter& out, const CQxImage& image);
