#pragma once

#include "scv2/FrameFormat.h"

constexpr int SCV2_DEFAULT_EDGE_THRESHOLD = 110;

struct CSCV2Params {
  int colorMode = SCV2_MODE_CODE12;
  bool dct = true;   // Off: a photo block becomes its average colour.
  int quality = 30;  // Of photo blocks, 1..100. It falls towards 25 as they fill the frame.
  bool halfSize = false;
  bool keyFrame = true;  // Holds for every frame until it is set again.
  // A block of many colours is a photo when its colour changes more often than this along its rows.
  int edgeThreshold = SCV2_DEFAULT_EDGE_THRESHOLD;
  int reserved = 0;
};

// How hard zlib works. The pixels are the same either way.
enum class ESCV2Effort { FAST, SMALL };
