#include <gtest/gtest.h>

#include "model/ATREE.h"
#include "model/CDirData.h"
#include "model/CTreeData.h"
#include "model/DateText.h"

TEST(CDirData, DefaultIdTextWithTimes) {
  const CDirData item;
  EXPECT_EQ(item.GetIdText(FALSE), "0000000000000");
  EXPECT_EQ(item.GetIdText(TRUE), "0000000000000\x01" + std::string(28, '0') + std::string(17, '0'));
  EXPECT_EQ(item.HasTimes(), 0);
  EXPECT_EQ(item.GetUpdateTimeText(FALSE), "");
  EXPECT_EQ(item.GetDisplayTimeText(TRUE), "");
}

TEST(CDirData, SetIdTextReadsIdentifierAndTimes) {
  struct Case {
    const char* text;
    int high, low, digit;
    const char* updated;
  } cases[] = {
      {"0000010000FF", 1, 255, 1, "00000000000000"},
      {"000000000000", 0, 0, 0, "00000000000000"},
      {"00000A0000023", 10, 2, 3, "00000000000000"},
      {"000000000000\x01" "20240131235960", 0, 0, 0, "20240201000000"},  // a second of 60 runs over
      {"000000000000\x01" "20241301000000", 0, 0, 0, "00000000000000"},  // month 13 is no date
  };
  for (const Case& c : cases) {
    CDirData item;
    item.SetIdText(c.text);
    EXPECT_EQ(item.m_nIdHigh, c.high) << c.text;
    EXPECT_EQ(item.m_nIdLow, c.low) << c.text;
    EXPECT_EQ(item.m_nIdDigit, c.digit) << c.text;
    EXPECT_EQ(item.GetUpdateTimeText(TRUE), c.updated) << c.text;
  }
  CDirData item;
  item.SetIdText("000000000000\x01" "20240102030405");
  item.SetIdText("000000000000\x01" "20241302030405");  // invalid: left as it was
  EXPECT_EQ(item.GetUpdateTimeText(TRUE), "20240102030405");
  item.SetIdText("000000000000\x01" "00000000000000");  // zeros: null again
  EXPECT_EQ(item.HasTimes(), 0);
  item.SetIdText("\x01" "2024010203040520230405060708" "20220304050607123");
  EXPECT_EQ(item.HasTimes(), 2);
  EXPECT_EQ(item.GetDisplayTimeText(TRUE), "20220304050607123");
  EXPECT_EQ(item.GetIdText(TRUE),
            "0000000000000\x01" "2024010203040520230405060708" "20220304050607123");
}

TEST(CDirData, FormatDateTextNamesDaysAndMonths) {
  const COleDateTime wednesday(2024, 1, 3, 9, 5, 0);
  EXPECT_EQ(FormatDateText(wednesday, "%Y %e"), "2024 水");
  EXPECT_EQ(FormatDateText(wednesday, "%E %a %A %b %B"), "水曜日 Wed Wednesday Jan January");
  EXPECT_EQ(FormatDateText(wednesday, GetTimeDisplayFormat()), "2024/01/03 09:05");
}

// A copy of an item (what a model makes before it changes a shared item) holds the same path and
// link bytes; a later write to either replaces its own value and leaves the other item's alone.
TEST(CDirData, CopySharesPathAndLinkUntilOneSideWrites) {
  CDirData item("R\x01" "A", "text", "/home/a.txt", 0);
  CDirData copy(item);
  EXPECT_TRUE(copy.m_strPath.SharesWith(item.m_strPath));
  EXPECT_TRUE(copy.m_strLink.SharesWith(item.m_strLink));
  EXPECT_EQ(copy.GetIdentity(), item.GetIdentity());

  copy.m_strPath = copy.m_strPath + "\x01" "B";
  copy.m_strLink.Empty();
  CString stripped("R\x01" "A\x03");
  CSharedString marked(stripped);
  const CSharedString kept(marked);
  ATREE::StripRecordBytes(marked);
  EXPECT_EQ(item.m_strPath, "R\x01" "A");
  EXPECT_EQ(item.m_strLink, "/home/a.txt");
  EXPECT_EQ(copy.m_strPath, "R\x01" "A\x01" "B");
  EXPECT_TRUE(copy.m_strLink.IsEmpty());
  EXPECT_EQ(marked, "R\x01" "A");
  EXPECT_EQ(kept, stripped) << "stripping one holder's value keeps the other's";
}

