/*
 * Adds check boxes to a file dialog, each bound to an int member and an integer setting. DoModal
 * loads every member from its setting, then ShowChooser gives the members to a hook that puts them
 * into boxes and copies the boxes back when the chooser is confirmed. OnFileNameOK writes the
 * members to their settings before it defers to the base name check. Checks must be added before
 * DoModal.
 */
#include "widgets/FileDialogChecks.h"

#include <wx/filedlg.h>
#include <wx/filedlgcustomize.h>

#include "foundation/SettingAccess.h"
#include "platform/base/CodePage.h"

namespace {

// Shows the members' values in the boxes and takes the boxes' values back when the chooser is
// confirmed; the settings themselves are written by the dialog after its name check.
class CheckBoxHook : public wxFileDialogCustomizeHook {
 public:
  explicit CheckBoxHook(const std::vector<int*>& members, const std::vector<const char*>& labels)
      : m_members(members), m_labels(labels) {}

  void AddCustomControls(wxFileDialogCustomize& customizer) override {
    for (size_t i = 0; i < m_labels.size(); ++i) {
      wxFileDialogCheckBox* box = customizer.AddCheckBox(CP932ToWx(m_labels[i]));
      // Members, labels and boxes are paired by index, so the three vectors must stay the same
      // length.
      box->SetValue(*m_members[i] != 0);
      m_boxes.push_back(box);
    }
  }
  void TransferDataFromCustomControls() override {
    for (size_t i = 0; i < m_boxes.size(); ++i) *m_members[i] = m_boxes[i]->GetValue() ? 1 : 0;
  }

 private:
  std::vector<int*> m_members;
  std::vector<const char*> m_labels;
  std::vector<wxFileDialogCheckBox*> m_boxes;
};

}  // namespace

void CFileDialogChecks::AddCheck(const char* label, const IntSetting& setting, int* member) {
  m_checks.push_back({label, setting, member});
}

BOOL CFileDialogChecks::OnInitDialog() {
  // This runs at every DoModal, so each box shows the stored setting rather than a value left over
  // from the last showing.
  for (const Check& check : m_checks) *check.member = ReadSetting(check.setting);
  return TRUE;
}

INT_PTR CFileDialogChecks::DoModal() {
  OnInitDialog();
  return CFileDialogEx::DoModal();
}

int CFileDialogChecks::ShowChooser(wxFileDialog& dialog, std::vector<CString>& paths, int& filterIndex) {
  std::vector<int*> members;
  std::vector<const char*> labels;
  for (const Check& check : m_checks) {
    members.push_back(check.member);
    labels.push_back(check.label);
  }
  CheckBoxHook hook(members, labels);
  dialog.SetCustomizeHook(hook);
  return CFileDialogEx::ShowChooser(dialog, paths, filterIndex);
}

BOOL CFileDialogChecks::OnFileNameOK() {
  for (const Check& check : m_checks) WriteSetting(check.setting, *check.member);
  return CFileDialogEx::OnFileNameOK();
}
