#include "recorder/ui/ObjectList.h"

#include <commctrl.h>

#include "base/Format.h"
#include "framework/Resources.h"
#include "recorder/edit/Period.h"
#include "recorder/ui/Resource.h"

namespace {

constexpr DWORD STYLE =
    WS_CHILD | WS_VISIBLE | LVS_LIST | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_ALIGNLEFT | LVS_NOCOLUMNHEADER;
constexpr DWORD EXTENDED_STYLE = LVS_EX_FULLROWSELECT | LVS_EX_HIDELABELS;
constexpr int COLUMN_WIDTHS[] = {80, 40, 200};  // Layout units.
constexpr int LIST_MODE_WIDTH = 110;            // An icon and the longest period.

constexpr int ICON_SIDE = 16;
constexpr int ICON_LIST_GROWTH = 3;
constexpr COLORREF ICON_MASK_COLOR = 0x00FF00;

}  // namespace

bool CObjectList::Create(HWND parent, int id, HFONT font) {
  m_handle = CreateWindowExA(0, WC_LISTVIEWA, "", STYLE, 0, 0, 0, 0, parent,
                             reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), ProgramInstance(), nullptr);
  if (!m_handle) return false;
  ListView_SetExtendedListViewStyleEx(m_handle, EXTENDED_STYLE, EXTENDED_STYLE);
  AddColumns();
  SetFont(font);
  // The control takes the icons over.
  const HIMAGELIST icons =
      ImageList_LoadImageA(ProgramInstance(), MAKEINTRESOURCEA(IDB_OBJECT_TYPES), ICON_SIDE, ICON_LIST_GROWTH,
                           ICON_MASK_COLOR, IMAGE_BITMAP, LR_CREATEDIBSECTION);
  Send(LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(icons));
  return true;
}

void CObjectList::AddColumns() const {
  int index = 0;
  for (int width : COLUMN_WIDTHS) {
    LVCOLUMNA column{};
    column.mask = LVCF_WIDTH;
    column.cx = Scale(width);
    Send(LVM_INSERTCOLUMNA, index++, reinterpret_cast<LPARAM>(&column));
  }
}

CObjectList::CRow CObjectList::RowOf(const CExObject& object, size_t place) {
  const uint32_t start = object.start;
  const uint32_t end = object.end;
  const CRect& rect = object.rect;
  return {place,
          object.type - EXOBJ_ZOOM,
          {Format("%u:%02u->%u:%02u", MinutesOf(start), SecondsOf(start), MinutesOf(end), SecondsOf(end)),
           Format("%.1f(s)", (end - start) / 100.0),
           Format("(%d,%d,%d,%d)", rect.left, rect.top, rect.right, rect.bottom)}};
}

void CObjectList::Fill(std::optional<uint32_t> time) {
  std::vector<CRow> rows;
  for (size_t place = m_project.objects.size(); place-- > 0;) {
    const CExObject& object = *m_project.objects[place];
    if (!time || (object.start <= *time && *time <= object.end)) rows.push_back(RowOf(object, place));
  }
  if (rows == m_rows) return;  // Playback asks many times a second.

  m_rows = std::move(rows);
  m_filling = true;
  Send(LVM_DELETEALLITEMS);
  int index = 0;
  for (const CRow& row : m_rows) InsertRow(index++, row);
  Send(LVM_SETCOLUMNWIDTH, 0, Scale(LIST_MODE_WIDTH));
  m_filling = false;
}

void CObjectList::InsertRow(int index, CRow row) const {
  LVITEMA item{};
  item.mask = LVIF_TEXT | LVIF_IMAGE;
  item.iItem = index;
  item.iImage = row.icon;
  for (std::string& text : row.texts) {
    item.pszText = text.data();
    Send(item.iSubItem == 0 ? LVM_INSERTITEMA : LVM_SETITEMTEXTA, index, reinterpret_cast<LPARAM>(&item));
    ++item.iSubItem;
  }
}

std::shared_ptr<CExObject> CObjectList::ObjectIn(size_t row) const {
  if (row >= m_rows.size() || m_rows[row].place >= m_project.objects.size()) return nullptr;
  return m_project.objects[m_rows[row].place];
}

std::shared_ptr<CExObject> CObjectList::Selection() const {
  return ObjectIn(static_cast<size_t>(Send(LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED)));
}

void CObjectList::Select(const CExObject* object) {
  if (object == Selection().get()) return;
  m_filling = true;
  for (size_t row = 0; row < m_rows.size(); ++row) {
    const bool isIt = ObjectIn(row).get() == object;
    ListView_SetItemState(m_handle, row, isIt ? LVIS_SELECTED : 0, LVIS_SELECTED | LVIS_FOCUSED);
    if (isIt) Send(LVM_ENSUREVISIBLE, row, FALSE);
  }
  m_filling = false;
}
