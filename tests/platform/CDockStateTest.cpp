// The bar layout as the settings file keeps it: "<section>-Summary" Bars, then one section per bar.
#include <gtest/gtest.h>

#include <string>

#include "platform/base/PrivateProfile.h"
#include "platform/framework/CDockState.h"
#include "tests/common/TestSupport.h"

namespace {

using kesta_test::EndsAtOnce;
using kesta_test::MakeTempDir;
using kesta_test::WriteBytes;

std::string Read(const std::string& file, const char* section, const char* key) {
  char value[64] = {};
  GetPrivateProfileString(section, key, "(none)", value, sizeof value, file.c_str());
  return value;
}

// Whatever count the file gives, loading reads at most the bars a layout can hold, and a save
// clears the entries of a longer layout before it, both at once.
TEST(CDockState, AStoredBarCountIsReadWithinWhatALayoutHolds) {
  struct Case {
    const char* bars;
    size_t loaded;
  } cases[] = {
      {"2", 2},           {"2147483647", CDockState::kMaxBars}, {"65", CDockState::kMaxBars}, {"-1", 0},
      {"-2147483648", 0}, {"x", 0},                             {"", 0},
  };
  for (const Case& c : cases) {
    const std::string file = MakeTempDir("dock") + "/kesta32.conf";
    WriteBytes(file, std::string("[General-Summary]\r\nBars=") + c.bars + "\r\n[General-Bar0]\r\nBarID=177\r\n" +
                         "[General-Bar1]\r\nBarID=2\r\n");
    kesta_test::ScopedSettingsFile settings(file);
    CDockState state;
    // Tried in a child first: a load or save that would never end fails the case instead.
    if (!EndsAtOnce([&] { state.LoadState("General"); })) {
      ADD_FAILURE() << "loading does not end: " << c.bars;
      continue;
    }
    state.LoadState("General");
    EXPECT_EQ(state.m_arrBarInfo.size(), c.loaded) << c.bars;
    EXPECT_EQ(state.m_arrBarInfo.empty() ? 177u : state.m_arrBarInfo[0].m_nBarID, 177u) << c.bars;

    CDockState saved;
    saved.m_arrBarInfo.push_back({5, TRUE, FALSE, TRUE, ""});
    if (!EndsAtOnce([&] { saved.SaveState("General"); })) {
      ADD_FAILURE() << "saving does not end: " << c.bars;
      continue;
    }
    saved.SaveState("General");
    EXPECT_EQ(Read(file, "General-Summary", "Bars"), "1") << c.bars;
    EXPECT_EQ(Read(file, "General-Bar0", "BarID"), "5") << c.bars;
    EXPECT_EQ(Read(file, "General-Bar1", "BarID"), c.loaded >= 2 ? "(none)" : "2") << c.bars;
  }
}

}  // namespace
