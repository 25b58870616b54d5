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

// A bar's place comes from the file as the dock manager's text, whose numbers no range of the
// settings table covers: each is read within what a screen can hold, so that a hand-made row or
// layer far out does not keep the layout walking rows for ever, and a field the manager does not
// know is left out.
TEST(CDockState, EachNumberOfAStoredPlaceIsReadWithinWhatAScreenHolds) {
  struct Case {
    const char* field;  // as stored, after "name=Bar2;"
    const char* read;   // as loaded
  } cases[] = {
      {"row=2147483647", "row=64"},
      {"row=-2147483648", "row=0"},
      {"row=99999999999999999999", "row=64"},
      {"row=3", "row=3"},
      {"layer=2147483647", "layer=64"},
      {"layer=-1", "layer=0"},
      {"pos=2147483647", "pos=32767"},
      {"pos=-7", "pos=0"},
      {"prop=2147483647", "prop=100000"},
      {"dir=2147483647", "dir=5"},
      {"dir=-2147483648", "dir=0"},
      {"state=4294967295", "state=4294967295"},
      {"state=99999999999", "state=4294967295"},
      {"state=-1", "state=0"},
      {"bestw=2147483647", "bestw=32767"},
      {"besth=-2147483648", "besth=-1"},
      {"minw=-1", "minw=-1"},
      {"minh=40000", "minh=32767"},
      {"maxw=2147483647", "maxw=32767"},
      {"maxh=-2", "maxh=-1"},
      {"floatx=-2147483648", "floatx=-32767"},
      {"floaty=2147483647", "floaty=32767"},
      {"floatw=2147483647", "floatw=32767"},
      {"floath=-2147483648", "floath=-1"},
      {"ROW = 12 ", "row=12"},
      {"row=abc", "row=0"},
      {"row=", "row=0"},
      {"unknown=1;row=2", "row=2"},
      {";row=2", "row=2"},
      // "\;" keeps a ";" inside a text; the second byte of "ソ" is the same byte as "\".
      {"caption=a\\;b;row=2", "caption=a\\;b;row=2"},
      {"caption=ソ;row=2147483647", "caption=ソ;row=64"},
  };
  for (const Case& c : cases) {
    const std::string file = MakeTempDir("place") + "/kesta32.conf";
    WriteBytes(file, std::string("[General-Summary]\r\nBars=1\r\n[General-Bar0]\r\nBarID=2\r\nPlace=name=Bar2;") +
                         c.field + "\r\n");
    kesta_test::ScopedSettingsFile settings(file);
    CDockState state;
    state.LoadState("General");
    ASSERT_EQ(state.m_arrBarInfo.size(), 1u) << c.field;
    EXPECT_EQ(state.m_arrBarInfo[0].m_strPlace.str(), std::string("name=Bar2;") + c.read) << c.field;
  }
}

}  // namespace
