/*
 * Builds the find dialog in one of three modes and moves the word, seven option boxes, the word
 * mode, the category and the time limits between the controls and the public members. The options
 * are read from the settings in the constructor and, after OK, written back together with the word
 * history. Tree and list modes add the search-target box, the category list and the date range;
 * text mode leaves m_category and the pickers null, and both exchange methods test those pointers.
 * When m_bIme is set, the input method opens as the word field takes focus and closes as it loses
 * it.
 */
#include "app/CSearchDlg.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "foundation/SettingAccess.h"
#include "foundation/SettingsTable.h"
#include "model/CCategoryArray.h"
#include "platform/base/CodePage.h"
#include "platform/com/ComActivation.h"
#include "platform/desktop/DialogButtons.h"
#include "platform/desktop/InputMethod.h"
#include "widgets/CDatePicker.h"
#include "widgets/CTimePicker.h"

namespace {

// The check boxes in member order, with their settings keys in section "System".
struct Option {
  int id;
  const char* label;
  IntKey setting;
};
// The order here is the index into m_check and the order of the member arrays in both exchange
// methods; moving an entry moves all three.
constexpr Option kOptions[] = {
    {CSearchDlg::IDC_CASE, "大文字小文字を区別する(&O)", AsKey(Settings::System::ISearch)},
    {CSearchDlg::IDC_WIDTH, "全角半角を区別する(&Z)", AsKey(Settings::System::ZSearch)},
    {CSearchDlg::IDC_TITLE, "ツリータイトル(&T)", Settings::System::TitleSearch},
    {CSearchDlg::IDC_TEXTAREA, "テキストエリア(&E)", AsKey(Settings::System::TextAreaSearch)},
    {CSearchDlg::IDC_LINK, "リンクファイル名(&L)", AsKey(Settings::System::LinkNameSearch)},
    {CSearchDlg::IDC_REGEXP, "正規表現(&R)", AsKey(Settings::System::RegExp)},
    {CSearchDlg::IDC_SELECT_ONLY, "選択ツリー配下のみ(&S)", AsKey(Settings::System::SearchSelectOnly)},
};

wxString Wx(const char* text) { return CP932ToWx(text); }

}  // namespace

// Checks only that COM can resolve the ProgID to a class id; no object is created.
bool CSearchDlg::RegExpAvailable() {
  CLSID clsid;
  return SUCCEEDED(CLSIDFromProgID("VBScript.RegExp", &clsid));
}

