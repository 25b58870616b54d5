#include <gtest/gtest.h>
#include <wx/translation.h>

#include <clocale>
#include <string>

#include "app/ToolkitCatalog.h"

namespace {

// wx's own texts (its page-setup dialog, its choosers) come in the language of the locale setting,
// and the C library's number format, which stored files are written with, stays as it was.
TEST(ToolkitCatalog, WxTextsFollowTheLocaleSettingAndNumbersStay) {
  const std::string numeric = std::setlocale(LC_NUMERIC, nullptr);
  LoadToolkitCatalog("Japanese");
  const wxString japanese = wxGetTranslation("Page setup");
  EXPECT_NE(japanese, "Page setup");
  EXPECT_NE(wxGetTranslation("Choose font"), "Choose font");

  LoadToolkitCatalog("fr_FR.UTF-8");
  const wxString french = wxGetTranslation("Page setup");
  EXPECT_NE(french, "Page setup");
  EXPECT_NE(french, japanese);

  EXPECT_EQ(std::setlocale(LC_NUMERIC, nullptr), numeric);
  wxTranslations::Set(nullptr);
}

}  // namespace
