#include "recorder/ui/PropAnnotation.h"

#include <cmath>

#include "framework/CommonDialogs.h"
#include "recorder/capture/StringTab.h"
#include "recorder/movie/RenderThread.h"
#include "recorder/ui/Look.h"
#include "recorder/ui/Resource.h"

namespace {

enum Tab { TAB_GENERAL, TAB_TEXT };

constexpr int GENERAL_CONTROLS[] = {IDC_PERIOD_LABEL,  IDC_PREVIEW_LABEL, IDC_ANNOTATION_PREVIEW,
                                    IDC_OPACITY_LABEL, IDC_ADJUST_LABEL,  IDC_SET_PERIOD,
                                    IDC_PERIOD,        IDC_EDIT_TEXT,     IDC_FADE_IN,
                                    IDC_FADE_OUT,      IDC_OPACITY,       IDC_OPACITY_SPIN};
constexpr int TEXT_CONTROLS[] = {IDC_FONT_GROUP, IDC_COLOR_GROUP, IDC_TEXT_GROUP,  IDC_POINT_GROUP,
                                 IDC_FORE_LABEL, IDC_BACK_LABEL,  IDC_ANGLE_LABEL, IDC_FORE_COLOR,
                                 IDC_BACK_COLOR, IDC_FONT,        IDC_BOLD,        IDC_UNDERLINE,
                                 IDC_ITALIC,     IDC_TEXT,        IDC_POINT_TO,    IDC_BACK_CLOUD};

constexpr UINT TYPING_PERIOD_MS = 1500;
constexpr size_t LONGEST_TEXT = 500;

// Layout units.
constexpr int TABS_HEIGHT = 25;
constexpr int TEXT_TAB_TOP = 30;
constexpr int GAP = 5;
constexpr int DIAL_SIDE = 30;

int CALLBACK EnumFontProc(const LOGFONTA* font, const TEXTMETRICA*, DWORD type, LPARAM context) {
  const CWindow list = reinterpret_cast<HWND>(context);
  const auto face = reinterpret_cast<LPARAM>(font->lfFaceName);
  // The faces that begin with @ are for vertical writing.
  if ((type & TRUETYPE_FONTTYPE) && font->lfFaceName[0] != '@' &&
      list.Send(CB_FINDSTRINGEXACT, -1, face) == CB_ERR)
    list.Send(CB_SETITEMDATA, list.Send(CB_ADDSTRING, 0, face), font->lfCharSet);
  return TRUE;
}

}  // namespace

CPropAnnotation::CPropAnnotation() : CPaneOf(IDD_PROP_ANNOTATION) {
  MapMessage(WM_TAB_CHANGED, [this](WPARAM, LPARAM) { OnTabChanged(); });
  MapCommand(IDC_EDIT_TEXT, &CPropAnnotation::OnBnClickedEditText);
  MapControl(IDC_TEXT, EN_CHANGE, &CPropAnnotation::OnEnChangeText);
  MapControl(IDC_FONT, CBN_SELCHANGE, &CPropAnnotation::OnCbnSelchangeFont);
  MapCommand(IDC_BOLD, &CPropAnnotation::OnBnClickedBold);
  MapCommand(IDC_ITALIC, &CPropAnnotation::OnBnClickedItalic);
  MapCommand(IDC_UNDERLINE, &CPropAnnotation::OnBnClickedUnderline);
  MapCommand(IDC_BACK_CLOUD, &CPropAnnotation::OnBnClickedBackCloud);
  MapCommand(IDC_POINT_TO, &CPropAnnotation::OnBnClickedPointTo);
  MapCommand(IDC_FORE_COLOR, &CPropAnnotation::OnStnClickedForeColor);
  MapCommand(IDC_BACK_COLOR, &CPropAnnotation::OnStnClickedBackColor);
}

