#include "recorder/movie/Callout.h"

#include <cmath>

namespace {

constexpr std::string_view LINE_BREAKS = "\r\n";

constexpr double BODY_GROWTH = 1.4;
constexpr int BODY_PADDING = 32;
constexpr int POINTER_REACH = 16;  // Beyond the body, on top of half the text's shorter side.
constexpr double SLENDER_RATIO = 2.5;
constexpr double QUARTER_TURN = 1.571;
constexpr int MARGIN_SHARE = 30;  // The margin and the shadow's offset are this part of the bubble.

constexpr double LIGHT_GAIN = 1.8;
constexpr int OUTLINE_WIDTH = 2;
constexpr CPixel OUTLINE{0, 0, 0, 0xA0};

int Truncate(double value) { return static_cast<int>(value); }

// In the coordinates of the body.
std::array<CPoint, 3> PointerTriangle(CSize body, CSize text, double angle) {
  const CPoint centre{body.cx / 2, body.cy / 2};
  const int reach = std::min(text.cx, text.cy) / 2 + POINTER_REACH;
  const double factor = CalloutAngleFactor(angle);
  const CPoint tip{Truncate(std::cos(angle) * (centre.x + reach) * factor + centre.x),
                   Truncate(std::sin(angle) * (centre.y + reach) * factor + centre.y)};
  const double length = std::hypot(tip.x - centre.x, tip.y - centre.y);

  // On a slender body the base moves towards the tip and widens, or the pointer would be a needle.
  const bool isWide = body.cx > SLENDER_RATIO * body.cy;
  const bool isTall = body.cy > SLENDER_RATIO * body.cx;
  CPoint base = centre;
  if (isWide) base.x = Truncate(centre.x + (std::cos(angle) > 0 ? length : -length) / 3);
  if (isTall) base.y = Truncate(centre.y + (std::sin(angle) > 0 ? length : -length) / 3);
  const double halfWidth =
      std::min({(isWide || isTall ? 0.4 : 0.25) * length, body.cx / SLENDER_RATIO, body.cy / SLENDER_RATIO});

  const auto corner = [&](double direction) {
    return CPoint{Truncate(std::cos(direction) * halfWidth + base.x),
                  Truncate(std::sin(direction) * halfWidth + base.y)};
  };
  return {tip, corner(angle + QUARTER_TURN), corner(angle - QUARTER_TURN)};
}

CPixel PixelOf(uint32_t color, uint8_t alpha) {
  return {static_cast<uint8_t>(color >> 16), static_cast<uint8_t>(color >> 8), static_cast<uint8_t>(color),
          alpha};
}

// Colours the bubble, pixel by pixel.
class CBubblePainter {
 public:
  CBubblePainter(const CQxImage& mask, uint32_t backColor)
      : m_mask(mask), m_back(PixelOf(backColor, 0)), m_bandDepth(std::clamp(mask.Height() / 16, 2, 16)) {
    const auto lighten = [](uint8_t value) {
      return static_cast<uint8_t>(std::min(LIGHT_GAIN * value, 255.0));
    };
    m_light = {lighten(m_back.blue), lighten(m_back.green), lighten(m_back.red), 0};
  }

  uint8_t Ink(int x, int y) const { return m_mask.Row(y)[x].red; }

  CPixel Shadow(int x, int y) const {
    const int offset = std::min(m_mask.Width(), m_mask.Height()) / MARGIN_SHARE - 1;
    const bool isCast = offset >= 1 && x >= offset && y >= offset;
    return {0, 0, 0, static_cast<uint8_t>(isCast ? Ink(x - offset, y - offset) / 3 : 0)};
  }

  CPixel Body(int x, int y) const {
    const CRect around = CRect{x, y, x + 1, y + 1}.Deflated(-OUTLINE_WIDTH, -OUTLINE_WIDTH);
    if (HasBackground(around)) return OUTLINE;
    if (HasBackground({x, y - m_bandDepth + 1, x + 1, y}))
      return {m_light.blue, m_light.green, m_light.red, Ink(x, y)};

    const auto shade = [y, height = m_mask.Height()](int top, int bottom) {
      return static_cast<uint8_t>((top * (height - y) + bottom * y) / height);
    };
    return {shade(m_back.blue, m_light.blue), shade(m_back.green, m_light.green),
            shade(m_back.red, m_light.red), Ink(x, y)};
  }

