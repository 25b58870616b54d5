/*
 * A dialog for editing one tree item: its title, its link file, its output setting, colour mark,
 * category, two colours and bold flag. The caller fills the m_ fields (and may unpack an existing
 * status with SetStatus), then calls ShowModal. ShowModal runs InitDialog, which reads the
 * add-position and continuous-input settings, fills the categories, shows the fields and places
 * the dialog by the selected row. Every link button first pulls the controls into the fields, then
 * works on m_strLink and pushes the fields back. OK packs output, category and bold into
 * m_nStatus, while Cancel resets the continuous-input setting.
 */
#include "treeview/CTreeEditDlg.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/display.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "app/CKestaEdit.h"
#include "app/CKestavonDoc.h"
#include "app/DateTimeText.h"
#include "app/LinkFileName.h"
#include "app/ProgramDialogs.h"
#include "foundation/PathHelpers.h"
#include "foundation/SettingAccess.h"
#include "foundation/SettingsTable.h"
#include "foundation/TextSearch.h"
#include "model/ATREE.h"
#include "model/CLinkPath.h"
#include "model/DocumentTreeLink.h"
#include "model/OutlineMarks.h"
#include "platform/base/CTime.h"
#include "platform/framework/CWinApp.h"
#include "platform/base/CodePage.h"
#include "platform/base/ColorRef.h"
#include "platform/framework/DialogHelp.h"
#include "platform/framework/FileDialog.h"
#include "platform/desktop/MessageBox.h"
#include "platform/desktop/Shell.h"
#include "platform/desktop/UnkeptCharacters.h"
#include "treeview/CNewLinkFileDlg.h"
#include "treeview/COwnerListBox.h"
#include "treeview/CTreePickerDlg.h"
#include "app/ColorChoice.h"
#include "treeview/TrashFile.h"
#include "model/KvnFile.h"
#include "model/dialogs/FileMessages.h"

namespace {

// Indexed by m_nOutput. The four entries match the four entries of OutputBits in the same order.
constexpr const char* kOutputNames[] = {"章立て文字付きタイトル", "章立て文字無しタイトル", "タイトル無し（テキストのみ）",
                                        "出力しない"};
// Indexed by m_nColorMark; index 0 is the no-mark entry.
constexpr const char* kColorMarks[] = {"なし", "●", "■", "▲", "▼"};
// Indexed by m_nAddPos, which is read from and written back to the TreeAddPos setting.
constexpr const char* kAddPositions[] = {"一番上", "一番下"};
// Links with this prefix name something relative to the document itself or its folder, as
// GetLinkFullPath and OnTreeLink treat them.
constexpr const char* kSameFilePrefix = "file:///./";
constexpr char kFileScheme[] = "file:///";
constexpr int kFileSchemeLength = sizeof kFileScheme - 1;

// The items are CP932 texts converted for the toolkit. No entry is selected until
// TransferDataToWindow sets one.
wxChoice* MakeChoice(wxWindow* parent, int id, const char* const* items, size_t count) {
  auto* choice = new wxChoice(parent, id);
  for (size_t i = 0; i < count; ++i) choice->Append(CP932ToWx(items[i]));
  return choice;
}

// rfind starting at position 0 matches only at the start of the text, so this is a prefix test. An
// empty prefix always matches.
bool StartsWith(const CString& text, const char* prefix) { return text.str().rfind(prefix, 0) == 0; }

}  // namespace