// A long text is held once by an item and its copies, so that a change to another field of an item
// an undo snapshot holds costs the same whatever its text; a short one is the item's own. Either
// way, putting, taking or adding to one holder's text leaves the other's as it was.
TEST(CDirData, LongTextsAreSharedByCopiesShortOnesAreNot) {
  const int limit = CDirData::kSharedTextBytes;
  struct Case {
    int length;
    bool shared;
  } cases[] = {{0, false}, {1, false}, {limit - 1, false}, {limit, true}, {11 << 20, true}};
  for (const Case& c : cases) {
    CDirData item;
    item.SetText(CString(std::string(static_cast<size_t>(c.length), 't')));
    CDirData copy(item);
    EXPECT_EQ(copy.GetText().GetLength(), c.length);
    EXPECT_TRUE(copy.HasSameTextAs(item)) << c.length;
    CDirData equal;
    equal.SetText(item.GetText());
    EXPECT_EQ(equal.HasSameTextAs(item), !c.shared) << "a long text is not compared byte by byte: " << c.length;
    EXPECT_EQ(copy.GetText().GetString() == item.GetText().GetString(), c.shared) << c.length;

    CDirData added(item);
    added.AppendText("+", 1);
    CDirData taken(item);
    CString text = taken.TakeText();
    EXPECT_EQ(text.GetLength(), c.length);
    EXPECT_TRUE(taken.GetText().IsEmpty());
    copy.SetText("other");
    EXPECT_FALSE(copy.HasSameTextAs(item)) << c.length;
    EXPECT_EQ(item.GetText().GetLength(), c.length) << "a copy's change reached the item";
    EXPECT_EQ(added.GetText().GetLength(), c.length + 1);
    EXPECT_EQ(added.GetText()[c.length], '+');
  }
  // A text that grows past the limit by additions is shared from then on, and one put back shorter
  // is the item's own again.
  CDirData grown;
  const std::string line(100, 'g');
  for (int i = 0; i * 100 < limit; ++i) grown.AppendText(line.data(), line.size());
  EXPECT_EQ(CDirData(grown).GetText().GetString(), grown.GetText().GetString());
  grown.SetText("short");
  EXPECT_FALSE(CDirData(grown).GetText().GetString() == grown.GetText().GetString());
}

// The time an item was last shown comes back to the millisecond, and an item knows it already has
// a time it is given again.
TEST(CDirData, DisplayTimeKeepsItsMilliseconds) {
  CDirData item;
  SYSTEMTIME shown{};
  shown.wYear = 2026;
  shown.wMonth = 12;
  shown.wDayOfWeek = 6;
  shown.wDay = 31;
  shown.wHour = 23;
  shown.wMinute = 59;
  shown.wSecond = 59;
  shown.wMilliseconds = 999;
  EXPECT_FALSE(item.HasDisplayTime(shown));
  item.SetDisplayTime(shown);
  EXPECT_TRUE(item.HasDisplayTime(shown));
  EXPECT_EQ(item.GetDisplayTimeText(TRUE), "20261231235959999");
  shown.wMilliseconds = 998;
  EXPECT_FALSE(item.HasDisplayTime(shown));
}

// An item keeps its times in a form of its own: every status comes back with the value it had,
// and a new item's times are null.
TEST(CDirData, TimesComeBackWithTheirStatus) {
  CDirData item;
  EXPECT_EQ(item.GetCreateTime().GetStatus(), COleDateTime::null);
  EXPECT_EQ(item.GetUpdateTime().GetStatus(), COleDateTime::null);
  COleDateTime invalid(2024.5);
  invalid.SetStatus(COleDateTime::invalid);
  for (const COleDateTime& time : {COleDateTime(2024, 2, 29, 23, 59, 59), invalid, COleDateTime()}) {
    item.SetUpdateTime(time);
    item.SetCreateTime(time);
    EXPECT_EQ(item.GetUpdateTime().GetStatus(), time.GetStatus());
    EXPECT_EQ(item.GetUpdateTime().m_dt, time.m_dt);
    EXPECT_TRUE(item.GetCreateTime() == time);
    EXPECT_TRUE(CDirData(item).GetCreateTime() == time);
  }
  EXPECT_NE(CDirData().GetIdentity(), CDirData().GetIdentity());
}
