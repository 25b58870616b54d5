/*
 * Keeps the key-binding table as a vector of owned CKeycust records and serves three users from
 * it: lookups by key combination or by command, the archive bytes that Load and Save move through
 * a file, and the key texts shown beside menu items. A fixed key-name table, built once on first
 * use, supplies the keys that can be chosen and their display names. Serialize and Deserialize
 * share one layout: a count, then for each binding a class tag followed by five little-endian
 * 16-bit words. LookupCommand records the last combination and index it looked up, and Deserialize
 * clears that index when it replaces the table.
 */
#include "app/CKeycustArray.h"
#include "app/UserFiles.h"

#include <wx/menu.h>

#include "foundation/CPelkoInifile.h"
#include "foundation/SettingAccess.h"
#include "foundation/SettingsTable.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/LeadByte.h"
#include "platform/desktop/MenuKeyText.h"
#include "platform/desktop/VirtualKeys.h"
#include "platform/base/RegularFile.h"

namespace {

// Archive tags: a new class follows, or a reference to the first class stored.
constexpr WORD kNewClassTag = 0xFFFF;
constexpr WORD kFirstClassTag = 0x8001;
// The schema and class name are written once, after the first binding's tag; Deserialize rejects a
// file with any other schema or name.
constexpr WORD kSchema = 1;
constexpr std::string_view kClassName = "CKeycust";

struct KeyName {
  UINT code;
  CString name;
};

// The order here is the order the dialog lists keys: F1 to F12 (codes 112 to 123, from 111 + i),
// "@", A to Z by their character codes, the named keys, the digits, then NUM0 to NUM9 at codes 96
// to 105. No code appears twice, so GetKeyName's first-match search finds each name.
std::vector<KeyName> BuildKeyNames() {
  std::vector<KeyName> names;
  CString text;
  for (int i = 1; i <= 12; ++i) {
    text.Format("F%d", i);
    names.push_back({static_cast<UINT>(111 + i), text});
  }
  names.push_back({192, "@"});
  for (char c = 'A'; c <= 'Z'; ++c) names.push_back({static_cast<UINT>(c), CString(c)});
  const KeyName named[] = {{45, "Insert"}, {46, "Delete"}, {8, "BackSpace"}, {13, "Enter"}, {32, "Space"},
                           {33, "PageUp"}, {34, "PageDown"}, {35, "End"},     {36, "Home"},  {106, "*"},
                           {107, "+"},     {109, "-"},       {111, "/"},      {38, "Up"},    {40, "Down"},
                           {37, "Left"},   {39, "Right"},    {27, "Escape"},  {9, "Tab"}};
  names.insert(names.end(), std::begin(named), std::end(named));
  for (char c = '0'; c <= '9'; ++c) names.push_back({static_cast<UINT>(c), CString(c)});
  for (char c = '0'; c <= '9'; ++c) {
    text.Format("NUM%c", c);
    names.push_back({static_cast<UINT>(96 + (c - '0')), text});
  }
  return names;
}

const std::vector<KeyName>& KeyNames() {
  // Built on the first call and shared by every later call; the static getters index it directly,
  // so callers must keep an index from 0 to GetKeyNameCount() - 1.
  static const std::vector<KeyName> names = BuildKeyNames();
  return names;
}

// Writes the low 16 bits of value, low byte first; higher bits are not written, so a key or
// command above 0xFFFF does not come back the same from Deserialize.
void PutWord(std::string& out, UINT value) {
  out += static_cast<char>(value & 0xFF);
  out += static_cast<char>((value >> 8) & 0xFF);
}

// Reads little-endian values from a byte view while advancing a position. A Word or Text read that
// needs more bytes than remain fails without moving, so Deserialize can stop cleanly at a
// truncated file.
class ArchiveReader {
 public:
  explicit ArchiveReader(std::string_view bytes) : m_bytes(bytes) {}
  bool Word(WORD& value) {
    if (m_bytes.size() - m_pos < 2) return false;
    value = static_cast<WORD>(static_cast<unsigned char>(m_bytes[m_pos]) |
                              static_cast<unsigned char>(m_bytes[m_pos + 1]) << 8);
    m_pos += 2;
    return true;
  }
  bool Dword(DWORD& value) {
    WORD low = 0;
    WORD high = 0;
    if (!Word(low) || !Word(high)) return false;
    // The low word comes first: the bytes 05 00 01 00 give 0x00010005.
    value = static_cast<DWORD>(low) | static_cast<DWORD>(high) << 16;
    return true;
  }
  bool Text(size_t length, std::string_view& value) {
    if (m_bytes.size() - m_pos < length) return false;
    value = m_bytes.substr(m_pos, length);
    m_pos += length;
    return true;
  }
  size_t Remaining() const { return m_bytes.size() - m_pos; }

