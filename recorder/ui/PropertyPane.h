#pragma once

#include "recorder/edit/ExObject.h"
#include "recorder/edit/Period.h"
#include "recorder/ui/CreateableFormView.h"
#include "recorder/ui/Messages.h"

// The base of the four panes with which the Edit page edits the selected object, in place. A pane posts
// WM_PANE_NOTIFY to the page: PANE_PREVIEW on every visible change, PANE_APPLY after "OK", and PANE_CANCEL
// after "Cancel", when it has put the object back as it was loaded. The period and the fades reach the object
// only with "OK". After its answer a pane leaves the object alone.
class CPropertyPane : public CCreateableFormView {
 public:
  // Loads an object of the pane's own type. It stays alive until ReleaseObject.
  virtual void SetObject(CExObject& object);

  // Gives the object what has been typed and has not reached it yet.
  virtual void FinishTyping() {}
  // Lets go of the object, which may be destroyed next. Neither applies nor cancels, and posts nothing.
  void ReleaseObject();

  // Takes the keyboard, at the control with which editing begins.
  virtual void TakeFocus();

  // Without an object there is nothing that a command could do.
  const CCommand* OnCmdMsg(int id, int code) const override {
    return m_object ? CCreateableFormView::OnCmdMsg(id, code) : nullptr;
  }

 protected:
  explicit CPropertyPane(int templateId);

  // Makes the object equal to the working copy, which is of the same class.
  virtual void CopyObject(CExObject& object, const CExObject& workingCopy) const = 0;

  void DoDataExchange(CDataExchange& exchange) override;
  void OnEraseBkgnd(CDC& dc) override;
  HBRUSH OnCtlColor(CDC& dc, UINT kind) override;

  void Notify(PaneCode code);

  CExObject* m_object = nullptr;
  bool m_fadeIn = false;
  bool m_fadeOut = false;

 private:
  void UpdatePeriodText();
  void OnBnClickedSetPeriod();
  void OnOK();
  void OnCancel();

  std::shared_ptr<const CExObject> m_workingCopy;
  CPeriod m_period;
};

// Gives a pane its object as the class that it is.
template <typename Edited, typename Pane = CPropertyPane>
class CPaneOf : public Pane {
 protected:
  explicit CPaneOf(int templateId) : Pane(templateId) {}

  Edited& Object() const { return static_cast<Edited&>(*this->m_object); }

  void CopyObject(CExObject& object, const CExObject& workingCopy) const override {
    static_cast<Edited&>(object) = static_cast<const Edited&>(workingCopy);
  }
};
