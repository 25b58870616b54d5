/*
 * Lists the hits of the grep document in a virtual report list and links that list to the text
 * pane and to the outline windows. Selecting a row passes the hit's text to the document's
 * CGrepEditView through ShowText. Activating a row activates an open outline window of the hit's
 * file, or opens the file, then locates the hit's tree with FindHitTree and shows it there. The
 * list reads the document's hit vector through m_pHits, which FillList sets, so FillList must run
 * again whenever the hits change. Edit and find commands that reach this view are moved to the
 * text pane: focus and the frame's active view go there, and the command is sent again.
 */
#include "views/CGrepView.h"

#include <wx/listctrl.h>
#include <wx/sizer.h>

#include <algorithm>

#include "app/CKestavonApp.h"
#include "app/CKestavonDoc.h"
#include "app/CPaneLinks.h"
#include "app/SearchSupport.h"
#include "app/StartProgram.h"
#include "foundation/PathHelpers.h"
#include "foundation/SettingAccess.h"
#include "foundation/SettingsTable.h"
#include "model/LinkTarget.h"
#include "platform/framework/CDocTemplate.h"
#include "platform/framework/CMDIChildWnd.h"
#include "platform/framework/CMDIFrameWnd.h"
#include "platform/framework/CWinApp.h"
#include "platform/base/CodePage.h"
#include "platform/framework/FrameworkIds.h"
#include "platform/desktop/MessageBox.h"
#include "resources/CommandIds.h"
#include "views/CBrowserDde.h"
#include "views/CGrepDoc.h"
#include "views/CGrepEditView.h"
#include "views/GrepFonts.h"

// The rows are drawn from the document's hits as they are needed, so a search with very many hits
// fills the list at once.
class CGrepHitList : public wxListCtrl {
 public:
  // A virtual list holds no rows of its own: SetItemCount gives the number of rows and
  // OnGetItemText supplies each cell when it is drawn.
  CGrepHitList(wxWindow* parent, int id)
      : wxListCtrl(parent, id, wxDefaultPosition, wxDefaultSize,
                   wxLC_REPORT | wxLC_VIRTUAL | wxLC_SINGLE_SEL | wxLC_HRULES | wxLC_VRULES) {}
  // Points into the document's vector without owning it; it stays null until FillList runs and is
  // set back to null when there is no document.
  const std::vector<std::unique_ptr<CGrepData>>* m_pHits = nullptr;

  // Drawing and column measuring both use this, so the measured widths fit the drawn text; column
  // 0 is the file name, 1 the folder, 2 the tree title, and any other index gives the link.
  static CString Column(const CGrepData& hit, long column) {
    switch (column) {
      case 0: return GetFileNamePart(hit.m_strFile);
      case 1: return GetFolderPart(hit.m_strFile);
      case 2: return hit.GetTreeTitle();
      default: return hit.m_strLink;
    }
  }

 protected:
  wxString OnGetItemText(long item, long column) const override {
    // A row outside the vector, or a list without hits, gives an empty cell.
    if (!m_pHits || item < 0 || item >= static_cast<long>(m_pHits->size())) return wxString();
    return CP932ToWx(Column(*(*m_pHits)[item], column).str());
  }
};

