#pragma once
// One item of an outline ("tree" in the user interface): its path (the titles from the top item
// down to this one, joined by 0x01), its text body, its link, its attribute bits, its identifier and
// its times. The hierarchy lives only in the paths and the order of the model's item array.
#include <atomic>
#include <cstdint>

#include "foundation/NotCopied.h"
#include "platform/base/CArchive.h"
#include "platform/base/COleDateTime.h"
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"
#include "model/CItemTime.h"
#include "model/CSharedString.h"
#include "model/CSharedText.h"

class CDirData {
 public:
  CDirData();
  explicit CDirData(const char* path);
  CDirData(const char* path, const char* text, const char* link, int status);
  CDirData(const CDirData&) = default;
  CDirData& operator=(const CDirData&) = default;

  int GetCategory() const { return (m_nStatus >> 16) & 0xFF; }
  void SetCategory(int category) { m_nStatus = (m_nStatus & ~0xFF0000) | ((category & 0xFF) << 16); }
  BOOL IsStrike() const { return (m_nStatus & 2) != 0; }
  BOOL IsFlag4() const { return (m_nStatus & 4) != 0; }
  BOOL IsFlag8() const { return (m_nStatus & 8) != 0; }
  void SetFlag16(BOOL on) { m_nStatus = on ? (m_nStatus | 16) : (m_nStatus & ~16); }

  // Null when unknown.
  COleDateTime GetCreateTime() const { return TimeOf(m_createdValue, m_createdStatus); }
  void SetCreateTime(const COleDateTime& time) { SetTime(m_createdValue, m_createdStatus, time); }
  COleDateTime GetUpdateTime() const { return TimeOf(m_updatedValue, m_updatedStatus); }
  void SetUpdateTime(const COleDateTime& time) { SetTime(m_updatedValue, m_updatedStatus, time); }
  SYSTEMTIME GetDisplayTime() const { return m_displayed.Get(); }
  void SetDisplayTime(const SYSTEMTIME& time) { m_displayed = CItemShownTime(time); }
  BOOL IsDisplayTimeSet() const { return m_displayed.IsSet(); }
  // Whether the display time is already the given one, as far as the item keeps it.
  bool HasDisplayTime(const SYSTEMTIME& time) const { return m_displayed == CItemShownTime(time); }

  // The text body, line ends CR LF. A large text is shared by the copies of the item, as the path is:
  // a command that changes any other field of an item that an undo snapshot holds copies the item,
  // and would otherwise copy its text too, however long. A short one stays in the item, where it
  // takes no block of its own.
  const CString& GetText() const { return m_sharedText.IsEmpty() ? m_strText : m_sharedText.Get(); }
  void SetText(CString text);
  // The text moved out for a change in place, to be put back with SetText; the item is left empty.
  CString TakeText();
  void AppendText(const char* bytes, size_t length);
  // Whether the two items hold the same text: the very same bytes when it is long (a copy's, never
  // compared byte by byte), equal bytes when it is short.
  bool HasSameTextAs(const CDirData& other) const;
  static constexpr int kSharedTextBytes = 4096;
  // 2: created and updated valid; 1: only updated valid; 0 otherwise.
  int HasTimes() const;
  void SetCreateTimeNow();

  // "%06X%06X%d" of the identifier; with times, 0x01 and the updated, created and displayed times.
  CString GetIdText(BOOL withTimes = FALSE) const;
  void SetIdText(const char* text);

  CString GetUpdateTimeText(BOOL digits) const;
  CString GetCreateTimeText(BOOL digits) const;
  CString GetDisplayTimeText(BOOL digits) const;

  // The archive form (schema 100): path, text and link, then status, view, row and bookmark as
  // 16-bit words, read back zero-extended. The item's row is kept by its model, which passes it.
  // The native file does not use this form.
  void Serialize(CArchive& ar, int& row);

  // The identifier field and the times field as the native file and the identifier text store
  // them; the caret offset follows the identifier only in the native file.
  void ReadIdField(const char* field, int length, BOOL withCaret);
  void ReadTimesField(const char* field, int length);

  // Which item this is. A copy keeps it: a model's copy-on-write copy of an item stays the same
  // item for whoever remembers it (the history of displayed trees).
  std::uint64_t GetIdentity() const;

  CSharedString m_strPath;  // copies of the item share it
  CSharedString m_strLink;
  int m_nStatus = 0;  // 1 check, 2 strike, 4 and 8 item flags, 16 level-3 flag, bits 16-23 category
  int m_nView = 1;    // 0 while hidden under a collapsed parent
  int m_nBookmark = 0;
  int m_nIdDigit = 0;  // 1 when the item carries a tree colour
  int m_nCaret = 0;    // caret offset in the text as the text area last left it
  int m_nIdHigh = 0;  // the tree colour when the item has one
  int m_nIdLow = 0;

 private:
  friend class CDirDataArray;
  // How many arrays hold the item, kept in the item so that the hundred snapshots of a large
  // outline pay no separate count block per item; placed beside the ints, where it fills what
  // would be padding. A copy is a new, unheld item.
  mutable NotCopied<std::atomic<int>> m_shares;

  static COleDateTime TimeOf(DATE value, signed char status) {
    COleDateTime time;
    time.m_dt = value;
    time.SetStatus(static_cast<COleDateTime::DateTimeStatus>(status));
    return time;
  }
  static void SetTime(DATE& value, signed char& status, const COleDateTime& time) {
    value = time.m_dt;
    status = static_cast<signed char>(time.GetStatus());
  }

  // The two times keep their values here and their statuses beside the identity, in what would be
  // padding: as the framework's times, each status would pad out to sixteen bytes, and the item
  // would take the allocator's next block size.
  DATE m_createdValue = 0;
  DATE m_updatedValue = 0;
  CItemShownTime m_displayed;
  // Forty-eight bits, more identities than a session makes, in six bytes: with them and the two
  // statuses the item fits the allocator's 128-byte blocks.
  static constexpr size_t kIdentityBytes = 6;
  static std::uint64_t NextIdentity();
  unsigned char m_identity[kIdentityBytes];
  signed char m_createdStatus = COleDateTime::null;
  signed char m_updatedStatus = COleDateTime::null;

  CString m_strText;  // the text when it is short
  CSharedText m_sharedText;  // the text when it is long
};
