#include "foundation/PageBlock.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

namespace {

constexpr size_t kMegabyte = 1 << 20;

}  // namespace

// Pages of every size, made at once or as they are written, start as zeroes and hold what is
// written at both ends and on every page between, whether they come as small pages or large ones.
TEST(PageBlock, PagesHoldWhatIsWrittenFromEndToEnd) {
  for (const size_t bytes : {size_t{4096}, kMegabyte, 2 * kMegabyte, 2 * kMegabyte + 1, 5 * kMegabyte + 123}) {
    for (const bool filled : {false, true}) {
      const std::string name = std::to_string(bytes) + (filled ? " filled" : " unfilled");
      PageBlock pages = TakePages(bytes, filled);
      ASSERT_NE(pages.get(), nullptr) << name;
      EXPECT_EQ(pages[0], 0) << name;
      EXPECT_EQ(pages[bytes - 1], 0) << name;
      for (size_t at = 0; at < bytes; at += 4096) pages[at] = static_cast<char>(at / 4096 + 1);
      pages[bytes - 1] = 'z';
      for (size_t at = 4096; at < bytes - 1; at += 4096) ASSERT_EQ(pages[at], static_cast<char>(at / 4096 + 1)) << name;
      EXPECT_EQ(pages[bytes - 1], 'z') << name;
    }
  }
}

// An array that grows past the size where its room comes as pages keeps every element it held.
TEST(PageBlock, AnArrayGrowsFromTheHeapIntoPages) {
  std::vector<size_t, PageAllocator<size_t>> values;
  const size_t count = 3 * kMegabyte / sizeof(size_t);
  for (size_t i = 0; i < count; ++i) values.push_back(i * 7);
  for (size_t i = 0; i < count; i += 997) ASSERT_EQ(values[i], i * 7);
  EXPECT_EQ(values.back(), (count - 1) * 7);
}
