// compose_bench STREAM   composes a preview over the first frame of a 1920x1080 movie, against a plain copy
//
// Built in every width, as composing costs more where a full frame is costly to allocate.

#include <cstdio>

#include "bench/Measure.h"
#include "recorder/movie/PreviewComposer.h"

namespace {

constexpr CSize SCREEN{1920, 1080};

// The mosaic covers three quarters of the frame, and each picture a quarter, with every degree of
// transparency.
ObjectList BusyObjects() {
  const CRect middle = CRect::At(SCREEN.cx / 4, SCREEN.cy / 4, SCREEN.cx / 2, SCREEN.cy / 2);
  auto source = std::make_shared<CQxImage>();
  Require(source->Create(256, 1) == QX_OK, "make a picture");
  for (int x = 0; x < source->Width(); ++x) source->Row(0)[x] = CPixel(30, 160, 250, static_cast<uint8_t>(x));

  ObjectList objects{std::make_shared<CBlurObject>()};
  objects.back()->rect = middle;
  for (const int shift : {-301, 0, 301}) {
    auto picture = std::make_shared<CImgObject>();
    picture->source = source;
    picture->rect = middle.Moved(shift, shift / 2);
    picture->UpdateImage();
    objects.push_back(picture);
  }
  return objects;
}

}  // namespace

int main(int argc, char** argv) {
  Require(argc == 2, "understand the arguments");
  CProjectState project;
  CQovPlayer movie(project);
  CQxImage frame, copy;
  Require(movie.SetFile(argv[1]) && movie.Load() && movie.SeekTo(0) && movie.GetImage(frame), "load");
  Require(frame.Size() == SCREEN, "find a 1920x1080 movie");
  const CCursorImages cursorImages;
  CPreviewComposer composer(movie, cursorImages);
  const CRenderRequest request{true, BusyObjects(), {}};

  const double copying = Timed(50, [&] { Require(copy.DuplicateFrom(&frame), "copy"); });
  const double composing = Timed(50, [&] { composer.Render(request, [](const CPreviewPicture&) {}); });
  std::printf("preview %.2f ms, plain copy %.2f ms\n", composing, copying);
  Report("a mosaic and three pictures", composing / copying, "copies of the frame", composing <= 30 * copying,
         "at most 30");
}
