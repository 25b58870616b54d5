/*
 * Builds the preview's HTML by passing a tree through the text exporter, one page article per
 * call. Each call loads the text-output options from the settings again, so a changed setting
 * shows up in the next page made.
 */
#include "shell/PreviewArticleBuilder.h"

#include "convert/CTextExporter.h"
#include "model/CTextOutputOptions.h"
#include "model/ATREE.h"

Markup PreviewArticleBuilder::MakeArticle(const ATREE& tree, int item) {
  CTextOutputOptions options;
  options.Load();
  CTextExporter exporter(tree, options);
  return exporter.MakePageArticle(item, 1);
}

Markup PreviewArticleBuilder::MakeOutlineText(const ATREE& tree) {
  CTextOutputOptions options;
  options.Load();
  CTextExporter exporter(tree, options);
  // Level numbering starts from tree 0, and every tree in index order is appended at level 1 into
  // one markup.
  exporter.ResetLevelCounters(0);
  Markup text;
  for (int i = 0; i < tree.GetDirDataCount(); ++i) text += exporter.MakePageArticle(i, 1);
  return text;
}
