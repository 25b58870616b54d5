#include "shell/OutlineTextBuilder.h"

#include "convert/CTextExporter.h"
#include "model/CTextOutputOptions.h"

CString OutlineTextBuilder::MakeOutlineText(const ATREE& tree, const std::vector<int>& items, BOOL html) {
  CTextOutputOptions options;
  options.Load();
  CTextExporter exporter(tree, options);
  if (!items.empty()) exporter.ResetLevelCounters(items.front());
  CString text;
  for (int item : items) text += exporter.MakeHtmlArticle(item, 1, 0, html, nullptr);
  // Added in place: the text of a whole outline is tens of megabytes, which a sum would copy.
  text += exporter.GetFootnoteText();
  return text;
}
