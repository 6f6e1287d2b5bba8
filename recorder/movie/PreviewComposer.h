#pragma once

#include <functional>
#include <optional>

#include "recorder/movie/Composition.h"
#include "recorder/movie/QovPlayer.h"

struct CFadingObject {
  std::shared_ptr<const CExObject> object;
  bool isFadingIn = false;
};

// What one render shows. The objects are copies, which nobody else changes.
struct CRenderRequest {
  bool refetch = false;  // Take the movie's picture anew.
  ObjectList visibleObjects;
  std::vector<CFadingObject> fadingObjects;  // The pictures among these are not among the visible ones.
};

// A finished picture of the preview.
struct CPreviewPicture {
  struct CZoomStep {
    CRect area;
    int alpha = 0;  // From 0 for the whole frame to 255 for the area.
  };

  SharedImage image;
  std::optional<CZoomStep> zoomStep;  // While a zoom moves.
};

// Composes the preview: the movie's picture, mosaics and tints, pictures and callouts, and the cursor.
class CPreviewComposer {
 public:
  CPreviewComposer(const CQovPlayer& movie, const CCursorImages& cursorImages)
      : m_movie(movie), m_cursorImages(cursorImages) {}

  // Hands `show` one picture, or the five steps of a fade; none before the movie has a picture.
  void Render(const CRenderRequest& request, const std::function<void(CPreviewPicture)>& show);

 private:
  // A copy of `source` to paint on, in a frame that no picture handed out still shows; null without memory.
  std::shared_ptr<CQxImage> FrameFrom(const CQxImage& source);
  void DrawCursor(CQxImage& frame) const;
  void AnimateFades(const CQxImage& fadeBase, const std::vector<CFadingObject>& fading,
                    const std::function<void(CPreviewPicture)>& show);

  const CQovPlayer& m_movie;
  const CCursorImages& m_cursorImages;
  CQxImage m_rawFrame;
  bool m_isRawFrameStale = false;
  // Painted again once nobody else holds them, as a full frame is costly to allocate.
  std::vector<std::shared_ptr<CQxImage>> m_frames;
};
