// The Edit page's selected object, its pane and the list of objects.

#include "recorder/capture/Global.h"
#include "recorder/edit/ObjectPlacement.h"
#include "recorder/edit/OpenProject.h"
#include "recorder/ui/EditPage.h"
#include "recorder/ui/Messages.h"
#include "recorder/ui/OpenMovie.h"
#include "recorder/ui/Resource.h"

namespace {

// Matches the order of the AddTab calls in OnCreate, which add the tab of the current objects
// first, as 0.
constexpr int TAB_ALL_OBJECTS = 1;

}  // namespace

void CEditPage::AddObject(const ObjectPtr& object) {
  // Without a frame there is no size from which to place the object.
  if (!Frame().HasPixels()) return;
  StopPlayback();
  InitNewObject(*object, Movie().GetCurTime(), Movie().GetDuration(), Frame().Size());
  theGlobal.InsertObject(object);
  RefreshObjectList();
  // Set before BeginEditing, which reads it to keep Delete disabled for a new object. The history
  // learns of the object only when it is applied, left or deleted.
  m_justCreated = true;
  BeginEditing(object);
}

void CEditPage::DeleteSelectedObject() {
  // The copy keeps the object alive and known after EndEditing has cleared m_selected.
  const ObjectPtr object = m_selected;
  EndEditing();
  theGlobal.DeleteObject(object.get());
  theHistory.Record("DeleteObject");
  RefreshObjectList();
  RequestRender(false);
}

// Leaving an object this way neither applies nor cancels its pane. A new object stays, as a step to undo.
void CEditPage::SelectObject(const ObjectPtr& object) {
  // Also stops recursion: when BeginEditing selects the row in the list, the list's notice leads
  // back here with the object that is already selected.
  if (object == m_selected || Movie().IsLoading()) return;
  if (m_selected) {
    PaneOf(*m_selected).FinishTyping();
    // Read first, since EndEditing resets the flag.
    const bool wasNew = m_justCreated;
    EndEditing();
    if (wasNew) theHistory.Record("ObjectChange");
  }
  if (object) BeginEditing(object);
}

void CEditPage::BeginEditing(const ObjectPtr& object) {
  m_selected = object;
  StopPlayback();
  const uint32_t now = Movie().GetCurTime();
  // Both ends count as inside. An object from 2000 to 6000 is shown at 4000 when the movie stands
  // outside that span.
  if (now < object->start || now > object->end) thePlayThread.Seek((object->start + object->end) / 2);

  CPropertyPane& pane = PaneOf(*object);
  pane.SetObject(*object);
  pane.Show();
  if (!m_objectList.HasFocus()) pane.TakeFocus();  // The list keeps its arrow keys.
  DisableEditButtons();
  Item(IDC_DELETE).Enable(!m_justCreated);
  m_objectList.Select(object.get());
}

void CEditPage::EndEditing() {
  // Comes first, because EndDrag still needs m_selected to update its image.
  EndDrag();
  CPropertyPane& pane = PaneOf(*m_selected);
  pane.ReleaseObject();
  m_selected = nullptr;
  m_justCreated = false;
  EnableEditButtons();
  Item(IDC_DELETE).Enable(false);
  // Moves the focus while the pane is still visible, or the keyboard would stay with a hidden
  // control.
  if (IsChild(pane, GetFocus())) SetFocus(*this);
  pane.Show(false);
  RequestRender(false);
}

// The types must be consecutive from EXOBJ_ZOOM and in the order of Panes(): EXOBJ_ZOOM gives
// index 0, the zoom pane.
CPropertyPane& CEditPage::PaneOf(const CExObject& object) { return *Panes()[object.type - EXOBJ_ZOOM]; }

void CEditPage::OnPaneNotify(WPARAM code, LPARAM) {
  // The code below uses the selected object, so a notice without one is dropped.
  if (!m_selected) return;
  if (code == PANE_PREVIEW) return RequestRender(false);
  if (code == PANE_CANCEL && m_justCreated) return DeleteSelectedObject();

  EndEditing();
  if (code == PANE_APPLY) theHistory.Record("ObjectChange");
  RefreshObjectList();
}

void CEditPage::RefreshObjectList() {
  const bool showAll = m_tabs.GetCurSel() == TAB_ALL_OBJECTS;
  // No time means all objects; a time limits the list to that moment.
  m_objectList.Fill(showAll ? std::nullopt : std::optional(Movie().GetCurTime()));
  m_objectList.Select(m_selected.get());
}

void CEditPage::OnNotify(const NMHDR&) {
  // Filling changes items too. Taking those notices for the user's choice could end the editing in
  // progress.
  if (!m_objectList.IsFilling()) SelectObject(m_objectList.Selection());
}
