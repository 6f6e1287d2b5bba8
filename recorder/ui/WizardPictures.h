#pragma once

#include "imaging/QxImage.h"

// The pictures that the wizard composes from its skins. The skins may have any size.

inline constexpr int HEADER_HEIGHT = 64;

struct CHeaderSkins {
  const CQxImage& labels;     // Only its alpha is used: it darkens the header.
  const CQxImage& highlight;  // Lies over the current tab's label.
  const CQxImage& title;      // At the right edge.
};

// The header above the pages, with tab 0, 1 or 2 as the current one. False when memory runs out.
bool ComposeHeader(const CHeaderSkins& skins, int tab, int width, CQxImage& header);

// The start picture's opacity at a tick of its fade.
constexpr int SplashAlpha(int tick) { return std::min(32 * tick + 3, 255); }

// The picture over the part of the desktop at `origin`; beyond the desktop it is opaque. False when memory
// runs out.
bool BlendSplash(const CQxImage& picture, const CQxImage& desktop, CPoint origin, int alpha, CQxImage& blend);
