/*
 * Builds a three-page property sheet (design, link and HTML) for a document's HTML options. Each
 * page is a CHtmlOptPage holding a list of Entry records added in its constructor. CreateControls
 * lays the entries out in a three-column grid, and DoDataExchange moves values both ways through
 * pointers into sheet.m_work, a working copy of CDocProperties. DoModal refreshes m_work, runs the
 * sheet and, on OK, saves the escape setting. It copies m_work back into the document only when
 * something differs, and then marks m_bHtmlOptionsSet. m_pWindow is set only while the sheet runs,
 * so file, colour and background choosers open with the sheet as parent.
 */
#include "convert/CHtmlOptSheet.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/ColorChoice.h"
#include "convert/CBackDlg.h"
#include "foundation/PathHelpers.h"
#include "foundation/SettingAccess.h"
#include "foundation/SettingsTable.h"
#include "foundation/WebText.h"
#include "platform/framework/CPropertySheet.h"
#include "platform/base/CodePage.h"
#include "platform/framework/DialogHelp.h"
#include "platform/desktop/MessageBox.h"

namespace {

// Filters use the description|pattern pair format, ended by "||".
const char kGifFilter[] = "GIFﾌｧｲﾙ(*.GIF) |*.GIF|全てのﾌｧｲﾙ(*.*) |*.*||";
const char kImageFilter[] =
    "画像ﾌｧｲﾙ(*.gif;*.jpg;*.jpeg;*.png) |*.gif;*.jpg;*.jpeg;*.png|GIFﾌｧｲﾙ(*.gif) |*.gif|JPEGﾌｧｲﾙ(*.jpg;*.jpeg) "
    "|*.jpg;*.jpeg|PNGﾌｧｲﾙ(*.png) |*.png|全てのﾌｧｲﾙ(*.*) |*.*||";

using D = CHtmlOptDesignPage;
using H = CHtmlOptHtmlPage;
// The fields are, in order: browse-button ID, text-field ID, default extension, initial name,
// filter, title and nameOnly. The design-page pickers keep only the file name.
const CHtmlFilePicker kNextImage{D::IDC_NEXT_BROWSE, D::IDC_NEXT, "GIF", "*.GIF", kGifFilter, "ｲﾒｰｼﾞﾌｧｲﾙ名の入力", true};
const CHtmlFilePicker kBeforeImage{D::IDC_BEFORE_BROWSE, D::IDC_BEFORE, "GIF", "*.GIF", kGifFilter,
                                   "ｲﾒｰｼﾞﾌｧｲﾙ名の入力", true};
const CHtmlFilePicker kHeadImage{D::IDC_HEAD_IMAGE_BROWSE, D::IDC_HEAD_IMAGE, "gif", "*.gif;*.jpg;*.png", kImageFilter,
                                 "ﾄｯﾌﾟｲﾒｰｼﾞﾌｧｲﾙ", true};
const CHtmlFilePicker kCss{D::IDC_CSS_BROWSE, D::IDC_CSS, "css", "*.css", kHtmlCssFilter, "CSSﾌｧｲﾙ名", true};
// For the header and insert files nameOnly is false, so the full chosen path is stored.
const CHtmlFilePicker kHeadFile{H::IDC_HEAD_BROWSE, H::IDC_HEAD_FILE, "css", "*.css", kHtmlHeadFilter,
                                "ﾍｯﾀﾞに挿入するﾌｧｲﾙ名", false};
const CHtmlFilePicker kInsUp{H::IDC_UP_BROWSE, H::IDC_INS_UP, "*", "*.*", kHtmlInsertFilter, "上部に挿入するﾌｧｲﾙ名", false};
const CHtmlFilePicker kInsBottom{H::IDC_BOTTOM_BROWSE, H::IDC_INS_BOTTOM, "*", "*.*", kHtmlInsertFilter,
                                 "下部に挿入するﾌｧｲﾙ名", false};

}  // namespace

// An Entry keeps a raw pointer to its field. The field must live as long as the page, which holds
// because the fields are in the sheet or in its m_work.
void CHtmlOptPage::AddCheck(int id, const char* label, int* field) {
  Entry entry;
  entry.kind = Entry::CHECK;
  entry.id = id;
  entry.label = label;
  entry.number = field;
  m_entries.push_back(std::move(entry));
}

