// The marks by which files left behind name the process that made them, and when that process
// counts as gone.
#include <gtest/gtest.h>

#include <sys/prctl.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/base/LocalProcess.h"
#include "tests/common/TestSupport.h"

// The start is read after the command name, which the process chooses itself: blanks and ')' in
// it change nothing.
TEST(LocalProcess, AMarkNamesTheProcessWhateverItsCommandName) {
  // The program's file name becomes the command name of the copy of sleep that the process turns into.
  kesta_test::OtherProgram renamed(kesta_test::MakeTempDir("mark") + "/k) 1 2 (3 4", [] {
    const std::string before(GetOwnProcessMark().GetString());
    prctl(PR_SET_NAME, "a) 1 2 (b) 3 4", 0, 0, 0);
    const std::string after(GetOwnProcessMark().GetString());
    return before == after ? before : "changed: " + before + " " + after;
  });
  const std::string mark = renamed.GetAnswer();
  // The other program that the process became keeps its number and its start.
  const pid_t pid = renamed.GetPid();
  EXPECT_EQ(mark, std::string(GetLocalProcessMark(pid).GetString()));
  EXPECT_EQ(mark.rfind(std::to_string(pid) + ".", 0), 0u) << mark;
  EXPECT_FALSE(IsLocalProcessGone(mark));
  renamed.End();
  EXPECT_TRUE(IsLocalProcessGone(mark));
  EXPECT_EQ(GetLocalProcessMark(pid), CString());
}

TEST(LocalProcess, GoneOnlyWhenTheNumberNamesNoProcessOrAnotherOne) {
  const std::string own(GetOwnProcessMark().GetString());
  // "<number>.<start>.<boot>.<namespace>"
  std::vector<std::string> fields;
  for (size_t from = 0, dot = 0; dot != std::string::npos; from = dot + 1) {
    dot = own.find('.', from);
    fields.push_back(own.substr(from, dot - from));
  }
  ASSERT_EQ(fields.size(), 4u) << own;
  const std::string& number = fields[0];
  const std::string& start = fields[1];
  const std::string& boot = fields[2];
  const std::string& space = fields[3];
  const std::string otherBoot = boot == "00000000" ? "11111111" : "00000000";
  const std::string otherSpace = space + "0";
  const std::string older = number + "." + start + "." + boot;  // the form without a namespace
  const std::string gone = std::to_string(kesta_test::GonePid());
  struct Case {
    std::string mark;
    bool gone;
  } cases[] = {
      {own, false},
      {number + "." + start + "0." + boot + "." + space, true},      // another start
      {number + "." + start + "." + otherBoot + "." + space, true},  // another boot
      {gone + "." + start + "." + boot + "." + space, true},
      // Another namespace's numbers name nothing here, alive or gone; only another boot ends it.
      {number + "." + start + "0." + boot + "." + otherSpace, false},
      {gone + "." + start + "." + boot + "." + otherSpace, false},
      {number + "." + start + "." + otherBoot + "." + otherSpace, true},
      // The older forms, as stored files hold them.
      {older, false},
      {number + "." + start + "0." + boot, true},
      {gone + "." + start + "." + otherBoot, true},
      {number, false},  // the number alone: whoever has it now
      {gone, true},
      // Not a mark: nothing is known of it.
      {"", false},
      {"0", false},
      {"x" + number, false},
      {number + ".unknown", false},
      {number + "." + start, false},
      {number + ".." + boot, false},
      {number + "." + start + "." + boot + "0", false},
      {number + "." + start + ".ABCDEF01", false},
      {own + ".1", false},
      {number + "." + start + "." + boot + ".x", false},
      {gone + "@host", false},
      {"1234567890", false},
      {number + "." + std::string(20, '9') + "." + boot, false},  // a start no system counts to
  };
  for (const Case& c : cases) EXPECT_EQ(IsLocalProcessGone(c.mark), c.gone) << c.mark;
}