CSearchDlg::CSearchDlg(wxWindow* parent, int mode, const CCategoryArray* categories)
    : wxDialog(parent, IDD, Wx(mode == kListMode ? "検索リスト" : "検索")), m_nMode(mode), m_pCategories(categories) {
  m_bIme = ReadSetting(Settings::View::Ime);
  m_history.SetSection("Search");
  m_history.Load();
  m_bCase = ReadSetting(Settings::System::ISearch);
  m_bWidth = ReadSetting(Settings::System::ZSearch);
  m_nMulti = ReadSetting(Settings::System::MSearchDialog);
  m_bTitle = ReadTitleSearch();
  m_bTextArea = ReadSetting(Settings::System::TextAreaSearch);
  m_bLink = ReadSetting(Settings::System::LinkNameSearch);
  m_bRegExp = ReadSetting(Settings::System::RegExp);
  m_bSelectOnly = ReadSetting(Settings::System::SearchSelectOnly);
  m_timeFrom.SetStatus(COleDateTime::null);
  m_timeTo.SetStatus(COleDateTime::null);
  const bool text = mode == kTextMode;
  // Text mode has no AND entry, so a stored 2 is lowered to 1 (OR).
  if (text && m_nMulti == 2) m_nMulti = 1;

  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* wordRow = new wxBoxSizer(wxHORIZONTAL);
  wordRow->Add(new wxStaticText(this, wxID_ANY, Wx("検索語(&W)：")), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
  m_word = new wxComboBox(this, IDC_WORD, wxEmptyString, wxDefaultPosition, wxSize(320, -1));
  wordRow->Add(m_word, 1, wxEXPAND);
  top->Add(wordRow, 0, wxEXPAND | wxALL, 8);

  for (const Option& option : kOptions) {
    // The entry's position in kOptions, e.g. 5 for the regular-expression box, so m_check follows
    // the table.
    const size_t i = static_cast<size_t>(&option - kOptions);
    m_check[i] = new wxCheckBox(this, option.id, Wx(option.label));
  }
  auto* flags = new wxBoxSizer(wxVERTICAL);
  for (size_t i : {0u, 1u, 5u}) flags->Add(m_check[i], 0, wxBOTTOM, 4);
  auto* multiRow = new wxBoxSizer(wxHORIZONTAL);
  multiRow->Add(new wxStaticText(this, wxID_ANY, Wx("複数語(&M):")), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
  m_multi = new wxChoice(this, IDC_MULTI);
  for (const char* entry : {"単独語", "ＯＲ", "ＡＮＤ"}) m_multi->Append(Wx(entry));
  // Index 2 is the AND entry, matching the lowering of m_nMulti above.
  if (text) m_multi->Delete(2);
  multiRow->Add(m_multi);
  flags->Add(multiRow, 0, wxTOP, 2);

  auto* middle = new wxBoxSizer(wxHORIZONTAL);
  middle->Add(flags, 1, wxEXPAND | wxRIGHT, 8);
  if (!text) {
    auto* targets = new wxStaticBoxSizer(new wxStaticBox(this, IDC_TARGETS, Wx("検索対象")), wxVERTICAL);
    for (size_t i : {2u, 3u, 4u}) targets->Add(m_check[i], 0, wxALL, 2);
    middle->Add(targets, 0, wxEXPAND);
  }
  top->Add(middle, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);
  if (mode == kListMode) top->Add(m_check[6], 0, wxLEFT | wxTOP, 8);

  if (!text) {
    auto* grid = new wxFlexGridSizer(2, wxSize(6, 6));
    grid->Add(new wxStaticText(this, IDC_CATEGORY_LABEL, Wx("カテゴリ(&C):")), 0, wxALIGN_CENTER_VERTICAL);
    m_category = new wxChoice(this, IDC_CATEGORY);
    // Selection 0 is every category and 1 is trees without one; category i of the array lands at i
    // + 2, so m_nCategory is the selection minus one, e.g. the first category gives 1.
    m_category->Append(Wx("全て"));
    m_category->Append(Wx("未設定のみ"));
    if (m_pCategories)
      for (int i = 0; i < m_pCategories->GetCount(); ++i) m_category->Append(Wx(m_pCategories->GetAt(i).Name.str().c_str()));
    grid->Add(m_category, 0, wxEXPAND);
    grid->Add(new wxStaticText(this, IDC_DATE_LABEL, Wx("更新日時(&D):")), 0, wxALIGN_CENTER_VERTICAL);
    auto* dates = new wxBoxSizer(wxHORIZONTAL);
    m_dateFrom = new CDatePicker(this, IDC_DATE_FROM, true);
    m_timePickFrom = new CTimePicker(this, wxID_ANY);
    m_dateTo = new CDatePicker(this, IDC_DATE_TO, true);
    m_timePickTo = new CTimePicker(this, wxID_ANY);
    dates->Add(m_dateFrom);
    dates->Add(m_timePickFrom, 0, wxLEFT, 2);
    dates->Add(new wxStaticText(this, IDC_DATE_DASH, Wx("～")), 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 4);
    dates->Add(m_dateTo);
    dates->Add(m_timePickTo, 0, wxLEFT, 2);
    grid->Add(dates);
    top->Add(grid, 0, wxALL, 8);
  }
  // Only the check boxes that the mode shows stand in the dialog.
  if (text)
    for (size_t i : {2u, 3u, 4u, 6u}) m_check[i]->Hide();
  // Tree mode puts the select-only box into no sizer, so it is hidden here just as the text mode's
  // unplaced boxes are above.
  if (mode == kTreeMode) m_check[6]->Hide();

  top->Add(CreateOkCancelButtons(this), 0, wxEXPAND | wxALL, 8);
  if (auto* ok = FindWindow(wxID_OK)) ok->SetLabel(Wx("検索開始"));
  SetSizerAndFit(top);

  // Runs after the boxes exist: the flag is cleared so the box shows unchecked, and the disabled
  // box makes OK write FALSE.
  if (!RegExpAvailable()) {
    m_bRegExp = FALSE;
    m_check[5]->Disable();
  }
  // Only the regular-expression box is bound; no other box changes anything while the dialog is
  // open.
  Bind(wxEVT_CHECKBOX, &CSearchDlg::OnRegExp, this, IDC_REGEXP);
  m_word->Bind(wxEVT_SET_FOCUS, &CSearchDlg::OnWordFocus, this);
  m_word->Bind(wxEVT_KILL_FOCUS, &CSearchDlg::OnWordBlur, this);
}

CSearchDlg::~CSearchDlg() = default;

bool CSearchDlg::TransferDataToWindow() {
  m_history.FillComboBox(m_word);
  if (!m_strSearch.IsEmpty()) m_word->SetValue(CP932ToWx(m_strSearch.str()));
  // The word stands selected, so that a word typed at once takes its place.
  m_word->SelectAll();
  const BOOL values[] = {m_bCase, m_bWidth, m_bTitle, m_bTextArea, m_bLink, m_bRegExp, m_bSelectOnly};
  for (size_t i = 0; i < std::size(values); ++i) m_check[i]->SetValue(values[i] != FALSE);
  // The width box is disabled while the regular expression is on; OnRegExp keeps this rule as the
  // box is clicked.
  m_check[1]->Enable(!m_bRegExp);
  // The clamp keeps a stored value inside the entries: with two entries in text mode a stray 5
  // becomes 1 and -1 becomes 0.
  m_multi->SetSelection(std::clamp(m_nMulti, 0, static_cast<int>(m_multi->GetCount()) - 1));
  // m_nCategory -1 selects entry 0; a value past the list lands on the last entry.
  if (m_category) m_category->SetSelection(std::clamp(m_nCategory + 1, 0, static_cast<int>(m_category->GetCount()) - 1));
  if (m_dateFrom) {
    ShowLimit(m_timeFrom, m_dateFrom, m_timePickFrom);
    ShowLimit(m_timeTo, m_dateTo, m_timePickTo);
  }
  return true;
}

bool CSearchDlg::TransferDataFromWindow() {
  m_strSearch = WxToCP932(m_word->GetValue());
  BOOL* values[] = {&m_bCase, &m_bWidth, &m_bTitle, &m_bTextArea, &m_bLink, &m_bRegExp, &m_bSelectOnly};
  for (size_t i = 0; i < std::size(values); ++i) *values[i] = m_check[i]->GetValue() ? TRUE : FALSE;
  m_nMulti = m_multi->GetSelection();
  // Each option goes to the key kOptions gives at the same index; boxes hidden by the mode write
  // back the values they were loaded with.
  for (size_t i = 0; i < std::size(values); ++i) WriteSetting(kOptions[i].setting, *values[i]);
  WriteSetting(Settings::System::MSearch, m_nMulti);
  m_history.Add(m_strSearch);
  m_history.Save();
  // Selection 0 gives -1 (every category), 1 gives 0 (trees without one).
  if (m_category) m_nCategory = m_category->GetSelection() - 1;
  if (m_dateFrom) {
    m_timeFrom = ReadLimit(m_dateFrom, m_timePickFrom);
    m_timeTo = ReadLimit(m_dateTo, m_timePickTo);
  }
  return true;
}

// A valid date is joined with the time picker's time of day; any other date, such as the null of
// no limit, is returned as it is.
COleDateTime CSearchDlg::ReadLimit(const CDatePicker* date, const CTimePicker* time) {
  const COleDateTime day = date->GetDate();
  return day.GetStatus() == COleDateTime::valid ? time->GetTimeOn(day) : day;
}

// The date picker takes the limit as is, null included; the time picker shows the limit's time, or
// the current time when there is no limit.
void CSearchDlg::ShowLimit(const COleDateTime& limit, CDatePicker* date, CTimePicker* time) {
  const bool set = limit.GetStatus() == COleDateTime::valid;
  date->SetDate(limit);
  time->SetTimeOf(set ? limit : COleDateTime::GetCurrentTime());
}

// Reads the box itself rather than m_bRegExp, which is updated only on OK.
void CSearchDlg::OnRegExp(wxCommandEvent&) { m_check[1]->Enable(!m_check[5]->GetValue()); }

// Skip lets the combo's own focus handling run. The composition font follows the dialog's font
// when it converts; the input method is then opened and the context released.
void CSearchDlg::OnWordFocus(wxFocusEvent& event) {
  event.Skip();
  if (!m_bIme) return;
  if (HIMC context = ImmGetContext(m_word)) {
    CFont font;
    LOGFONT logFont{};
    if (font.CreateFromWxFont(GetFont()) && font.GetLogFont(&logFont)) ImmSetCompositionFont(context, &logFont);
    ImmSetOpenStatus(context, TRUE);
    ImmReleaseContext(m_word, context);
  }
}

// Closes the input method when the word field loses focus, again only with m_bIme set.
void CSearchDlg::OnWordBlur(wxFocusEvent& event) {
  event.Skip();
  if (!m_bIme) return;
  if (HIMC context = ImmGetContext(m_word)) {
    ImmSetOpenStatus(context, FALSE);
    ImmReleaseContext(m_word, context);
  }
}
