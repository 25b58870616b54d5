/*
 * Builds the outlines that the export tests write and gives each test its own settings and
 * line-breaking rules. MakeOutline turns '/'-separated paths into items in the given order and
 * builds the rows. MakeSampleOutline and MakeLongOutline then edit statuses, links and bookmarks
 * by item index and call MakeTreeData again after the edits. ExportTest::SetUp points settings at
 * a file in a fresh temporary folder and swaps the global line-breaking rules, keeping a copy that
 * TearDown puts back, so the two run as a pair around each test.
 */
#include <gtest/gtest.h>

#include "tests/convert/ExportFixture.h"

#include "model/CDirData.h"

namespace export_test {

std::unique_ptr<ATREE> MakeOutline(const std::vector<std::pair<std::string, std::string>>& items) {
  auto tree = std::make_unique<ATREE>();
  for (const auto& [slashed, text] : items) {
    std::string path = slashed;
    // '/' becomes '\x01', the level separator in the model's paths, so a name here cannot contain
    // '/'.
    for (char& ch : path) {
      if (ch == '/') ch = '\x01';
    }
    tree->AddDirData(std::make_unique<CDirData>(path.c_str(), text.c_str(), "", 0));
  }
  tree->MakeTreeData();
  return tree;
}

std::unique_ptr<ATREE> MakeSampleOutline() {
  auto tree = MakeOutline({
      {"企画書", ""},
      {"企画書/第一章", "はじめに<<<補足です>>> 終わり。\r\n"},
      {"企画書/第一章/背景", "あいうえおかきくけこさし。すせそ"},
      {"企画書/第一章/目的", "目的を書く。"},
      {"企画書/第二章", "削除予定\r\n\r\n"},
      {"企画書/第二章/まとめ", ""},
  });
  // Indices follow insertion order: 3 is 目的, 4 is 第二章, 5 is まとめ.
  tree->EditDirData(3)->m_nStatus = 1;
  tree->EditDirData(3)->m_strLink = "https://example.com/";
  tree->EditDirData(4)->m_nStatus = 2;
  tree->EditDirData(5)->m_strLink = "mailto:a@example.com";
  tree->EditDirData(5)->m_nBookmark = 1;
  tree->MakeTreeData();
  return tree;
}

std::unique_ptr<ATREE> MakeLongOutline() {
  std::vector<std::pair<std::string, std::string>> items = {{"r", ""}};
  const std::string line = "本文の行です。" + std::string(60, 'x') + "\r\n";
  int n = 0;
  for (int chapter = 0; chapter < 12; ++chapter) {
    const std::string c = "r/章" + std::to_string(chapter);
    // s = -1 adds the chapter item itself, so chapter 1 has 1501 items and each of the other
    // chapters has 251.
    const int sections = chapter == 1 ? 1500 : 250;
    for (int s = -1; s < sections; ++s) {
      ++n;
      std::string path = c;
      if (s >= 0) path += "/節" + std::to_string(s);
      // Every fifth section sits under an "a" item that is never added, so the levels skip; s = 4
      // gives r/章0/節4/a/深4.
      if (s >= 0 && s % 5 == 4) path += "/a/深" + std::to_string(s);
      std::string text = line + line + line;
      // n counts items from 1. Chapter 0 covers 1..251 and chapter 1 covers 252..1752, so n = 1002
      // in chapter 1 gets a footnote.
      const bool noted = n % 3 == 0 && n > 1000 && (chapter < 4 || chapter > 8);
      if (noted) text += "注の前<<<注" + std::to_string(n) + ">>> 注の後\r\n";
      items.push_back({path, text + line});
    }
  }
  std::string chain = "r/鎖";
  // Depths 2 to 69 give 68 items, each under the one before.
  for (int depth = 2; depth < 70; ++depth) {
    chain += "/" + std::to_string(depth);
    items.push_back({chain, line + "深い項目の本文" + std::string(static_cast<size_t>(depth), 'y') + "\r\n" + line});
  }
  auto tree = MakeOutline(items);
  // Index 0, the root, is skipped. Status 8 is assigned after status 2, so an index that is a
  // multiple of both 17 and 29, such as 493, ends up with 8.
  for (int i = 1; i < tree->GetDirDataCount(); ++i) {
    if (i % 17 == 0) tree->EditDirData(i)->m_nStatus = 2;
    if (i % 29 == 0) tree->EditDirData(i)->m_nStatus = 8;
    const std::string name = tree->GetName(i).str();
    if (tree->GetLevel(i) == 1 && (name.back() - '0') % 2 == 0) tree->EditDirData(i)->m_nStatus = 8;
  }
  tree->MakeTreeData();
  return tree;
}

int Count(const std::string& text, const std::string& part) {
  int n = 0;
  // The next search starts one byte after the last match, so Count("aaa", "aa") is 2.
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

std::string Golden(const std::string& name) { return kesta_test::ReadBytes(kesta_test::FixturePath("convert/" + name)); }

void ExportTest::SetUp() {
  m_dir = kesta_test::MakeTempDir("export");
  m_conf = m_dir + "/kesta32.ini";
  m_settings = std::make_unique<kesta_test::ScopedSettingsFile>(m_conf);
  CKinsokuSettings& rules = GetKinsokuSettings();
  // The global rules are copied before they are replaced; TearDown restores this copy.
  m_savedRules = rules;
  rules = CKinsokuSettings();
  rules.m_bKinFirst = 1;
  rules.m_strKinsokuFirst = "。、";
}

void ExportTest::TearDown() {
  GetKinsokuSettings() = m_savedRules;
  m_settings.reset();
}

// Load reads the fresh settings file, so the options are its defaults unless the test has written
// keys first.
CTextOutputOptions ExportTest::FreshOptions() {
  CTextOutputOptions options;
  options.Load();
  return options;
}

}  // namespace export_test
