// The outline, or the selected tree with its subtree, copied to the clipboard as the text output
// writes it. Folded items are copied too; the folding is left as it was.
#include <wx/clipbrd.h>
#include <wx/dataobj.h>

#include <utility>
#include <vector>

#include "app/CKestavonDoc.h"
#include "foundation/SettingAccess.h"
#include "foundation/SettingsTable.h"
#include "model/CDirData.h"
#include "platform/desktop/CWaitCursor.h"
#include "platform/base/CodePage.h"
#include "treeview/COwnerListBox.h"
#include "treeview/CTrView.h"
#include "treeview/OutlineTextOutput.h"

namespace {

constexpr int kNoOutputBit = 16;  // the item's title output is "none"

// The copied text as the clipboard's text, kept in the program's code page: a whole outline is tens
// of megabytes, which as wide characters would take four times that in the command and again in
// the clipboard's own copy of them. It becomes wide characters only when a paste asks for it.
class CP932TextDataObject : public wxTextDataObject {
 public:
  explicit CP932TextDataObject(CString text) : m_text(std::move(text)) {}
  size_t GetTextLength() const override { return GetText().length() + 1; }
  wxString GetText() const override { return CP932ToWx(m_text.str()); }
  void SetText(const wxString& text) override { m_text = WxToCP932(text); }

 private:
  CString m_text;
};

}  // namespace

void CTrView::OnTextCopy(wxCommandEvent&) {
  CKestavonDoc* doc = GetDocument();
  IOutlineTextOutput* output = Seam<IOutlineTextOutput>::Get();
  if (!doc || !output || !m_pListBox) return;
  doc->CommitTextArea();
  CWaitCursor wait;
  // The text output writes folded items as if they were unfolded; the document keeps its folds.
  const ATREE& tree = doc->GetTree();
  const int start = ReadSetting(Settings::Text::SelectOnly) ? m_pListBox->GetCurTree() : 0;
  const int html = ReadSetting(Settings::Text::Html);
  const int level = ReadSetting(Settings::Text::Level);
  const int first = start < 0 ? 0 : start;
  const int end = start < 0 ? tree.GetDirDataCount() : tree.GetNextSibling(first, TRUE);
  std::vector<int> items;
  for (int i = first; i < end; ++i) {
    if (level > 0 && tree.GetLevel(i) > level) continue;
    if (tree.GetDirData(i)->m_nStatus & kNoOutputBit) continue;
    items.push_back(i);
  }
  CString text = output->MakeOutlineText(tree, items, html);
  {
    wxClipboardLocker lock;
    if (!!lock) wxTheClipboard->SetData(new CP932TextDataObject(std::move(text)));
  }
}

void CTrView::OnUpdateTextCopy(wxUpdateUIEvent& event) { event.Enable(Seam<IOutlineTextOutput>::Get() != nullptr); }