wxBEGIN_EVENT_TABLE(CGrepView, CView)
  EVT_LIST_ITEM_ACTIVATED(CGrepView::IDC_LIST, CGrepView::OnItemActivated)
  EVT_LIST_ITEM_SELECTED(CGrepView::IDC_LIST, CGrepView::OnItemSelected)
  EVT_MENU(ID_VIEW_OPEN_LINK, CGrepView::OnOpenLink)
  EVT_MENU(ID_SETTINGS_FONT, CGrepView::OnFont)
  EVT_MENU(ID_EDIT_COPY, CGrepView::OnToText)
  EVT_MENU(ID_EDIT_SELECT_ALL, CGrepView::OnToText)
  EVT_MENU(ID_EDIT_FIND, CGrepView::OnToText)
  EVT_MENU(ID_EDIT_FIND_NEXT, CGrepView::OnToText)
  EVT_MENU(ID_EDIT_FIND_PREV, CGrepView::OnToText)
  EVT_UPDATE_UI(ID_EDIT_COPY, CGrepView::OnUpdateToText)
  EVT_UPDATE_UI(ID_EDIT_SELECT_ALL, CGrepView::OnUpdateToText)
  EVT_UPDATE_UI(ID_EDIT_FIND, CGrepView::OnUpdateToText)
  EVT_UPDATE_UI(ID_EDIT_FIND_NEXT, CGrepView::OnUpdateToText)
  EVT_UPDATE_UI(ID_EDIT_FIND_PREV, CGrepView::OnUpdateToText)
  EVT_UPDATE_UI(ID_VIEW_OPEN_LINK, CGrepView::OnUpdateEnabled)
  EVT_UPDATE_UI(ID_SETTINGS_FONT, CGrepView::OnUpdateEnabled)
  EVT_UPDATE_UI(ID_VIEW_CHART, CGrepView::OnUpdateDisabled)
  EVT_UPDATE_UI(ID_VIEW_OUTLINE, CGrepView::OnUpdateDisabled)
wxEND_EVENT_TABLE()

BOOL CGrepView::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size) {
  if (!CView::Create(parent, id, pos, size)) return FALSE;
  m_pList = new CGrepHitList(this, IDC_LIST);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(m_pList, 1, wxEXPAND);
  SetSizer(sizer);
  return TRUE;
}

CGrepDoc* CGrepView::GetGrepDoc() const { return dynamic_cast<CGrepDoc*>(GetDocument()); }

void CGrepView::OnInitialUpdate() {
  CreateGrepFont(m_font, "GrepFont", -13);
  m_pList->SetFont(m_font.GetWxFont());
  static const char* const headers[] = {"ファイル名", "フォルダ", "ツリー", "リンクファイル"};
  // The columns are inserted only here; OnUpdate refills the rows and keeps the columns.
  for (int i = 0; i < 4; ++i) m_pList->InsertColumn(i, CP932ToWx(headers[i]), wxLIST_FORMAT_LEFT, 100);
  FillList();
  // Shows the first hit in the text pane at once; SelectHit does nothing when the list is empty.
  SelectHit(0);
}

void CGrepView::OnUpdate(CView*, LPARAM, CObject*) {
  // Reads the font again because font changes from either pane reach this view through
  // UpdateAllViews.
  CreateGrepFont(m_font, "GrepFont", -13);
  m_pList->SetFont(m_font.GetWxFont());
  FillList();
}

void CGrepView::FillList() {
  CGrepDoc* doc = GetGrepDoc();
  m_pList->m_pHits = doc ? &doc->GetHits() : nullptr;
  const long count = m_pList->m_pHits ? static_cast<long>(m_pList->m_pHits->size()) : 0;
  m_pList->SetItemCount(count);
  // A virtual list cannot size its columns to their contents: measure the texts instead, up to a
  // bound, so a huge list opens at once.
  const long measured = std::min(count, 2000L);
  for (int column = 0; column < 4; ++column) {
    int width = 0;
    wxListItem header;
    header.SetMask(wxLIST_MASK_TEXT);
    // The header text is measured as well, so a column is never narrower than its title.
    if (m_pList->GetColumn(column, header)) width = m_pList->GetTextExtent(header.GetText()).x;
    for (long row = 0; row < measured; ++row)
      width = std::max(width, m_pList->GetTextExtent(CP932ToWx(CGrepHitList::Column(*(*m_pList->m_pHits)[row], column).str())).x);
    // A 16-pixel margin is added: with 5,000 hits, only the first 2,000 rows are measured, and the
    // widest text, say 180 pixels, gives a column 196 pixels wide.
    m_pList->SetColumnWidth(column, width + 16);
  }
  m_pList->Refresh();
}