bool CPropAnnotation::OnCreate() {
  StartTimer(TIMER_UI, TYPING_PERIOD_MS);
  return m_tabs.Create(*this, IDW_ANNOTATION_TABS, WS_VISIBLE | WS_TABSTOP);
}

// The template has the controls of the Text tab below all the others.
void CPropAnnotation::OnInitialUpdate() {
  FillFontCombo();
  CPaneOf::OnInitialUpdate();

  const int formerTop = ItemRect(IDC_FONT_GROUP).top;
  for (const int id : TEXT_CONTROLS) {
    const CRect rect = ItemRect(id);
    Item(id).MoveTo({rect.left, rect.top - formerTop + Scale(TEXT_TAB_TOP)});
  }
  SetScrollSize({FormSize().cx, formerTop + Scale(GAP)});

  m_tabs.AddTab(theStringTab.GetString("general"));
  m_tabs.AddTab(theStringTab.GetString("text"));
  OnBnClickedEditText();
}

void CPropAnnotation::FillFontCombo() {
  EnumFontFamiliesA(CClientDC(*this), nullptr, EnumFontProc, reinterpret_cast<LPARAM>(HWND{Item(IDC_FONT)}));
}

void CPropAnnotation::DoDataExchange(CDataExchange& exchange) {
  exchange.Index(IDC_FONT, m_fontIndex);
  exchange.Check(IDC_BOLD, m_bold);
  exchange.Check(IDC_ITALIC, m_italic);
  exchange.Check(IDC_UNDERLINE, m_underline);
  exchange.Check(IDC_BACK_CLOUD, m_backCloud);
  exchange.Check(IDC_POINT_TO, m_pointTo);
  exchange.Text(IDC_TEXT, m_text, LONGEST_TEXT);
  CPaneOf::DoDataExchange(exchange);
}

void CPropAnnotation::SetObject(CExObject& object) {
  const auto& annotation = static_cast<const CAnnotation&>(object);
  m_text = annotation.text.substr(0, LONGEST_TEXT);
  m_textChanged = false;
  m_bold = annotation.bold;
  m_italic = annotation.italic;
  m_underline = annotation.underline;
  m_backCloud = annotation.backCloud;
  m_pointTo = annotation.pointTo;
  m_foreColor = annotation.foreColor;
  m_backColor = annotation.backColor;
  CPaneOf::SetObject(object);

  const CWindow fonts = Item(IDC_FONT);
  fonts.Send(CB_SETCURSEL,
             fonts.Send(CB_FINDSTRING, -1, reinterpret_cast<LPARAM>(annotation.faceName.c_str())));
  UpdateStyleButtons();
}

void CPropAnnotation::TakeFocus() { SetFocus(Item(m_tabs.GetCurSel() == TAB_TEXT ? IDC_TEXT : IDOK)); }

void CPropAnnotation::ApplyLastStyle(CAnnotation& annotation) const {
  const std::optional<CCalloutFont> font = ChosenFont();
  if (!font) return;
  annotation.faceName = font->face;
  annotation.fadeIn = m_fadeIn;
  annotation.fadeOut = m_fadeOut;
  ApplyStyle(annotation);
}

void CPropAnnotation::ApplyStyle(CAnnotation& annotation) const {
  annotation.bold = m_bold;
  annotation.italic = m_italic;
  annotation.underline = m_underline;
  annotation.backCloud = m_backCloud;
  annotation.foreColor = m_foreColor;
  annotation.backColor = m_backColor;
}

std::optional<CCalloutFont> CPropAnnotation::ChosenFont() const {
  if (m_fontIndex < 0) return std::nullopt;
  char face[LF_FACESIZE] = "";
  Item(IDC_FONT).Send(CB_GETLBTEXT, m_fontIndex, reinterpret_cast<LPARAM>(face));
  return CCalloutFont{face, static_cast<uint8_t>(Item(IDC_FONT).Send(CB_GETITEMDATA, m_fontIndex))};
}

