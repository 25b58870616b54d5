/*
 * Puts tree records on the clipboard and reads records or text back from it. Put offers one
 * composite object holding the records in the program's own format, marked preferred, beside the
 * title as plain text for other programs. Take tries the own format first, then the program's own
 * Shift-JIS text copy, then any text the toolkit offers converted to CP932, and says which kind it
 * left in data.
 */
#include "treeview/TreeClipboard.h"

#include <wx/clipbrd.h>
#include <wx/dataobj.h>

#include <string>

#include "model/TreeRecordCheck.h"
#include "platform/base/CodePage.h"
#include "platform/desktop/ShiftJisClipboardText.h"

namespace tree_clipboard {

namespace {

const wxDataFormat& RecordsFormat() {
  static const wxDataFormat format("Kestavon");
  return format;
}

}  // namespace

bool Put(const CString& records, const CString& title) {
  wxClipboardLocker lock;
  if (!lock) return false;
  auto* both = new wxDataObjectComposite;
  auto* own = new wxCustomDataObject(RecordsFormat());
  // The block ends in a NUL, as readers of the format expect.
  own->SetData(static_cast<size_t>(records.GetLength()) + 1, records.GetString());
  // Marking the records preferred lets readers that know the format take them over the title text.
  both->Add(own, true);
  both->Add(new wxTextDataObject(CP932ToWx(title.str())));
  return wxTheClipboard->SetData(both);
}

Content Take(CString& data, std::string* lost) {
  wxClipboardLocker lock;
  if (!lock) return Content::kNothing;
  if (wxTheClipboard->IsSupported(RecordsFormat())) {
    wxCustomDataObject own(RecordsFormat());
    if (wxTheClipboard->GetData(own)) {
      std::string bytes(static_cast<const char*>(own.GetData()), own.GetSize());
      // The block is cut at its first NUL, so the terminator Put adds, and anything after it,
      // stays out of data.
      bytes.resize(bytes.find('\0') == std::string::npos ? bytes.size() : bytes.find('\0'));
      data = CString(std::move(bytes));
      // Records that CleanTreeRecords rejects end the call with nothing; the text formats are not
      // tried then.
      return CleanTreeRecords(data) ? Content::kRecords : Content::kNothing;
    }
  }
  // The program's own text copy is taken as it was copied, not asked of the toolkit in UTF-8.
  if (const ShiftJisClipboardText* own = OwnClipboardText()) {
    data = CString(std::string(own->Bytes()));
    return Content::kText;
  }
  if (wxTheClipboard->IsSupported(wxDF_UNICODETEXT) || wxTheClipboard->IsSupported(wxDF_TEXT)) {
    wxTextDataObject text;
    if (wxTheClipboard->GetData(text)) {
      data = WxToCP932(text.GetText(), lost);
      return Content::kText;
    }
  }
  return Content::kNothing;
}

}  // namespace tree_clipboard