void CGrepView::SelectHit(int index) {
  if (index < 0 || index >= m_pList->GetItemCount()) return;
  // Selects and focuses the row and scrolls it into view; the hit's text is then passed to the
  // text pane directly.
  m_pList->SetItemState(index, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                        wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
  m_pList->EnsureVisible(index);
  CGrepDoc* doc = GetGrepDoc();
  if (CGrepEditView* edit = doc ? doc->GetEditView() : nullptr) edit->ShowText(doc->GetHits()[index]->m_strText);
}

const CGrepData* CGrepView::GetSelectedHit() const {
  // Searching from -1 returns the first selected row; the list allows only one selection.
  const long row = m_pList->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
  CGrepDoc* doc = GetGrepDoc();
  if (!doc || row < 0 || row >= static_cast<long>(doc->GetHits().size())) return nullptr;
  return doc->GetHits()[row].get();
}

void CGrepView::OnItemSelected(wxListEvent& event) {
  CGrepDoc* doc = GetGrepDoc();
  const long row = event.GetIndex();
  // The row is checked against the hits, so an out-of-range event shows nothing.
  if (!doc || row < 0 || row >= static_cast<long>(doc->GetHits().size())) return;
  if (CGrepEditView* edit = doc->GetEditView()) edit->ShowText(doc->GetHits()[row]->m_strText);
}

void CGrepView::OnItemActivated(wxListEvent&) { OpenHit(); }

namespace {

// The tree of the hit in the opened outline: by its path, or, when the file was edited since the
// search, by its text and then by the search's own word. The tree found keeps the search's
// options in the outline, so the word is marked in its text when the tree is shown.
int FindHitTree(const ATREE& tree, OutlineSearch& search, const CGrepData& hit, const CGrepOptions& options) {
  SearchCursor cursor;
  // FindPath gives a negative value when the stored path no longer leads to a tree.
  const int byPath = tree.FindPath(hit.m_strTreePath);
  search.SetUpdateRange(DateLimit(), DateLimit());  // the search had no date filter, nor has this one
  search.SetCategoryFilter(-1);
  int found = -1;
  if (byPath < 0) {
    CString text = hit.m_strText;
    // The text is searched with its line breaks removed and trimmed, case- and width-sensitive, in
    // titles and text but not links, and never as a regular expression.
    text.Replace("\r\n", "");
    text.Trim();
    search.SetSearchText(text);
    search.SetSearchOptions(TRUE, TRUE, 0);
    search.SetSearchTargets(TRUE, TRUE, FALSE);
    search.SetRegExpSearch(FALSE);
    // Empty text is not searched, so the lookup falls through to the search word.
    if (!text.IsEmpty()) found = search.FindText(tree, 0, TRUE);
  }
  search.SetSearchText(options.m_strWord);
  // The per-file modes look for any of the parts within one tree.
  search.SetSearchOptions(options.m_bCase, options.m_bWidth, options.m_nWordMode <= 2 ? options.m_nWordMode : 1);
  search.SetSearchTargets(options.m_bTitle, options.m_bText, options.m_bLink);
  search.SetRegExpSearch(options.m_bRegExp);
  // Tried in order: the tree found by path, then by its text, and otherwise the first tree from
  // the top that matches the search word.
  const int item = byPath >= 0 ? byPath : found >= 0 ? found : search.FindText(tree, 0, TRUE);
  if (item < 0) return -1;
  // Marks the word when it stands in the tree's text; a find from the item itself says so.
  if (search.FindText(tree, item, TRUE) != item) search.ClearFoundInText();
  return item;
}

}  // namespace

void CGrepView::OpenHit() {
  const CGrepData* hit = GetSelectedHit();
  CGrepDoc* grep = GetGrepDoc();
  if (!hit || !grep) return;
  auto* main = dynamic_cast<CMDIFrameWnd*>(AfxGetMainFrameWindow());
  CKestavonDoc* doc = nullptr;
  if (main) {
    const std::vector<CMDIChildWnd*> children = main->GetMDIChildren();
    // Outline windows are tried from the last to the first, and the first whose path equals the
    // hit's file exactly is activated.
    for (auto it = children.rbegin(); it != children.rend() && !doc; ++it) {
      auto* outline = dynamic_cast<CKestavonDoc*>((*it)->GetActiveDocument());
      if (outline && outline->GetPathName() == hit->m_strFile) {
        main->MDIActivate(*it);
        doc = outline;
      }
    }
  }
  if (!doc) {
    if (const CString question = LargeTextQuestion(hit->m_strFile); !question.IsEmpty()) {
      // OK opens the file in the text editor instead; Cancel goes on and opens it as an outline.
      if (AfxMessageBox(question, MB_OKCANCEL | MB_ICONQUESTION) == IDOK) {
        EditInTextEditor(ReadSetting(Settings::System::Editor), AsPathArgument(hit->m_strFile));
        return;
      }
    }
    CDocTemplate* outlines = GetKestavonApp() ? GetKestavonApp()->GetOutlineTemplate() : nullptr;
    doc = outlines ? dynamic_cast<CKestavonDoc*>(outlines->OpenDocumentFile(hit->m_strFile)) : nullptr;
    // If the outline cannot be opened, nothing further happens.
    if (!doc) return;
  }
  const int item = FindHitTree(doc->GetTree(), doc->GetSearch(), *hit, grep->m_options);
  // No tree matched by path, by text or by word.
  if (item < 0) {
    AfxMessageBox("見つかりません。検索以降、編集された可能性があります");
    return;
  }
  if (CTreePane* pane = doc->GetTreePane()) pane->ShowFoundTree(item);
}

void CGrepView::OpenLinkFile() {
  // The question is asked only when the setting is 1.
  if (ReadSetting(Settings::System::LinkCheck) == 1 &&
      AfxMessageBox("リンクファイルを起動しますか？", MB_OKCANCEL | MB_ICONQUESTION) != IDOK)
    return;
  const CGrepData* hit = GetSelectedHit();
  if (!hit || hit->m_strLink.IsEmpty()) return;
  // A relative link lies beside the hit's file.
  const CString link = ResolveLinkTarget(hit->m_strLink, hit->m_strFile);
  if (link.IsEmpty()) return;
  // Links containing "://" go to the browser first, and they fall back to the general open only if
  // the browser does not take them.
  if (link.Find("://") >= 0) {
    CBrowserDde browser;
    if (browser.OpenURLInFront(link)) return;
  }
  OpenLinkOrEdit(this, link, ReadSetting(Settings::System::Editor));
}

void CGrepView::OnOpenLink(wxCommandEvent&) { OpenLinkFile(); }

void CGrepView::OnFont(wxCommandEvent& event) {
  // Without focus in the list, the font command is for the text pane.
  if (!ListHasFocus()) {
    OnToText(event);
    return;
  }
  if (!ChooseGrepFont(this, m_font, "GrepFont")) return;
  // Each view's OnUpdate then reads its font again, and this one also refills the list.
  if (CDocument* doc = GetDocument()) doc->UpdateAllViews(nullptr);
}

bool CGrepView::ListHasFocus() const {
  const wxWindow* focus = wxWindow::FindFocus();
  // Focus on the view itself counts as the list having it.
  return focus == m_pList || focus == this;
}

void CGrepView::OnToText(wxCommandEvent& event) {
  CGrepDoc* doc = GetGrepDoc();
  CGrepEditView* edit = doc ? doc->GetEditView() : nullptr;
  if (!edit) return;
  edit->GetTextCtrl()->SetFocus();
  if (CFrameWnd* frame = GetParentFrame()) frame->SetActiveView(edit);
  // A fresh event with the same id goes through the text pane's own event table.
  wxCommandEvent copy(wxEVT_MENU, event.GetId());
  edit->GetEventHandler()->ProcessEvent(copy);
}

void CGrepView::OnUpdateToText(wxUpdateUIEvent& event) {
  CGrepDoc* doc = GetGrepDoc();
  CGrepEditView* edit = doc ? doc->GetEditView() : nullptr;
  // Disabled while the list has focus; Find Next and Find Previous also need a find word in the
  // text pane.
  bool enable = edit && !ListHasFocus();
  if (enable && (event.GetId() == ID_EDIT_FIND_NEXT || event.GetId() == ID_EDIT_FIND_PREV))
    enable = !edit->m_strFind.IsEmpty();
  event.Enable(enable);
}

void CGrepView::OnUpdateEnabled(wxUpdateUIEvent& event) { event.Enable(true); }

void CGrepView::OnUpdateDisabled(wxUpdateUIEvent& event) { event.Enable(false); }
