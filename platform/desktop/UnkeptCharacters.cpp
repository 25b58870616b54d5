/*
 * Warns the user about characters that converting to code page 932 replaced with '?', or does that
 * conversion itself for a set of text fields. TakeFieldTexts converts each field and gathers every
 * lost character into one UTF-8 string. It passes that string to TellUnkeptCharacters, which shows
 * a single box, and then writes the converted texts back into the fields.
 */
#include "platform/desktop/UnkeptCharacters.h"

#include <wx/app.h>
#include <wx/string.h>
#include <wx/textctrl.h>

#include <cstdio>

#include "platform/base/CodePage.h"
#include "platform/desktop/MessageBox.h"

namespace {

// More than this many are counted, not named: the box has to fit on the screen.
constexpr size_t kNamed = 20;

}  // namespace

void TellUnkeptCharacters(wxWindow* parent, const std::string& lost, const char* caption) {
  if (lost.empty()) return;
  const wxString characters = wxString::FromUTF8(lost);
  std::string text = CP932ToUTF8("次の文字はシフトJISで表せないため、「?」に置き換えます。\n\n");
  size_t named = 0;
  for (const wxUniChar ch : characters) {
    // Only the first kNamed characters are named: 25 lost characters give 20 names and a closing
    // line counting the other 5.
    if (named == kNamed) break;
    // The separator goes before every name except the first.
    if (named++ > 0) text += CP932ToUTF8("、");
    text += wxString(ch).utf8_string();
    char code[16];
    // %04X pads to four digits but prints longer code points in full, so one outside the basic
    // plane shows as U+1F600.
    std::snprintf(code, sizeof code, " (U+%04X)", static_cast<unsigned>(ch.GetValue()));
    text += code;
  }
  if (characters.length() > kNamed) {
    CString more;
    more.Format("\nほか %u 文字", static_cast<unsigned>(characters.length() - kNamed));
    text += CP932ToUTF8(more.str());
  }
  auto* app = dynamic_cast<wxApp*>(wxAppConsole::GetInstance());
  // A given caption is used as it stands; only a null one falls back to the application's display
  // name.
  const CString name = !caption && app ? WxToCP932(app->GetAppDisplayName()) : CString(caption);
  MessageBoxUTF8(parent, text, name, MB_OK | MB_ICONEXCLAMATION);
}

bool TakeFieldTexts(wxWindow* parent, std::initializer_list<std::pair<wxTextCtrl*, CString*>> fields) {
  std::string lost;
  wxTextCtrl* firstLoss = nullptr;
  for (const auto& [field, text] : fields) {
    const size_t before = lost.size();
    *text = WxToCP932(field->GetValue(), &lost);
    // A field counts as lossy when its conversion made lost longer; only the first such field is
    // kept.
    if (!firstLoss && lost.size() != before) firstLoss = field;
  }
  if (lost.empty()) return true;
  TellUnkeptCharacters(parent, lost, nullptr);
  // Every field is rewritten, not only the lossy ones, so each one shows exactly what was stored.
  for (const auto& [field, text] : fields) field->ChangeValue(CP932ToWx(text->str()));
  // firstLoss cannot be null here: lost starts empty, so it is non-empty only because some field
  // added to it.
  firstLoss->SetFocus();
  return false;
}
