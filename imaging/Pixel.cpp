#include "imaging/Pixel.h"

// The assignment is trivial, so that pixels can be copied as bytes. It gets the code that the export table
// needs only because its address is taken.
extern const auto PIXEL_ASSIGNMENT = &CPixel::operator=;
