#include "convert/MarkdownExport.h"

#include <string>
#include <string_view>

#include "convert/ExportItems.h"
#include "convert/ExportWriter.h"
#include "foundation/SettingAccess.h"
#include "foundation/SettingsTable.h"
#include "model/ATREE.h"
#include "platform/framework/CWinApp.h"

namespace {

// A text as Markdown: two blanks before each CR LF, and with hashChange a blank before each '#'
// that begins a line, so that it is no heading; a line end after the last line.
void AppendText(std::string& out, std::string_view text, bool hashChange) {
  const bool endsWithLineEnd = text.ends_with("\r\n");
  if (hashChange && text.starts_with('#')) out += ' ';
  while (!text.empty()) {
    const size_t lf = text.find('\n');
    if (lf == std::string_view::npos) {
      out.append(text);
      break;
    }
    if (lf > 0 && text[lf - 1] == '\r') {
      out.append(text.substr(0, lf - 1));
      out += "  \r\n";
    } else {
      out.append(text.substr(0, lf + 1));
    }
    text.remove_prefix(lf + 1);
    if (hashChange && text.starts_with('#')) out += ' ';
  }
  if (!endsWithLineEnd) out += "\r\n";
}

}  // namespace

int ExportMarkdown(const ATREE& tree, const char* path) {
  const int hashChange = ReadSetting(Settings::System::MarkdownExportHashChange);
  const bool autoTitle = tree.GetProperties().m_bAutoTitle != 0;
  // Written as it is composed: the file's writer takes each block to the disk on a thread of its
  // own while the next is made.
  CExportWriter file(CExportWriter::LineEnds::kAsGiven);
  if (!file.Open(path, nullptr)) return 0;
  std::string& out = file.GetBuffer();
  const CExportItems items(tree);
  const int count = items.GetCount();
  for (int i = 0; i < count; ++i) {
    items.PrefetchAhead(i, count);
    out.append(static_cast<size_t>(items.GetLevel(i)) + 1, '#');
    out += ' ';
    out += tree.GetName(i).str();
    out += "\r\n";
    std::string_view text = items.Get(i).GetText().str();
    if (autoTitle) {
      const size_t lf = text.find('\n');
      text = lf == std::string_view::npos ? std::string_view() : text.substr(lf + 1);
    }
    if (!text.empty()) AppendText(out, text, hashChange != 0);
    if (!file.WriteGathered()) break;
  }
  return file.Close() ? 1 : 0;
}
