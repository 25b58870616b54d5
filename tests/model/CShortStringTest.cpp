#include <gtest/gtest.h>

#include <string>

#include "model/CShortString.h"

// Values on both sides of the longest kept inside the handle, and the change from one side to the
// other in place: the value reads back whole, copies and moves carry it, and a value assigned
// from the string's own bytes survives the assignment.
TEST(CShortString, HoldsShortAndLongValuesAlike) {
  const std::string values[] = {"", "1.", "123456", "1234567", "第12章の節 (ⅳ)"};
  for (const std::string& value : values) {
    CShortString s;
    s = value.c_str();
    EXPECT_EQ(std::string(s.GetString()), value);
    EXPECT_EQ(s.GetLength(), static_cast<int>(value.size()));
    EXPECT_EQ(s.IsEmpty(), value.empty());
    EXPECT_EQ(s.Get(), CString(value.c_str()));
    EXPECT_TRUE(s == CString(value.c_str()));

    CShortString copy(s);
    s = CString("x");
    EXPECT_EQ(std::string(copy.GetString()), value) << "a copy keeps its own bytes";
    CShortString moved(std::move(copy));
    EXPECT_EQ(std::string(moved.GetString()), value);
    EXPECT_TRUE(copy.IsEmpty());

    for (const std::string& next : values) {
      CShortString changed = moved;
      changed = next.c_str();
      EXPECT_EQ(std::string(changed.GetString()), next) << value << " -> " << next;
      changed = changed.GetString();
      EXPECT_EQ(std::string(changed.GetString()), next) << "assigned its own bytes";
    }
  }
}

TEST(CShortString, ReadsAsACString) {
  CShortString number;
  number = "(a)";
  const CString chosen = false ? CString("none") : number;
  EXPECT_EQ(chosen, "(a)");
  EXPECT_EQ(number + CString(" Title"), "(a) Title");
  EXPECT_EQ(number + "+ ", "(a)+ ");
  number.Empty();
  EXPECT_TRUE(number == "");
}