// m_nOutput starts from the InitTitleOut setting; a later SetStatus replaces it. The controls are
// found again by their ids through FindWindow, so each id must stay unique in the dialog.
CTreeEditDlg::CTreeEditDlg(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, CP932ToWx("ツリーの編集"), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE) {
  m_nOutput = ReadSetting(Settings::System::InitTitleOut);

  auto* top = new wxBoxSizer(wxVERTICAL);

  auto* titleRow = new wxBoxSizer(wxHORIZONTAL);
  titleRow->Add(new wxStaticText(this, wxID_ANY, CP932ToWx("タイトル(&1)")), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
  m_editTitle = new CKestaEdit(this, IDC_TITLE, wxEmptyString, wxDefaultPosition, wxSize(340, -1));
  titleRow->Add(m_editTitle, 1, wxRIGHT, 6);
  titleRow->Add(new wxButton(this, IDC_DATE, CP932ToWx("日付(&A)")), 0);
  top->Add(titleRow, 0, wxALL | wxEXPAND, 10);

  auto* linkGroup = new wxStaticBoxSizer(wxVERTICAL, this, CP932ToWx("リンクファイル"));
  wxWindow* box = linkGroup->GetStaticBox();
  // The link edit and its buttons are children of the static box, as wx asks for controls inside a
  // wxStaticBoxSizer.
  m_editLink = new CKestaEdit(box, IDC_LINK);
  linkGroup->Add(m_editLink, 0, wxALL | wxEXPAND, 4);
  auto* linkButtons = new wxBoxSizer(wxHORIZONTAL);
  const std::pair<int, const char*> kLinkButtons[] = {{IDC_BROWSE, "参照(&B)..."}, {IDC_TREELINK, "ﾂﾘｰ(&L)..."},
                                                      {IDC_OPEN, "開く(&O)"},      {IDC_CREATE, "作成(&N)"},
                                                      {IDC_DELETE, "削除(&D)..."}, {IDC_RELEASE, "解除(&R)"}};
  // Each button as wide as the toolkit draws its label with its padding: cut to the text, GTK's
  // padding clips the label's end.
  for (const auto& [id, label] : kLinkButtons) linkButtons->Add(new wxButton(box, id, CP932ToWx(label)), 0, wxRIGHT, 4);
  linkGroup->Add(linkButtons, 0, wxALL, 4);
  top->Add(linkGroup, 0, wxLEFT | wxRIGHT | wxEXPAND, 10);

  // Four columns filled row by row. Row one holds the output label and choice and the colour-mark
  // label and choice. Row two holds the category label and choice and the two colour buttons. The
  // bold box stands alone in row three.
  auto* grid = new wxFlexGridSizer(4, 6, 8);
  const auto label = [this](const char* text, int id = wxID_ANY) {
    return new wxStaticText(this, id, CP932ToWx(text));
  };
  grid->Add(label("出力設定(&T):"), 0, wxALIGN_CENTER_VERTICAL);
  grid->Add(MakeChoice(this, IDC_OUTPUT, kOutputNames, std::size(kOutputNames)), 0, wxEXPAND);
  grid->Add(label("カラーマーク(&M):"), 0, wxALIGN_CENTER_VERTICAL);
  grid->Add(MakeChoice(this, IDC_COLORMARK, kColorMarks, std::size(kColorMarks)), 0, wxEXPAND);
  grid->Add(label("カテゴリ(&C):"), 0, wxALIGN_CENTER_VERTICAL);
  m_comboCategory = new wxChoice(this, IDC_CATEGORY);
  grid->Add(m_comboCategory, 0, wxEXPAND);
  grid->Add(new wxButton(this, IDC_TREECOLOR, CP932ToWx("ツリー色(&I)...")), 0, wxEXPAND);
  grid->Add(new wxButton(this, IDC_MARKCOLOR, CP932ToWx("マーク色(&J)...")), 0, wxEXPAND);
  grid->Add(new wxCheckBox(this, IDC_BOLD, CP932ToWx("太字(&H)")), 0, wxALIGN_CENTER_VERTICAL);
  top->Add(grid, 0, wxALL, 10);

  // Empty here; OnInitDialog builds the created and updated dates into m_strInfo, and
  // TransferDataToWindow shows them.
  top->Add(new wxStaticText(this, IDC_INFO, wxEmptyString), 0, wxLEFT | wxRIGHT | wxEXPAND, 10);

  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  buttons->Add(new wxCheckBox(this, IDC_RENZOKU, CP932ToWx("連続(&S)")), 0, wxALIGN_CENTER_VERTICAL);
  buttons->AddStretchSpacer();
  auto* ok = new wxButton(this, wxID_OK, "OK");
  ok->SetDefault();
  buttons->Add(ok, 0, wxRIGHT, 6);
  buttons->Add(new wxButton(this, wxID_CANCEL, CP932ToWx("ｷｬﾝｾﾙ")), 0, wxRIGHT, 6);
  buttons->Add(new wxButton(this, IDC_HELPBUTTON, CP932ToWx("ヘルプ(&?)")), 0);
  top->Add(buttons, 0, wxALL | wxEXPAND, 10);

  // The add position comes last, so that a dialog without it is the same dialog cut shorter.
  auto* addRow = new wxBoxSizer(wxHORIZONTAL);
  addRow->Add(label("追加位置(&P):", IDC_ADDPOS_LABEL), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
  addRow->Add(MakeChoice(this, IDC_ADDPOS, kAddPositions, std::size(kAddPositions)), 0);
  top->Add(addRow, 0, wxLEFT | wxRIGHT | wxBOTTOM, 10);
  // The fitted size includes the add-position row. OnInitDialog fits again after it may hide that
  // row.
  SetSizerAndFit(top);

  // InitDialog, called from ShowModal, sends this event before the modal loop starts.
  Bind(wxEVT_INIT_DIALOG, &CTreeEditDlg::OnInitDialog, this);
  Bind(wxEVT_BUTTON, &CTreeEditDlg::OnBrowse, this, IDC_BROWSE);
  Bind(wxEVT_BUTTON, &CTreeEditDlg::OnTreeLink, this, IDC_TREELINK);
  Bind(wxEVT_BUTTON, &CTreeEditDlg::OnOpen, this, IDC_OPEN);
  Bind(wxEVT_BUTTON, &CTreeEditDlg::OnCreate, this, IDC_CREATE);
  Bind(wxEVT_BUTTON, &CTreeEditDlg::OnDelete, this, IDC_DELETE);
  Bind(wxEVT_BUTTON, &CTreeEditDlg::OnRelease, this, IDC_RELEASE);
  Bind(wxEVT_BUTTON, &CTreeEditDlg::OnDate, this, IDC_DATE);
  Bind(wxEVT_BUTTON, &CTreeEditDlg::OnTreeColor, this, IDC_TREECOLOR);
  Bind(wxEVT_BUTTON, &CTreeEditDlg::OnMarkColor, this, IDC_MARKCOLOR);
  // OK goes through OnOK, which may refuse to close. Cancel goes through OnCancel, which also
  // resets the continuous-input setting.
  Bind(wxEVT_BUTTON, &CTreeEditDlg::OnOK, this, wxID_OK);
  Bind(wxEVT_BUTTON, &CTreeEditDlg::OnCancel, this, wxID_CANCEL);
  Bind(wxEVT_BUTTON, [](wxCommandEvent&) { ShowHelpTopic(49); }, IDC_HELPBUTTON);
  // ChangeValue sends no text event, so the handlers that set the link through
  // TransferDataToWindow call UpdateLinkButtons themselves.
  m_editLink->Bind(wxEVT_TEXT, &CTreeEditDlg::OnLinkChange, this);
  // Without a calendar to pick from, the date button has nothing to offer.
  FindWindow(IDC_DATE)->Enable(Seam<IDatePicker>::Get() != nullptr);
  BindDialogHelp(this, 199);
}

CTreeEditDlg::~CTreeEditDlg() = default;

// Maps the output choice to status bits. For example, 1 gives 4, 2 gives 12 (4 and 8), and 3 gives
// 28 (4, 8 and 16). An index out of range gives 0, the same as index 0.
DWORD CTreeEditDlg::OutputBits(int output) {
  static constexpr DWORD kBits[] = {0, 4, 12, 28};
  return output >= 0 && output < 4 ? kBits[output] : 0;
}

// The reverse of the packing in OnOK. For example, 28 has bits 3 and 4 and gives output 3, and 12
// has bits 2 and 3 without bit 4 and gives output 2. The category is the byte at bit 16, and bold
// is bit 32.
void CTreeEditDlg::SetStatus(DWORD status) {
  const bool bit2 = (status & 4) != 0, bit3 = (status & 8) != 0, bit4 = (status & 16) != 0;
  if (!bit2 && !bit3)
    m_nOutput = 0;
  else if (bit2 && !bit3)
    m_nOutput = 1;
  else if (bit3 && bit4)
    m_nOutput = 3;
  else if (bit2)
    m_nOutput = 2;
  // Bit 3 alone is no setting: the index stays as it was.
  m_nCategory = static_cast<int>((status >> 16) & 0xFF);
  // A category byte of 255 shows as index 0, the unset entry of the category choice.
  if (m_nCategory == 255) m_nCategory = 0;
  m_bBold = (status & 32) != 0;
}

// Shows the fields without sending text events. A category index beyond the choice's entries
// leaves its selection as it was.
bool CTreeEditDlg::TransferDataToWindow() {
  m_editTitle->ChangeValue(CP932ToWx(m_strTitle.str()));
  m_editLink->ChangeValue(CP932ToWx(m_strLink.str()));
  dynamic_cast<wxCheckBox*>(FindWindow(IDC_RENZOKU))->SetValue(m_bRenzoku != FALSE);
  dynamic_cast<wxChoice*>(FindWindow(IDC_OUTPUT))->SetSelection(m_nOutput);
  dynamic_cast<wxChoice*>(FindWindow(IDC_ADDPOS))->SetSelection(m_nAddPos);
  dynamic_cast<wxChoice*>(FindWindow(IDC_COLORMARK))->SetSelection(m_nColorMark);
  dynamic_cast<wxCheckBox*>(FindWindow(IDC_BOLD))->SetValue(m_bBold != FALSE);
  FindWindow(IDC_INFO)->SetLabel(CP932ToWx(m_strInfo.str()));
  if (m_nCategory >= 0 && m_nCategory < static_cast<int>(m_comboCategory->GetCount()))
    m_comboCategory->SetSelection(m_nCategory);
  return true;
}

// A choice with nothing selected reports -1, which is clamped to index 0. The result of
// TakeFieldTexts is returned, and a false result stops OnOK.
bool CTreeEditDlg::TransferDataFromWindow() {
  const bool kept = TakeFieldTexts(this, {{m_editTitle, &m_strTitle}, {m_editLink, &m_strLink}});
  m_bRenzoku = dynamic_cast<wxCheckBox*>(FindWindow(IDC_RENZOKU))->GetValue();
  m_nOutput = std::max(0, dynamic_cast<wxChoice*>(FindWindow(IDC_OUTPUT))->GetSelection());
  m_nAddPos = std::max(0, dynamic_cast<wxChoice*>(FindWindow(IDC_ADDPOS))->GetSelection());
  m_nColorMark = std::max(0, dynamic_cast<wxChoice*>(FindWindow(IDC_COLORMARK))->GetSelection());
  m_bBold = dynamic_cast<wxCheckBox*>(FindWindow(IDC_BOLD))->GetValue();
  m_nCategory = std::max(0, m_comboCategory->GetSelection());
  return kept;
}

// InitDialog is called explicitly so OnInitDialog has run before the dialog is shown.
int CTreeEditDlg::ShowModal() {
  InitDialog();
  return wxDialog::ShowModal();
}

// Runs on each ShowModal. The add position and continuous input come from the settings every time,
// and m_nInitOutput keeps the output index as it was at opening.
void CTreeEditDlg::OnInitDialog(wxInitDialogEvent&) {
  if (!m_strCaption.IsEmpty()) SetTitle(CP932ToWx(m_strCaption.str()));

  // Rebuilt from the two dates. The created line ends with a line break, so with both dates set
  // the text has two lines.
  m_strInfo.Empty();
  if (!m_strCreate.IsEmpty()) m_strInfo += "作成日：" + m_strCreate + "\n";
  if (!m_strUpdate.IsEmpty()) m_strInfo += "更新日：" + m_strUpdate;
  m_nAddPos = ReadSetting(Settings::System::TreeAddPos);
  m_bRenzoku = ReadSetting(Settings::System::RenzokuInput);
  m_nInitOutput = m_nOutput;
  FillCategories();
  TransferDataToWindow();

  // The title uses the tree list's font only when the setting asks for it, the machine is not a
  // tablet and a list box was given.
  if (ReadSetting(Settings::View::TreeInputFont) && !IsTabletPC() && m_pListBox != nullptr)
    m_editTitle->SetFont(m_pListBox->GetFont());

  // A dialog with the child caption adds under a known parent, so the add-position row is hidden.
  if (m_strCaption == kChildCaption) {
    FindWindow(IDC_ADDPOS_LABEL)->Hide();
    FindWindow(IDC_ADDPOS)->Hide();
  }
  // The information text, the font and the hidden row change the size the controls need.
  GetSizer()->SetSizeHints(this);
  // Placed with the height measured after the refit.
  PlaceDialog(GetSize().GetHeight());
  UpdateLinkButtons();
}

// Mode 1 puts the dialog's left edge at the row's right edge, and mode 2 at the row's left edge.
// Any other mode, or no row rectangle, leaves it where the toolkit put it. It goes below the row
// unless it would pass the bottom of the work area, then above. For example, with a row bottom of
// 900, a height of 300 and a work-area bottom of 1079: 1200 > 1080, so y becomes the row's top
// minus 300.
void CTreeEditDlg::PlaceDialog(int height) {
  const int mode = ReadSetting(Settings::View::TreeEditPos);
  RECT row{};
  if ((mode != 1 && mode != 2) || m_pListBox == nullptr || !m_pListBox->GetItemRect(m_pListBox->GetCurSel(), &row))
    return;
  const wxPoint topLeft = m_pListBox->ClientToScreen(wxPoint(row.left, row.top));
  const wxPoint bottomRight = m_pListBox->ClientToScreen(wxPoint(row.right, row.bottom));
  const int display = wxDisplay::GetFromWindow(m_pListBox);
  // A list box on no known display is measured against display 0.
  const wxRect work = wxDisplay(display == wxNOT_FOUND ? 0u : static_cast<unsigned>(display)).GetClientArea();
  int y = bottomRight.y;
  if (y + height > work.GetBottom() + 1) y = topLeft.y - height;
  const int x = mode == 1 ? bottomRight.x : topLeft.x;
  Move(x, y);
}

// Entry 0 is the unset entry, so category i of the document sits at index i + 1. Without a
// document only that entry is added.
void CTreeEditDlg::FillCategories() {
  m_comboCategory->Clear();
  m_comboCategory->Append(CP932ToWx("未設定"));
  if (m_pDoc != nullptr) {
    const CCategoryArray& categories = m_pDoc->GetTree().GetProperties().GetCategories();
    for (int i = 0; i < categories.GetCount(); ++i) m_comboCategory->Append(CP932ToWx(categories.GetAt(i).Name.str()));
  }
}

// Delete is off for any link containing "://". The tree-link button is on for an empty link, a
// same-file link, a path containing ".kvn/" in any case, or a stored name with the extension .kvn.
void CTreeEditDlg::UpdateLinkButtons() {
  const CString link = WxToCP932(m_editLink->GetValue());
  const bool empty = link.IsEmpty();
  FindWindow(IDC_OPEN)->Enable(!empty);
  FindWindow(IDC_CREATE)->Enable(true);
  FindWindow(IDC_DELETE)->Enable(!empty && link.Find("://") < 0);
  FindWindow(IDC_RELEASE)->Enable(!empty);
  FindWindow(IDC_BROWSE)->Enable(true);
  const bool outline = empty || StartsWith(link, kSameFilePrefix) ||
                       FindTextOpt(link, ".kvn/", 0, FIND_IGNORE_CASE, nullptr) >= 0 ||
                       GetLowerDotExt(GetStoredNamePart(link)) == ".kvn";
  FindWindow(IDC_TREELINK)->Enable(outline);
}

CString CTreeEditDlg::GetLinkFullPath() {
  if (StartsWith(m_strLink, kFileScheme)) {
    const CString top = m_pDoc != nullptr ? m_pDoc->GetTree().GetName(0) : CString();
    // "file:///./x.txt" that names no item of this outline is the file beside the document; any
    // other link names what a tree link names: its outline file ("." the document itself), or a file.
    const bool fileBeside = StartsWith(m_strLink, kSameFilePrefix) && !IsTreeLinkOfDocument(m_strLink, m_strDocPath, top);
    const CString file = fileBeside ? m_strLink.Mid(kFileSchemeLength)
                                    : ReadDocumentTreeLink(m_strLink, m_strDocPath, top).GetPath();
    // "." stands for the document itself, so its own path is returned.
    return file == "." ? m_strDocPath : PlaceLinkPath(m_strDocPath, file);
  }
  return HasUrlScheme(m_strLink) ? m_strLink : PlaceLinkPath(m_strDocPath, m_strLink);
}

// Returns TRUE when the file was made, and also when one already stood at the path, after a
// notice. OnCreate then links to and opens that file. Returns FALSE when the file could not be
// opened or written.
BOOL CTreeEditDlg::WriteNewLinkFile(const char* path, BOOL title, BOOL body) {
  // Only a new file is made: whatever stands at the path (a file, a FIFO) stays as it is.
  const int fd = open(CP932ToUTF8(path).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0 && errno == EEXIST) {
    AfxMessageBox("既にファイルは存在します");
    return TRUE;
  }
  // fdopen takes over the descriptor on success. On failure the descriptor is closed here.
  std::FILE* file = fd >= 0 ? fdopen(fd, "wb") : nullptr;
  if (file == nullptr) {
    if (fd >= 0) close(fd);
    AfxMessageBox("ファイルを作成できません");
    return FALSE;
  }
  CString bytes;
  if (HasExtension(path, ".kvn")) {
    // A native file holding one tree.
    constexpr char kMarks[] = {OutlineMarks::Item::kStatus, '0', OutlineMarks::Item::kView, '1', '\r', '\n', '\0'};
    bytes = m_strTitle + kMarks;
  } else {
    // Neither the title nor the body chosen gives an empty file. Each part chosen ends with CR LF.
    if (title) bytes += m_strTitle + "\r\n";
    if (body) bytes += m_strText + "\r\n";
  }
  // A short write and a failed close are both reported. The stream is closed in either case.
  const bool written = std::fwrite(bytes.str().data(), 1, bytes.str().size(), file) == bytes.str().size();
  if (std::fclose(file) != 0 || !written) {
    AfxMessageBox("ファイルを作成できません");
    return FALSE;
  }
  return TRUE;
}

void CTreeEditDlg::OnLinkChange(wxCommandEvent&) { UpdateLinkButtons(); }

// The filter's label depends on whether the LinkExt pattern is exactly "*.kvn". On cancel FALSE is
// returned and path is left as it was.
BOOL CTreeEditDlg::ChooseLinkFile(const CString& folder, CString& path) {
  const CString pattern = ReadSetting(Settings::System::LinkExt);
  const CString filter = CString(pattern == "*.kvn" ? "ｹｽﾀﾎﾞﾝﾌｧｲﾙ(*.kvn)|" : "ﾕｰｻﾞ設定ﾌｧｲﾙ|") + pattern +
                         "| 全てのﾌｧｲﾙ(*.*) |*.*||";
  FileChoice choice;
  // The pattern stays out of the name box: GTK's chooser would take it for a file's name.
  if (!ChooseFile(this, "ﾌｧｲﾙ名の入力", folder, "", filter, wxFD_OPEN, choice)) return FALSE;
  path = choice.path;
  return TRUE;
}

// The chooser starts in the linked file's folder. With an empty link it starts in the document's
// folder when LinkIniDir is 0, and otherwise in no given folder.
void CTreeEditDlg::OnBrowse(wxCommandEvent&) {
  TransferDataFromWindow();
  CString folder;
  if (!m_strLink.IsEmpty()) {
    // The folder of the file the link names by the one rule for names a document holds. An address
    // (a web page, a tree link) names no folder here, and a folder that is gone is no place to
    // start: the document's folder instead.
    if (!HasUrlScheme(m_strLink)) folder = GetFileFolder(MakeFullPath(m_strDocPath, m_strLink));
    if (!IsFolder(folder)) folder = GetFileFolder(m_strDocPath);
  } else if (ReadSetting(Settings::System::LinkIniDir) == 0) {
    folder = GetFileFolder(m_strDocPath);
  }
  CString chosen;
  if (!ChooseLinkFile(folder, chosen)) return;
  m_strLink = chosen;
  // There are no drives here: every file can be reached from a document that has a folder.
  if (ReadSetting(Settings::System::AbsolutePath) == 0 && !GetFileFolder(m_strDocPath).IsEmpty())
    m_strLink = MakeRelativePath(m_strDocPath, m_strLink);
  TransferDataToWindow();
  UpdateLinkButtons();
}

// A same-file or empty link picks from this document's tree. Any other link reads the outline it
// names into a local tree, which is dropped when this handler returns.
void CTreeEditDlg::OnTreeLink(wxCommandEvent&) {
  TransferDataFromWindow();
  const bool sameFile = m_strLink.IsEmpty() || StartsWith(m_strLink, kSameFilePrefix);
  CLinkPath link(m_strLink);
  ATREE other;
  const ATREE* tree = &other;
  int start = 0;
  if (sameFile) {
    if (m_pDoc == nullptr) return;
    tree = &m_pDoc->GetTree();
    // An empty link starts the picker at the document's current tree; otherwise it starts at the
    // tree the link names.
    start = m_strLink.IsEmpty() ? m_pDoc->GetCurrentTree() : tree->FindTreeByLink(link);
  } else {
    const CString path = PlaceLinkPath(m_strDocPath, link.GetPath());
    // Only read: no lock file is left beside the other document.
    if (path.IsEmpty() || !ShowResult(KvnFile::Open(other, path, 0, false)) || other.GetDirDataCount() <= 0) return;
    start = other.FindTreeByLink(link);
  }
  CTreeRefDlg picker(this);
  picker.m_pTree = tree;
  picker.m_nIndex = start;
  if (picker.ShowModal() != wxID_OK) return;
  // A picked index outside the tree leaves the link as it was.
  if (picker.m_nIndex >= 0 && picker.m_nIndex < tree->GetDirDataCount()) {
    tree->GetTreeLinkText(picker.m_nIndex, link);
    // Links into this document carry "." as their path, which GetLinkFullPath turns back into the
    // document's own path.
    if (sameFile) link.SetPath(".");
    m_strLink = link.MakeTreeLink(TRUE);
  }
  TransferDataToWindow();
  UpdateLinkButtons();
}

void CTreeEditDlg::OnOpen(wxCommandEvent&) {
  TransferDataFromWindow();
  if (m_strLink.IsEmpty()) {
    AfxMessageBox("ファイルを設定してください");
    return;
  }
  const CString path = GetLinkFullPath();
  if (path.IsEmpty()) return;
  if (HasExtension(path, ".kvn")) {
    // An outline opens as a document of the program, so the dialog gives its answer first.
    wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
    OnOK(ok);
  }
  // The link is one path: never a program with arguments. The opener may find no program for the
  // file only once the dialog is gone: its answer is the main window's then.
  constexpr const char* kFailed = "実行に失敗しました";
  // A return below 33 is reported at once. A failure found after the dialog is gone is reported
  // through the callback.
  if (OpenLinkTarget(this, path, nullptr, [] { AfxMessageBox(kFailed); }) < 33) AfxMessageBox(kFailed);
}

// The file name is proposed from the title, the document's path and the outline's folder for new
// link files.
void CTreeEditDlg::OnCreate(wxCommandEvent&) {
  TransferDataFromWindow();
  const CString folder = m_pDoc != nullptr ? m_pDoc->GetTree().GetProperties().m_strNewLinkDir : CString();
  CNewLinkFileDlg dialog(this);
  dialog.m_strFileName = MakeLinkFileName(ApplicationSettings(), m_strTitle, m_strDocPath, folder);
  if (dialog.ShowModal() != wxID_OK) return;
  // A name that leads nowhere from the document (an unsaved one, or above the top folder) makes
  // nothing: created anyway, the file would lie wherever the program runs, away from its link.
  const CString path = PlaceLinkPath(m_strDocPath, dialog.m_strFileName);
  if (path.IsEmpty()) return;
  if (!WriteNewLinkFile(path, dialog.m_bTitle, dialog.m_bBody)) return;
  // The link holds the placed path, not the name typed in the dialog.
  m_strLink = path;
  TransferDataToWindow();
  OpenLinkTarget(this, path);
  UpdateLinkButtons();
}

void CTreeEditDlg::OnDelete(wxCommandEvent&) {
  TransferDataFromWindow();
  const CString path = m_strLink.IsEmpty() ? CString() : GetLinkFullPath();
  if (!path.IsEmpty()) {
    // The link is cleared only when the move to the trash succeeds. A refused or failed move
    // leaves it in place.
    if (AfxMessageBox("ファイル " + path + "を削除しますか？", MB_YESNO | MB_ICONQUESTION) == IDYES) {
      if (MoveToTrash(path)) m_strLink.Empty();
    }
  }
  TransferDataToWindow();
  UpdateLinkButtons();
}

// Only the link text is cleared; the file it named stays where it is.
void CTreeEditDlg::OnRelease(wxCommandEvent&) {
  TransferDataFromWindow();
  m_strLink.Empty();
  TransferDataToWindow();
  UpdateLinkButtons();
}

// The formatted date is written at the caret in the title edit, so no field transfer is needed.
void CTreeEditDlg::OnDate(wxCommandEvent&) {
  CTime date = CTime::GetCurrentTime();
  IDatePicker* picker = Seam<IDatePicker>::Get();
  if (!picker || !picker->PickDate(this, date)) return;
  m_editTitle->WriteText(CP932ToWx(FormatDate(ApplicationSettings(), date).str()));
}

// The controls are taken in before the colour dialog, so the values typed so far survive the
// TransferDataToWindow after it.
void CTreeEditDlg::OnTreeColor(wxCommandEvent&) {
  TransferDataFromWindow();
  ChooseColorRef(this, m_crTree);
  TransferDataToWindow();
}

void CTreeEditDlg::OnMarkColor(wxCommandEvent&) {
  TransferDataFromWindow();
  ChooseColorRef(this, m_crMark);
  TransferDataToWindow();
}

// The two settings are written only when the dialog is accepted.
void CTreeEditDlg::OnOK(wxCommandEvent&) {
  // After the notice of characters that became "?", the user sees them in the edit before OK.
  if (!TransferDataFromWindow()) return;
  if (m_strTitle.IsEmpty()) {
    AfxMessageBox("タイトルが入力されていません");
    return;
  }
  WriteSetting(Settings::System::RenzokuInput, m_bRenzoku ? 1 : 0);
  WriteSetting(Settings::System::TreeAddPos, m_nAddPos);
  // For example, output 2, category 3 and bold give 12 | 0x30000 | 32 = 0x3002C.
  m_nStatus = OutputBits(m_nOutput) | (static_cast<DWORD>(m_nCategory) << 16) | (m_bBold ? 32u : 0u);
  EndModal(wxID_OK);
  // EndModal does not leave this handler, so the trim still reaches m_strTitle before the caller
  // reads it.
  m_strTitle.TrimLeft();
}

// Cancel writes 0 whatever the box shows, so the next dialog opens with continuous input off.
void CTreeEditDlg::OnCancel(wxCommandEvent&) {
  // Continuous input ends with the first cancel.
  WriteSetting(Settings::System::RenzokuInput, 0);
  EndModal(wxID_CANCEL);
}
