#pragma once

#include <functional>

#include "imaging/FastResizerForShow.h"
#include "recorder/export/ActiveObjects.h"
#include "recorder/export/AviScene.h"
#include "recorder/export/Export.h"

constexpr uint32_t AVI_FRAME_RATE = 15;

// Takes the next frame of the video. False ends the rendering.
using FrameSink = std::function<bool(const CQxImage& frame)>;

// Renders a movie as duration x 15 / 100 frames. Frames carry no stamps, so their number is the clock: frame
// k shows what happened before k x 100 / 15 centiseconds. A smooth zoom or a fade is played out over the next
// few frames while the movie stands still, and the movie then catches up.
class CAviTimeline {
 public:
  CAviTimeline(const CExportSource& source, const CCursorImages& cursorImages, FrameSink sink);

  // Once only. False when the movie has no picture or is shorter than a frame, when a picture cannot be read
  // or decoded, and when the sink refuses one.
  bool Render(const ExportProgress& progress);

 private:
  uint32_t FrameTime() const;
  bool ShowFirstPicture();
  bool ShowPicture(size_t index);
  bool ConsumeEntries(uint32_t time);
  bool ChangeZoom();
  bool Advance();
  bool CrossFade(int percent);
  bool WriteAviFrame(const CRect& area, const CQxImage* image);

  const CExportSource m_source;
  const FrameSink m_sink;
  const uint32_t m_frameCount;
  uint32_t m_frameIndex = 0;
  uint32_t m_previousTime = 0;
  size_t m_nextEntry = 0;
  size_t m_firstPictureEnd = 0;  // The frames before this entry were decoded ahead of their time.

  CSCV2Decoder m_decoder;
  CActiveObjects m_objects;
  CRect m_zoomArea;
  CAviScene m_scene;
  CAviScene m_sceneBeforeFade;
  CQxImage m_blended;
  CFastResizerForShow m_resizer;
  CQxImage m_zoomed;
};