 private:
  std::string_view m_bytes;
  size_t m_pos = 0;
};

// The first item with the command: the menu's own items first, then its submenus depth first.
wxMenuItem* FindCommandItem(wxMenu* menu, UINT command) {
  for (wxMenuItem* item : menu->GetMenuItems()) {
    if (!item->IsSubMenu() && !item->IsSeparator() && item->GetId() == static_cast<int>(command)) return item;
  }
  for (wxMenuItem* item : menu->GetMenuItems()) {
    if (!item->IsSubMenu()) continue;
    if (wxMenuItem* found = FindCommandItem(item->GetSubMenu(), command)) return found;
  }
  return nullptr;
}

void SetItemKeyText(wxMenuItem* item, const char* keyText) {
  // A menu text is read into 255 bytes at most; the cut never splits a double-byte character.
  CString text = GetMenuItemText(item);
  if (text.GetLength() > 255) {
    int end = 0;
    while (true) {
      // SjisCharLength gives the byte length of the character that starts at end, so the loop
      // stops after the last whole character that still fits within 255 bytes.
      const int step = SjisCharLength(text.GetString(), end, text.GetLength());
      if (end + step > 255) break;
      end += step;
    }
    text = text.Left(end);
  }
  const int tab = text.Find('\t');
  // For example, "Open\tCtrl+O" with the key text "Alt+F3" becomes "Open\tAlt+F3", and "Open"
  // becomes "Open\tAlt+F3". A null key text turns "Open\tCtrl+O" into "Open".
  if (keyText) {
    if (tab < 0) {
      text += "\t";
    } else if (text.GetLength() >= 2) {
      text = text.Left(tab + 1);
    }
    text += keyText;
  } else if (tab >= 0) {
    text = text.Left(tab);
  }
  SetMenuItemText(item, text);
}

}  // namespace

void CKeycustArray::RemoveAt(int index) { m_bindings.erase(m_bindings.begin() + index); }

int CKeycustArray::Find(UINT key, int alt, int shift, int ctrl, int start) const {
  // A negative start counts as 0, and the first match in table order wins.
  for (int i = start < 0 ? 0 : start; i < GetSize(); ++i) {
    if (GetAt(i)->IsCombination(key, alt, shift, ctrl)) return i;
  }
  return -1;
}

UINT CKeycustArray::LookupCommand(UINT key, int alt, int shift, int ctrl) {
  // The combination is kept even when nothing matches; the index is then -1, which
  // GetLastLookupIndex reports.
  m_nLastKey = key;
  m_nLastAlt = alt;
  m_nLastShift = shift;
  m_nLastCtrl = ctrl;
  m_nLastIndex = Find(key, alt, shift, ctrl, 0);
  return m_nLastIndex < 0 ? 0 : GetAt(m_nLastIndex)->m_nCommand;
}

int CKeycustArray::FindCommand(UINT command, int start) const {
  for (int i = start < 0 ? 0 : start; i < GetSize(); ++i) {
    if (GetAt(i)->m_nCommand == command) return i;
  }
  return -1;
}

void CKeycustArray::Add(UINT key, int alt, int shift, int ctrl, UINT command) {
  // Duplicates are refused here but not by AddBinding. When two bindings share a combination, Find
  // and LookupCommand only ever reach the first one.
  if (Find(key, alt, shift, ctrl, 0) >= 0) return;
  m_bindings.push_back(std::make_unique<CKeycust>(key, alt, shift, ctrl, command));
}

