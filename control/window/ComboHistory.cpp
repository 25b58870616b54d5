/*
 * Moves a combo box's drop-down list to and from the history saved under a registry key and value
 * name. PushComboHistory saves the box's text merged with the entries it lists. FillComboHistory
 * refills the box from the saved history merged with a current entry, and returns the first entry,
 * or an empty string when there is none.
 */
#include "control/window/ComboHistory.h"

#include <wx/combobox.h>

#include <vector>

#include "control/EditHistory.h"
#include "platform/base/CodePage.h"
#include "platform/desktop/ComboBoxTabStop.h"

void PushComboHistory(HKEY root, const char* keyName, const char* valueName, wxComboBox* combo) {
  std::vector<CRefString> old;
  for (unsigned i = 0; i < combo->GetCount(); ++i) old.emplace_back(WxToCP932(combo->GetString(i)).GetString());
  WriteHistory(root, keyName, valueName, MergeHistory(WxToCP932(combo->GetValue()).GetString(), old));
}

CRefString FillComboHistory(HKEY root, const char* keyName, const char* valueName, wxComboBox* combo,
                            const CRefString& current) {
  combo->Clear();
  const std::vector<CRefString> list = MergeHistory(current, ReadHistory(root, keyName, valueName));
  for (const CRefString& entry : list) combo->Append(CP932ToWx(entry.GetString()));
  KeepDropDownButtonOutOfTabOrder(combo);
  return list.empty() ? CRefString() : list.front();
}
