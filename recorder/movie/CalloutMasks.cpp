#include "recorder/movie/CalloutMasks.h"

#include "framework/DC.h"
#include "imaging/ImageDrawing.h"
#include "recorder/edit/ObjectStore.h"

namespace {

constexpr int FONT_HEIGHT = 80;  // Large, so that the edges are smooth once the picture is scaled down.
constexpr int LINE_GAP = 5;
constexpr int TEXT_SLACK = 10;

class CMemoryDC : public CDC {
 public:
  CMemoryDC() : CDC(CreateCompatibleDC(nullptr)) {}
  ~CMemoryDC() { DeleteDC(*this); }
};

// The mask is what `draw` makes white on a black bitmap of that size.
bool DrawMask(CDC& dc, CSize size, CQxImage& mask, const auto& draw) {
  if (StoredPixelBytes(size.cx, size.cy) > MAX_SOURCE_BYTES || mask.Create(size.cx, size.cy) != QX_OK)
    return false;
  const CBitmap bitmap(CreateBitmap(size.cx, size.cy, 1, 1, nullptr));
  if (!bitmap) return false;
  {
    const CSelection selected = dc.Select(bitmap);
    PatBlt(dc, 0, 0, size.cx, size.cy, BLACKNESS);
    draw();
  }
  BITMAPINFO info = BitmapInfo(size);
  return GetDIBits(dc, bitmap, 0, size.cy, mask.Row(0), &info, DIB_RGB_COLORS) != 0;
}

}  // namespace

bool RenderTextLines(const CAnnotation& annotation, const CCalloutFont& font, CQxImage& mask) {
  const CFont gdiFont(CreateFontA(FONT_HEIGHT, 0, 0, 0, annotation.bold ? FW_BOLD : FW_NORMAL,
                                  annotation.italic, annotation.underline, FALSE, font.characterSet,
                                  OUT_STROKE_PRECIS, CLIP_STROKE_PRECIS, ANTIALIASED_QUALITY, VARIABLE_PITCH,
                                  font.face.c_str()));
  if (!gdiFont) return false;
  CMemoryDC dc;
  const CSelection selected = dc.Select(gdiFont);

  const std::vector<std::string_view> lines = SplitLines(annotation.text);
  std::vector<int> tops;
  CSize size{TEXT_SLACK, lines.empty() ? TEXT_SLACK : 0};
  for (const std::string_view line : lines) {
    const CSize extent = dc.TextSize(line);
    tops.push_back(size.cy);
    size = {std::max(size.cx, extent.cx + TEXT_SLACK), size.cy + extent.cy + LINE_GAP};
  }
  return DrawMask(dc, size, mask, [&] {
    for (size_t i = 0; i < lines.size(); ++i) dc.Text({0, tops[i]}, lines[i], WHITE);
  });
}

bool DrawBubble(const CBubbleShape& shape, CQxImage& mask) {
  CMemoryDC dc;
  return DrawMask(dc, shape.size, mask, [&] {
    dc.RoundBox(shape.body, shape.corner, WHITE, WHITE);
    const CSelection pen = dc.Select(GetStockObject(WHITE_PEN));
    const CSelection brush = dc.Select(GetStockObject(WHITE_BRUSH));
    const auto& [tip, first, second] = shape.pointer;
    const POINT triangle[] = {{tip.x, tip.y}, {first.x, first.y}, {second.x, second.y}};
    Polygon(dc, triangle, std::size(triangle));
  });
}

SharedImage RenderCallout(const CAnnotation& annotation, const CCalloutFont& font) {
  CQxImage textMask;
  if (!RenderTextLines(annotation, font, textMask)) return nullptr;
  const CBubbleShape shape = ShapeBubble(textMask.Size(), annotation.pointTo, annotation.angle);
  CQxImage bubbleMask;
  return DrawBubble(shape, bubbleMask) ? ComposeImage(textMask, bubbleMask, shape.body, annotation) : nullptr;
}
