#pragma once

#include <deque>
#include <mutex>

#include "framework/WinThread.h"
#include "recorder/movie/PreviewComposer.h"

// Posted to the page at least once for each picture of the preview, which it then fetches with TakePicture.
constexpr UINT WM_PREVIEW_READY = WM_APP + 1;

// Composes the Edit page's preview in the background. It works on copies of the objects and draws into no
// window, so the UI thread, which calls everything here, never has to wait for it.
class CRenderThread : public CWinThread {
 public:
  CRenderThread(const CProjectState& project, const CQovPlayer& movie)
      : m_project(project), m_movie(movie), m_composer(movie, m_cursorImages) {}
  ~CRenderThread() override { EndThread(); }

  bool Start(HWND page);
  // Without a page, requests are dropped.
  void SetPage(HWND page) { m_page = page; }

  // The objects whose span covers the movie's current time, in the order of the list.
  ObjectList RefreshVisibleObjects() const;
  // The first zoom among them, or null.
  std::shared_ptr<CExObject> GetActiveZoom() const;

  // The next request fades the objects that start or end in (from, to] and ask for it.
  void CollectFadingObjects(uint32_t from, uint32_t to);
  // Renders the objects as they are now. With `refetch`, over the movie's current picture.
  void RequestRender(bool refetch);

  // The oldest picture not yet taken, which becomes the one that GetFrameImage gives.
  std::optional<CPreviewPicture> TakePicture();
  // Without pixels before the first picture. Valid until the next TakePicture.
  const CQxImage& GetFrameImage() const { return *m_composedFrame; }

  // Loaded from the program's icons at the first call.
  const CCursorImages& LoadCursorImages();

 private:
  bool InitInstance() override;
  void Publish(CPreviewPicture picture);

  const CProjectState& m_project;
  const CQovPlayer& m_movie;
  CCursorImages m_cursorImages;
  CPreviewComposer m_composer;  // The render thread's.
  std::atomic<HWND> m_page = nullptr;

  // The UI thread's. The fades refer to the objects of the list.
  std::vector<CFadingObject> m_fadingObjects;   // For the next request.
  std::vector<CFadingObject> m_requestedFades;  // Of the last one.
  SharedImage m_composedFrame = std::make_shared<CQxImage>();

  std::mutex m_lock;  // Guards what follows.
  std::optional<CRenderRequest> m_request;
  std::deque<CPreviewPicture> m_pictures;
};

extern CRenderThread theRenderThread;
