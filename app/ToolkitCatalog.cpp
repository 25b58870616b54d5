#include "app/ToolkitCatalog.h"

#include <wx/translation.h>
#include <wx/uilocale.h>

#include <string>

#include "platform/base/CodePage.h"

void LoadToolkitCatalog(const CString& localeName) {
  int language = wxLANGUAGE_DEFAULT;
  if (localeName.CompareNoCase("Japanese") == 0) {
    language = wxLANGUAGE_JAPANESE;
  } else if (!localeName.IsEmpty()) {
    // wx knows "fr_FR" and "French", not the code set or modifier of "fr_FR.UTF-8".
    const std::string name = localeName.str().substr(0, localeName.str().find_first_of(".@"));
    if (const wxLanguageInfo* info = wxUILocale::FindLanguageInfo(CP932ToWx(name)))
      language = info->Language;
  }
  auto* translations = new wxTranslations;
  wxTranslations::Set(translations);  // wx owns it from here
  translations->SetLanguage(static_cast<wxLanguage>(language));
  translations->AddStdCatalog();
}