 private:
  // What lies outside the mask is background too: a very small bubble has no margin.
  bool HasBackground(const CRect& area) const {
    if (area.Intersection(m_mask.Bounds()) != area) return true;
    for (int y = area.top; y < area.bottom; ++y) {
      for (int x = area.left; x < area.right; ++x) {
        if (Ink(x, y) == 0) return true;
      }
    }
    return false;
  }

  const CQxImage& m_mask;
  CPixel m_back;
  CPixel m_light;
  int m_bandDepth;
};

}  // namespace

std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  for (size_t start = 0; start < text.size();) {
    const size_t end = text.find_first_of(LINE_BREAKS, start);
    lines.push_back(text.substr(start, end - start));
    start = text.find_first_not_of(LINE_BREAKS, end);
  }
  return lines;
}

double CalloutAngleFactor(double angle) {
  return 1 / std::max(std::abs(std::sin(angle)), std::abs(std::cos(angle)));
}

CBubbleShape ShapeBubble(CSize text, bool pointTo, double angle) {
  const CSize body{Truncate(BODY_GROWTH * text.cx + BODY_PADDING),
                   Truncate(BODY_GROWTH * text.cy + BODY_PADDING)};
  CBubbleShape shape;
  shape.corner = std::min(body.cx, body.cy) / 5;
  shape.pointer.fill({body.cx / 2, body.cy / 2});
  if (pointTo) shape.pointer = PointerTriangle(body, text, angle);

  const CPoint tip = shape.pointer[0];
  const CRect box{std::min(tip.x, 0), std::min(tip.y, 0), std::max(tip.x, body.cx), std::max(tip.y, body.cy)};
  const int margin = box.Width() / MARGIN_SHARE;
  const CPoint origin{margin / 2 - box.left, margin / 2 - box.top};
  shape.size = {box.Width() + margin, box.Height() + margin};
  shape.body = CRect::At(origin.x, origin.y, body.cx, body.cy);
  for (CPoint& point : shape.pointer) point = {point.x + origin.x, point.y + origin.y};
  return shape;
}

SharedImage ComposeImage(const CQxImage& textMask, const CQxImage& bubbleMask, const CRect& textRect,
                         const CAnnotation& annotation) {
  auto image = std::make_shared<CQxImage>();
  if (image->Create(bubbleMask.Width(), bubbleMask.Height()) != QX_OK) return nullptr;

  const CBubblePainter bubble(bubbleMask, annotation.backColor);
  const CPoint textOrigin{textRect.left + (textRect.Width() - textMask.Width()) / 2,
                          textRect.top + (textRect.Height() - textMask.Height()) / 2};
  const auto textInk = [&](int x, int y) -> uint8_t {
    const CPoint at{x - textOrigin.x, y - textOrigin.y};
    return CRect{1, 1, textMask.Width(), textMask.Height()}.Contains(at) ? textMask.Row(at.y)[at.x].red : 0;
  };

  for (int y = 0; y < image->Height(); ++y) {
    for (int x = 0; x < image->Width(); ++x) {
      CPixel& pixel = image->Row(y)[x];
      if (bubble.Ink(x, y) == 0) {
        pixel = annotation.backCloud ? bubble.Shadow(x, y) : CPixel{0, 0, 0, 0};
        continue;
      }
      const uint8_t ink = textInk(x, y);
      pixel = bubble.Body(x, y);
      if (!annotation.backCloud) pixel.alpha = ink;
      if (ink != 0) pixel = PixelOf(annotation.foreColor, pixel.alpha);
    }
  }
  return image;
}

void UpdateObjectSize(CAnnotation& annotation, int frameHeight) {
  if (!annotation.source || annotation.source->Bounds().IsEmpty()) return;
  CRect& rect = annotation.rect;
  const int64_t height = int64_t{rect.Width()} * annotation.source->Height() / annotation.source->Width();
  rect.bottom = static_cast<int32_t>(std::min<int64_t>(rect.top + std::max<int64_t>(height, 1), frameHeight));
  annotation.UpdateImage();
}