int CKeycustArray::IndexOf(const CKeycust* binding) const {
  for (int i = 0; i < GetSize(); ++i) {
    if (GetAt(i) == binding) return i;
  }
  return -1;
}

int CKeycustArray::GetKeyNameCount() { return static_cast<int>(KeyNames().size()); }

UINT CKeycustArray::GetKeyCodeAt(int index) { return KeyNames()[static_cast<size_t>(index)].code; }

CString CKeycustArray::GetKeyNameAt(int index) { return KeyNames()[static_cast<size_t>(index)].name; }

CString CKeycustArray::GetKeyName(UINT key) {
  for (const KeyName& entry : KeyNames()) {
    if (entry.code == key) return entry.name;
  }
  return CString();
}

CString CKeycustArray::GetKeyText(int index) const {
  const CKeycust* binding = GetAt(index);
  CString text;
  if (binding->m_nAlt) text += "Alt+";
  if (binding->m_nShift) text += "Shift+";
  if (binding->m_nCtrl) text += "Ctrl+";
  // The modifiers come in the order Alt, Shift, Ctrl, the same order the dialog's key list uses. A
  // key without a name gives only the prefix, as in "Ctrl+".
  return text + GetKeyName(binding->m_nKey);
}

std::string CKeycustArray::Serialize() const {
  std::string out;
  const size_t count = m_bindings.size();
  // A count below 0xFFFF takes one word. The value 0xFFFF marks the long form, so a count of
  // 0xFFFF or more is written as 0xFFFF followed by the count as two words, low word first.
  if (count < 0xFFFF) {
    PutWord(out, static_cast<UINT>(count));
  } else {
    PutWord(out, 0xFFFF);
    PutWord(out, static_cast<UINT>(count & 0xFFFF));
    PutWord(out, static_cast<UINT>(count >> 16));
  }
  // Three bindings take 50 bytes: 2 for the count, 24 for the first binding (tag, schema, name
  // length, the 8-byte class name and five fields) and 12 for each of the other two (tag and five
  // fields).
  for (size_t i = 0; i < count; ++i) {
    if (i == 0) {
      PutWord(out, kNewClassTag);
      PutWord(out, kSchema);
      PutWord(out, static_cast<UINT>(kClassName.size()));
      out += kClassName;
    } else {
      PutWord(out, kFirstClassTag);
    }
    const CKeycust& binding = *m_bindings[i];
    // The field order key, Alt, Shift, Ctrl, command matches the CKeycust constructor's
    // parameters, and Deserialize passes the words back in that same order. The control mark is
    // not stored.
    for (UINT field : {binding.m_nKey, static_cast<UINT>(binding.m_nAlt), static_cast<UINT>(binding.m_nShift),
                       static_cast<UINT>(binding.m_nCtrl), binding.m_nCommand}) {
      PutWord(out, field);
    }
  }
  return out;
}

bool CKeycustArray::Deserialize(std::string_view bytes) {
  ArchiveReader in(bytes);
  WORD shortCount = 0;
  if (!in.Word(shortCount)) return false;
  DWORD count = shortCount;
  // Only the long form carries a 32-bit count, so a file that ends right after the 0xFFFF marker
  // fails here.
  if (shortCount == 0xFFFF && !in.Dword(count)) return false;
  // Every binding takes at least 12 bytes: a damaged count must not reserve memory it names.
  if (count > in.Remaining() / 12) return false;
  // The bindings are built in a separate vector, so any failure below returns with the table
  // unchanged.
  std::vector<std::unique_ptr<CKeycust>> bindings;
  bindings.reserve(count);
  for (DWORD i = 0; i < count; ++i) {
    WORD tag = 0;
    if (!in.Word(tag)) return false;
    // Only the first binding carries the class header. Each later binding must carry the reference
    // tag, and any other tag rejects the whole file.
    if (i == 0) {
      WORD schema = 0;
      WORD nameLength = 0;
      std::string_view name;
      if (tag != kNewClassTag || !in.Word(schema) || schema != kSchema || !in.Word(nameLength) ||
          !in.Text(nameLength, name) || name != kClassName) {
        return false;
      }
    } else if (tag != kFirstClassTag) {
      return false;
    }
    WORD fields[5] = {};
    for (WORD& field : fields) {
      if (!in.Word(field)) return false;
    }
    bindings.push_back(std::make_unique<CKeycust>(fields[0], fields[1], fields[2], fields[3], fields[4]));
  }
  // The remembered lookup index pointed into the old table, so it is cleared. Bytes left over
  // after the last binding are ignored.
  m_bindings = std::move(bindings);
  m_nLastIndex = -1;
  return true;
}