// With no picker, the row gets no browse button unless the overload below adds a custom one.
void CHtmlOptPage::AddText(int id, const char* label, CString* field, const CHtmlFilePicker* picker) {
  Entry entry;
  entry.kind = Entry::TEXT;
  entry.id = id;
  entry.label = label;
  entry.text = field;
  entry.picker = picker;
  m_entries.push_back(std::move(entry));
}

// A nonzero buttonId is what makes CreateControls give this text row a custom button in its third
// cell.
void CHtmlOptPage::AddText(int id, const char* label, CString* field, int buttonId, const char* buttonLabel,
                           std::function<void()> action) {
  AddText(id, label, field);
  m_entries.back().buttonId = buttonId;
  m_entries.back().buttonLabel = buttonLabel;
  m_entries.back().action = std::move(action);
}

// The order of the items is the index stored in *field. For example, choosing the third item
// stores 2.
void CHtmlOptPage::AddChoice(int id, const char* label, std::vector<const char*> items, int* field) {
  Entry entry;
  entry.kind = Entry::CHOICE;
  entry.id = id;
  entry.label = label;
  entry.number = field;
  entry.items = std::move(items);
  m_entries.push_back(std::move(entry));
}

void CHtmlOptPage::AddButton(int id, const char* label, std::function<void()> action) {
  Entry entry;
  entry.kind = Entry::BUTTON;
  entry.id = id;
  entry.label = label;
  entry.action = std::move(action);
  m_entries.push_back(std::move(entry));
}

// The handler captures action by reference, so the Entry in m_entries must stay in place. Entries
// must not be added once controls exist.
wxWindow* CHtmlOptPage::MakeButton(wxWindow* page, int id, const char* label, const std::function<void()>& action) {
  auto* button = new wxButton(page, id, CP932ToWx(label));
  // Reading first lets action see the typed values. Refreshing afterwards shows whatever action
  // changed.
  button->Bind(wxEVT_BUTTON, [this, &action](wxCommandEvent&) {
    TransferDataFromWindow();
    action();
    TransferDataToWindow();
  });
  return button;
}

void CHtmlOptPage::CreateControls(wxWindow* page, wxSizer* top) {
  // Every row fills three cells: a label or control, a value control, and a button or spacer.
  auto* grid = new wxFlexGridSizer(3, 4, 6);
  grid->AddGrowableCol(1);
  for (const Entry& entry : m_entries) {
    switch (entry.kind) {
      case Entry::CHECK:
        grid->Add(new wxCheckBox(page, entry.id, CP932ToWx(entry.label)));
        // Check rows pad the other two cells so the grid does not shift.
        grid->AddSpacer(0);
        grid->AddSpacer(0);
        break;
      case Entry::TEXT:
      case Entry::CHOICE: {
        grid->Add(new wxStaticText(page, wxID_ANY, CP932ToWx(entry.label)), 0, wxALIGN_CENTER_VERTICAL);
        if (entry.kind == Entry::TEXT) {
          grid->Add(new wxTextCtrl(page, entry.id, wxEmptyString, wxDefaultPosition, wxSize(220, -1)), 1, wxEXPAND);
        } else {
          auto* choice = new wxChoice(page, entry.id);
          for (const char* item : entry.items) choice->Append(CP932ToWx(item));
          grid->Add(choice);
        }
        if (entry.picker) {
          auto* browse = new wxButton(page, entry.picker->button, CP932ToWx("参照..."));
          // The entry is captured by reference, which has the same rule as in MakeButton.
          browse->Bind(wxEVT_BUTTON, [this, &entry](wxCommandEvent&) { Browse(entry); });
          grid->Add(browse);
        } else if (entry.buttonId != 0) {
          grid->Add(MakeButton(page, entry.buttonId, entry.buttonLabel, entry.action));
        } else {
          grid->AddSpacer(0);
        }
        break;
      }
      case Entry::BUTTON: {
        grid->Add(MakeButton(page, entry.id, entry.label, entry.action));
        grid->AddSpacer(0);
        grid->AddSpacer(0);
        break;
      }
    }
  }
  top->Add(grid, 0, wxALL | wxEXPAND, 8);
}

