/*
 * Holds the application's key bindings, and InitKeyCommands has to run first. It records the
 * settings that the destructor writes the key file path back to, loads the key table, adds the
 * built-in bindings, registers the commands the user may bind and fills the switch-key cache.
 * IsSwitchKey reads only that cache, so CollectSwitchKeys must run again after any change to the
 * table.
 */
#include "app/CAppKeyTable.h"
#include "app/UserFiles.h"

#include <algorithm>

#include "foundation/CPelkoInifile.h"
#include "foundation/SettingAccess.h"
#include "foundation/SettingsTable.h"
#include "platform/framework/FrameworkIds.h"
#include "resources/CommandIds.h"
#include "platform/desktop/VirtualKeys.h"


CAppKeyTable::~CAppKeyTable() {
  // If InitKeyCommands never ran, the pointer stays null and no path is written.
  if (m_pSettings != nullptr) WriteSetting(Settings::System::Keycust, m_keyTable.GetKeyFilePath(), *m_pSettings);
}

void CAppKeyTable::InitKeyCommands(CPelkoSettings& settings, const std::vector<KeyCommand>& commands) {
  m_pSettings = &settings;
  const CString userPath = GetUserFilePath("kestavon.key");
  const CString shippedPath = GetShippedFilePath("kestavon.key");
  CString path = ReadSetting(Settings::System::Keycust, userPath, settings);
  // The shipped file is a default only: the user's changes go to the user's own copy.
  if (path.IsEmpty() || path == shippedPath) path = userPath;
  // The shipped file is tried only when the user's own file failed to load; a custom path that
  // fails is left as it is. After a fallback the table keeps the user's path, so later saves go to
  // the user's copy.
  if (!m_keyTable.Load(path, settings) && path == userPath) {
    if (m_keyTable.Load(shippedPath, settings)) WriteSetting(Settings::System::Keycust, userPath, settings);
    m_keyTable.SetKeyFilePath(userPath);
  }
  AddDefaultKeys();
  for (const KeyCommand& command : commands) AddKeyCommand(command.name, command.id);
  CollectSwitchKeys();
}

void CAppKeyTable::AddKeyCommand(const char* name, UINT command) {
  m_commandNames.emplace_back(name);
  m_commandIds.push_back(command);
}

void CAppKeyTable::AddDefaultKeys() {
  m_keyTable.Add(VK_F4, 0, 0, 1, ID_FILE_CLOSE);
  m_keyTable.Add(VK_LEFT, 0, 0, 0, ID_TREE_HIDE_OR_UP);
  m_keyTable.Add(VK_RIGHT, 0, 0, 0, ID_TREE_SHOW_OR_DOWN);
  m_keyTable.Add(VK_INSERT, 0, 0, 0, ID_TREE_INSERT);
}

void CAppKeyTable::CollectSwitchKeys() {
  m_switchKeys.clear();
  for (int i = 0; i < m_keyTable.GetSize(); ++i) {
    if (m_keyTable.GetAt(i)->m_nCommand == ID_VIEW_CURSOR_SWITCH) m_switchKeys.push_back(*m_keyTable.GetAt(i));
  }
}

bool CAppKeyTable::IsSwitchKey(UINT key, int alt, int shift, int ctrl) const {
  return std::any_of(m_switchKeys.begin(), m_switchKeys.end(),
                     [&](const CKeycust& binding) { return binding.IsCombination(key, alt, shift, ctrl); });
}
