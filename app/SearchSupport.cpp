#include "app/SearchSupport.h"

#include <wx/app.h>
#include <wx/combobox.h>
#include <wx/utils.h>

#include <algorithm>
#include <string>

#include "platform/framework/CWinApp.h"
#include "platform/base/CodePage.h"
#include "platform/base/LeadByte.h"
#include "platform/framework/CFrameWnd.h"
#include "platform/desktop/MessageBox.h"

namespace {

// The window id of the main window's find box.
constexpr int kFindFieldId = 104;

}  // namespace

SearchCursor::SearchCursor() {
  if (wxTheApp != nullptr) wxBeginBusyCursor();
}

SearchCursor::~SearchCursor() {
  if (wxTheApp != nullptr) wxEndBusyCursor();
}

bool RunGuardedSearch(const std::function<void()>& search) {
  try {
    // The cursor is back before a message about the pattern comes up.
    SearchCursor cursor;
    search();
    return true;
  } catch (...) {
    // A pattern the engine refuses, or a search that ran out of memory, ends the search alone.
    if (!AfxReportException()) throw;
    return false;
  }
}

void ShowInFindBox(const CString& word) {
  CWinApp* app = AfxGetApp();
  wxWindow* main = app && app->m_pMainWnd ? app->m_pMainWnd->GetFrameWindow() : nullptr;
  auto* box = main ? dynamic_cast<wxComboBox*>(wxWindow::FindWindowById(kFindFieldId, main)) : nullptr;
  if (!box) return;
  const wxString text = CP932ToWx(word.str());
  const int old = box->FindString(text, true);
  if (old != wxNOT_FOUND) box->Delete(static_cast<unsigned>(old));
  if (!text.empty()) box->Insert(text, 0);
  box->SetValue(text);
}

TextWindowPositions::TextWindowPositions(const CString& text) {
  const std::string& bytes = text.str();
  for (size_t i = 0; i < bytes.size(); i += SjisStrictCharLength(bytes, i)) {  // as the window's text was converted
    if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') continue;
    m_starts.push_back(static_cast<int>(i));
  }
}

long TextWindowPositions::At(int offset) const {
  return std::lower_bound(m_starts.begin(), m_starts.end(), offset) - m_starts.begin();
}

wxString TextWindowValue(const CString& text) {
  CString plain = text;
  plain.Replace("\r\n", "\n");
  return CP932ToWx(plain.str());
}

int StepPastHit(const CString& text, int hit, int length) {
  if (length > 0) return hit + length;
  const std::string& bytes = text.str();
  if (hit < 0 || static_cast<size_t>(hit) >= bytes.size()) return hit + 1;
  return hit + static_cast<int>(SjisCharLength(bytes, static_cast<size_t>(hit)));
}