// save true copies control values into the fields, and false copies the fields into the controls.
// Each entry matches exactly one kind, and BUTTON entries carry no data.
bool CHtmlOptPage::DoDataExchange(bool save) {
  for (const Entry& entry : m_entries) {
    if (entry.kind == Entry::CHECK) DDX_Check(save, entry.id, *entry.number);
    if (entry.kind == Entry::TEXT) DDX_Text(save, entry.id, *entry.text);
    if (entry.kind == Entry::CHOICE) DDX_CBIndex(save, entry.id, *entry.number);
  }
  return true;
}

// Reading first keeps typed edits in the other fields through the refresh that follows.
void CHtmlOptPage::Browse(const Entry& entry) {
  TransferDataFromWindow();
  CString path;
  if (!m_sheet.ChooseFile(*entry.picker, path)) return;
  *entry.text = entry.picker->nameOnly ? GetFileNamePart(path) : path;
  TransferDataToWindow();
}

CHtmlOptDesignPage::CHtmlOptDesignPage(CHtmlOptSheet& sheet) : CHtmlOptPage("デザイン", sheet) {
  // The pages bind to the working copy only. The document changes only in CHtmlOptSheet::DoModal.
  CDocProperties& p = sheet.m_work;
  AddText(IDC_NEXT, "次への画像(&N):", &p.m_strNextImage, &kNextImage);
  AddText(IDC_BEFORE, "前への画像(&P):", &p.m_strBeforeImage, &kBeforeImage);
  AddText(IDC_HEAD_IMAGE, "トップ画像(&I):", &p.m_strHeadImage, &kHeadImage);
  AddText(IDC_HOME_STR, "トップページへのリンクに使う文(&H):", &p.m_strHomeStr);
  AddText(IDC_RETURN_STR, "上位ページへのリンクに使う文(&U): [ページ名]", &p.m_strReturnStr);
  AddText(IDC_CSS, "独自CSSファイル名(&C):", &p.m_strCss, &kCss);
  AddCheck(IDC_CENTER, "タイトルのセンタリング(&T)", &p.m_bCenter);
  AddCheck(IDC_MARGIN, "本文の左右に余白を空ける(&Y)", &p.m_bMargin);
  AddCheck(IDC_CSS_SET, "標準CSSの使用(&S)", &p.m_nCssSet);
  // The button parses the current text into a COLORREF as the starting colour. On OK it writes
  // "#RRGGBB"; for example, RGB(0,128,255) becomes "#0080FF".
  AddText(IDC_CSS_COLOR, "ヘッダ背景色(&H):", &p.m_strCssColor, IDC_COLOR, "...", [&sheet, &p] {
    COLORREF color = ParseHtmlColor(p.m_strCssColor);
    if (sheet.ChooseColor(color)) p.m_strCssColor.Format("#%02X%02X%02X", GetRValue(color), GetGValue(color), GetBValue(color));
  });
  // The background dialog edits the body tag string in the working copy.
  AddButton(IDC_BACKGROUND, "背景の設定(&B)...", [&sheet, &p] { sheet.EditBackground(p.m_strHtmlBody); });
}

CHtmlOptLinkPage::CHtmlOptLinkPage(CHtmlOptSheet& sheet) : CHtmlOptPage("リンク", sheet) {
  CDocProperties& p = sheet.m_work;
  AddCheck(IDC_FULL_PATH, "親階層を表示する(&F)", &p.m_bFullPath);
  AddCheck(IDC_NEXT_LINK, "前後のページへのリンクを上部に表示する(&O)", &p.m_bNextLink);
  AddCheck(IDC_NEXT_BOTTOM, "前後のページへのリンクを下部に表示する(&B)", &p.m_bNextBottom);
  AddCheck(IDC_AUTO_LINK, "テキストエリアのURLを自動でリンク(&A)", &p.m_bAutoLink);
  AddCheck(IDC_IMAGES, "テキストエリアの画像リンクを画像表示タグに変換(&I)", &p.m_bImages);
  AddCheck(IDC_LINK_FILE, "リンクファイルを表示(&L)", &p.m_bLinkFile);
  AddCheck(IDC_LINK_IMAGE, "リンクファイルが画像の時はそのまま表示(&G)", &p.m_bLinkImage);
  AddText(IDC_RETURN_NAME, "戻りページ名(&P):", &p.m_strReturnName);
  AddText(IDC_RETURN_URL, "戻りページURL(&U):", &p.m_strReturnUrl);
}

