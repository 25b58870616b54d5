#pragma once
// The preview's trees as the one-page HTML export writes them, with the text-output options that
// the settings hold when the page is made.
#include "views/PreviewArticles.h"

class PreviewArticleBuilder : public IPreviewArticles {
 public:
  Markup MakeArticle(const ATREE& tree, int item) override;
  Markup MakeOutlineText(const ATREE& tree) override;
};
