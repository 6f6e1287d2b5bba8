#pragma once

#include "base/Geometry.h"
#include "imaging/Overlay.h"

// A moment of a fade or of a smooth zoom, in a video or in the player: `step` of STEPS along the way.
template <int STEPS>
struct CTransition {
  constexpr int Between(int from, int to) const { return (from * (STEPS - step) + to * step) / STEPS; }

  constexpr CRect Between(const CRect& from, const CRect& to) const {
    return {Between(from.left, to.left), Between(from.top, to.top), Between(from.right, to.right),
            Between(from.bottom, to.bottom)};
  }

  // Mixes the picture that is going into `area` of the one that is coming.
  void Fade(const CQxImage& from, CQxImage& to, const CRect& area) const {
    // A copy, which the stores of bytes cannot alias.
    const auto fade = [moment = *this](CPixel& coming, CPixel going, int) {
      const auto mix = [&](int a, int b) { return static_cast<uint8_t>(moment.Between(a, b)); };
      coming = {mix(going.blue, coming.blue), mix(going.green, coming.green), mix(going.red, coming.red),
                going.alpha};
    };
    Overlay(to, {}, from, area.Intersection(from.Bounds()), fade);
  }

  int step = 0;
};