BOOL CKeycustArray::Load(const char* path, CPelkoSettings& settings) {
  if (path != nullptr) m_strKeyFilePath = path;
  std::string bytes;
  // A read or parse failure returns before the setting is written, but a given path has already
  // become the key file path.
  if (!ReadRegularFile(m_strKeyFilePath, bytes)) return FALSE;
  if (!Deserialize(bytes)) return FALSE;
  WriteSetting(Settings::System::Keycust, m_strKeyFilePath, settings);
  return TRUE;
}

BOOL CKeycustArray::Save(const char* path, CPelkoSettings& settings) {
  if (path != nullptr) m_strKeyFilePath = path;
  const std::string bytes = Serialize();
  // The program's folder holds only the shipped key file and is never written.
  if (m_strKeyFilePath.IsEmpty() || IsInProgramFolder(m_strKeyFilePath) ||
      !WriteFileAtomically(m_strKeyFilePath, bytes)) {
    // The fallback also covers an empty path and a failed write. Only this branch rewrites
    // System/Keycust, so a successful direct write to the given path leaves the setting as it was.
    const CString userPath = GetUserFilePath("kestavon.key");
    m_strKeyFilePath = userPath;
    if (!WriteFileAtomically(userPath, bytes)) return FALSE;
    WriteSetting(Settings::System::Keycust, userPath, settings);
  }
  return TRUE;
}

void CKeycustArray::GetShiftCtrlState(int& shift, int& ctrl) {
  // In the keyboard state, the high bit of a key's byte means the key is down.
  BYTE state[256] = {};
  GetKeyboardState(state);
  shift = (state[VK_SHIFT] & 0x80) ? 1 : 0;
  ctrl = (state[VK_CONTROL] & 0x80) ? 1 : 0;
}

int CKeycustArray::SetMenuKeyText(wxMenu* menu, const char* keyText, UINT command) {
  // A null menu is treated as if no item had the command.
  wxMenuItem* item = menu ? FindCommandItem(menu, command) : nullptr;
  if (!item) return 0;
  SetItemKeyText(item, keyText);
  return 1;
}

int CKeycustArray::SetMenuKeyText(wxMenuBar* menuBar, const char* keyText, UINT command) {
  if (!menuBar) return 0;
  // Menus are tried in menu-bar order, and the search stops at the first menu that has the
  // command.
  for (size_t i = 0; i < menuBar->GetMenuCount(); ++i) {
    if (SetMenuKeyText(menuBar->GetMenu(i), keyText, command)) return 1;
  }
  return 0;
}

void CKeycustArray::UpdateMenuTexts(wxMenuBar* menuBar) const {
  for (int i = 0; i < GetSize(); ++i) SetMenuKeyText(menuBar, GetKeyText(i), GetAt(i)->m_nCommand);
}

void CKeycustArray::ClearControlMarks() {
  for (auto& binding : m_bindings) binding->m_nControlMark = 0;
}

void CKeycustArray::MarkControlKeys(const std::vector<KeyAccel>& accelList) {
  for (const KeyAccel& accel : accelList) {
    // The accelerator's flag bits become the 0 or 1 values that bindings hold, so IsCombination
    // can compare them. Only the first binding with the combination is marked.
    const int index = Find(accel.key, (accel.flags & KeyAccel::FALT) ? 1 : 0, (accel.flags & KeyAccel::FSHIFT) ? 1 : 0,
                           (accel.flags & KeyAccel::FCONTROL) ? 1 : 0, 0);
    if (index >= 0) GetAt(index)->m_nControlMark = 1;
  }
}
