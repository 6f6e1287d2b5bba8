#pragma once

#include <optional>

#include "base/Bytes.h"

// Turns a JPEG file clockwise by 1, 2 or 3 quarter turns. Its metadata stays, except for the Exif
// orientation.
//
// The coefficients are moved, so nothing is lost. But a JPEG file can have partial blocks only at its right
// and bottom; where they would end up elsewhere, the picture is compressed again with its own tables, not
// cropped.
//
// Nothing for any other number of turns, damaged data, a side beyond `maxSide`, and when memory runs out.
std::optional<Bytes> RotateJpeg(ByteSpan file, int quarterTurns, int maxSide);