CHtmlOptHtmlPage::CHtmlOptHtmlPage(CHtmlOptSheet& sheet) : CHtmlOptPage("HTML", sheet) {
  CDocProperties& p = sheet.m_work;
  // m_bNoBR holds the choice index 0, 1 or 2, not a flag.
  AddChoice(IDC_LINE_BREAKS, "改行処理(&R):", {"改行タグを付加", "改行タグをつけない", "PREで囲む"}, &p.m_bNoBR);
  AddText(IDC_HEAD_FILE, "HEADタグ内(&H):", &p.m_strHeadFile, &kHeadFile);
  AddText(IDC_INS_UP, "上部(&U):", &p.m_strInsFileUp, &kInsUp);
  AddText(IDC_INS_BOTTOM, "下部(&B):", &p.m_strInsFileBottom, &kInsBottom);
  AddCheck(IDC_WIKI, "Wiki記法を使用(&W)", &p.m_bWiki);
  // This field is bound to the sheet's m_nHtmlEscape, a global setting, not to the document.
  AddCheck(IDC_HTML_ESCAPE, "HTMLタグのエスケープ(&E)", &sheet.m_nHtmlEscape);
  // m_nOption12 holds the charset index: 0 for UTF-8 and 1 for Shift-JIS.
  AddChoice(IDC_CHARSET, "文字コード(&E):", {"UTF-8", "シフトJIS"}, &p.m_nOption12);
}

// The pages store addresses inside m_work, so m_work must remain the same object. DoModal only
// reassigns its contents.
CHtmlOptSheet::CHtmlOptSheet(wxWindow* parent, CDocProperties& properties)
    : m_work(properties), m_pParent(parent), m_properties(properties), m_design(*this), m_link(*this), m_html(*this) {}

int CHtmlOptSheet::DoModal() {
  // The working copy is refreshed on each run, so every run starts from the document's current
  // values.
  m_work = m_properties;
  m_nHtmlEscape = ReadSetting(Settings::Text::HtmlEscape);
  CPropertySheet sheet(m_pParent, "HTML出力のオプション");
  sheet.AddPage(&m_design);
  sheet.AddPage(&m_link);
  sheet.AddPage(&m_html);
  BindDialogHelp(&sheet, kHelpTopic);
  // m_pWindow is non-null only while the sheet is shown. The choosers below use it as their
  // parent.
  m_pWindow = &sheet;
  const int result = sheet.DoModal();
  m_pWindow = nullptr;
  // Any result other than OK is reported as IDCANCEL, and then neither the setting nor the
  // document is touched.
  if (result != IDOK) return IDCANCEL;
  // The escape setting is written on every OK, even when the document is unchanged.
  WriteSetting(Settings::Text::HtmlEscape, m_nHtmlEscape);
  // OK with nothing changed leaves the document as it was: its options are stored from the first
  // change on, never as the defaults a new outline holds.
  if (m_work == m_properties) return IDOK;
  m_properties = m_work;
  // Marks that the document now carries its own HTML options.
  m_properties.m_bHtmlOptionsSet = 1;
  return IDOK;
}

BOOL CHtmlOptSheet::ChooseFile(const CHtmlFilePicker& picker, CString& path) {
  return ChooseHtmlFile(m_pWindow, picker, path);
}

BOOL CHtmlOptSheet::ChooseColor(COLORREF& color) { return ChooseColorRef(m_pWindow, color); }

BOOL CHtmlOptSheet::EditBackground(CString& bodyTag) { return EditBodyTag(m_pWindow, bodyTag); }