// Only a bubble can have a pointer, and only a pointer an angle.
void CPropAnnotation::UpdateStyleButtons() {
  Item(IDC_POINT_TO).Enable(m_backCloud);
  Item(IDC_ANGLE_LABEL).Enable(m_backCloud && m_pointTo);
}

// When the picture cannot be made, the annotation keeps its last one.
void CPropAnnotation::RebuildImage() {
  m_textChanged = false;
  ReadControls();
  if (!m_object) return;
  UpdateStyleButtons();
  CAnnotation& annotation = Object();
  const std::optional<CCalloutFont> font = ChosenFont();
  if (font) annotation.faceName = font->face;
  annotation.text = m_text;
  annotation.pointTo = m_pointTo;
  ApplyStyle(annotation);
  Invalidate();

  SharedImage picture = RenderCallout(annotation, font.value_or(CCalloutFont()));
  if (!picture) return;
  annotation.source = std::move(picture);
  UpdateObjectSize(annotation, theRenderThread.GetFrameImage().Height());
  Notify(PANE_PREVIEW);
}

void CPropAnnotation::FinishTyping() {
  if (m_object && m_textChanged) RebuildImage();
}

void CPropAnnotation::OnBnClickedEditText() {
  m_tabs.SetCurSel(TAB_TEXT);
  m_tabs.Invalidate();
  OnTabChanged();
}

void CPropAnnotation::OnTabChanged() {
  for (const int id : GENERAL_CONTROLS) Item(id).Show(m_tabs.GetCurSel() == TAB_GENERAL);
  for (const int id : TEXT_CONTROLS) Item(id).Show(m_tabs.GetCurSel() == TAB_TEXT);
  RedrawWindowNow();
}

void CPropAnnotation::PickColor(uint32_t& color) {
  const std::optional<COLORREF> choice = AskColor(color);
  if (!choice) return;
  color = *choice;
  RebuildImage();
}

void CPropAnnotation::OnLButtonDown(CPoint point, UINT) {
  if (!m_object || m_tabs.GetCurSel() != TAB_TEXT || !Object().pointTo || !DialRect().Contains(point)) return;
  const CPoint centre = CenterOf(DialRect());
  if (point != centre) Object().angle = std::atan2(point.y - centre.y, point.x - centre.x);
  RebuildImage();
}

void CPropAnnotation::OnSize() {
  m_tabs.Move(CRect::At(-ScrollPosition().x, -ScrollPosition().y, ClientRect().right, Scale(TABS_HEIGHT)));
}

void CPropAnnotation::OnPaint(CDC& dc) {
  if (!m_object) return;
  if (m_tabs.GetCurSel() == TAB_GENERAL) return DrawSource(dc, IDC_ANNOTATION_PREVIEW);
  DrawColorSwatches(dc);
  DrawAngleDial(dc);
}

void CPropAnnotation::DrawColorSwatches(CDC& dc) const {
  dc.Fill(ItemRect(IDC_FORE_COLOR).Deflated(1, 1), m_foreColor);
  dc.Fill(ItemRect(IDC_BACK_COLOR).Deflated(1, 1), m_backColor);
}

CRect CPropAnnotation::DialRect() const {
  const CRect label = ItemRect(IDC_ANGLE_LABEL);
  return CRect::At(label.right + Scale(GAP), label.top, Scale(DIAL_SIDE), Scale(DIAL_SIDE));
}

void CPropAnnotation::DrawAngleDial(CDC& dc) const {
  const CRect dial = DialRect();
  const CPen pen = MakePen(Object().pointTo ? BLACK : SILVER);
  const CSelection selected = dc.Select(pen);
  Ellipse(dc, dial.left, dial.top, dial.right, dial.bottom);

  const CPoint centre = CenterOf(dial);
  const double radius = dial.Width() / 2.0;
  dc.Lines({centre,
            {static_cast<int>(centre.x + radius * std::cos(Object().angle)),
             static_cast<int>(centre.y + radius * std::sin(Object().angle))}});
}
