#include "recorder/ui/WizardPictures.h"

#include "imaging/Overlay.h"

namespace {

constexpr CPixel HEADER_BACKGROUND(240, 255, 240, 255);
constexpr CPixel INK(0, 0, 0, 255);
constexpr int STRIP_LEFT = 32;
constexpr int TAB_EDGES[] = {0, 186, 320, 428};  // Within the strip.
constexpr int HIGHLIGHT_TOP = 25;
constexpr int OTHER_TABS_DIVISOR = 6;

// The first row and column of the labels and the highlight are a margin that is never shown.
CRect WithoutMargin(const CQxImage& skin) { return {1, 1, skin.Bounds().right, skin.Bounds().bottom}; }

}  // namespace

bool ComposeHeader(const CHeaderSkins& skins, int tab, int width, CQxImage& header) {
  if (header.Create(width, HEADER_HEIGHT) != QX_OK) return false;
  std::fill(header.Pixels().begin(), header.Pixels().end(), HEADER_BACKGROUND);

  Overlay(header, {width - skins.title.Width(), 0}, skins.title, skins.title.Bounds(),
          [](CPixel& under, CPixel title, int) { Blend(under, title, title.alpha); });

  const CPoint strip{STRIP_LEFT, (HEADER_HEIGHT - skins.labels.Height()) / 2};
  Overlay(header, strip, skins.labels, WithoutMargin(skins.labels),
          [tab](CPixel& under, CPixel label, int x) {
            const bool isCurrent = x >= TAB_EDGES[tab] && x <= TAB_EDGES[tab + 1];
            Blend(under, INK, isCurrent ? label.alpha : label.alpha / OTHER_TABS_DIVISOR);
          });

  Overlay(header, {STRIP_LEFT + TAB_EDGES[tab], HIGHLIGHT_TOP}, skins.highlight,
          WithoutMargin(skins.highlight),
          [](CPixel& under, CPixel highlight, int) { Blend(under, highlight, 2 * highlight.alpha / 3); });
  return true;
}

bool BlendSplash(const CQxImage& picture, const CQxImage& desktop, CPoint origin, int alpha,
                 CQxImage& blend) {
  if (!blend.DuplicateFrom(&picture)) return false;
  Overlay(blend, {-origin.x, -origin.y}, desktop, desktop.Bounds(),
          [alpha](CPixel& pixel, CPixel behind, int) { Blend(pixel, behind, 255 - alpha); });
  return true;
}
