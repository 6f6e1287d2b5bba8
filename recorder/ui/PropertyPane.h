#pragma once

#include "recorder/ui/CreateableFormView.h"

class CExObject;

// The base of the four panes with which the Edit page edits the selected object, in place. A pane posts
// WM_PANE_NOTIFY to the page: PANE_PREVIEW on every visible change, PANE_APPLY after "OK", and PANE_CANCEL
// after "Cancel", when it has restored all but the rectangle. The rectangle is the page's to drag and
// restore.
class CPropertyPane : public CCreateableFormView {
 public:
  // Loads an object of the pane's own type. It stays alive until ReleaseObject.
  virtual void SetObject(CExObject& object) = 0;

  // Lets go of the object, which may be destroyed next. Neither applies nor cancels, and posts nothing.
  virtual void ReleaseObject() = 0;

 protected:
  using CCreateableFormView::CCreateableFormView;
};
