#include <gtest/gtest.h>

#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <string>
#include <thread>

#include "platform/base/WriteAll.h"

namespace {

// A descriptor that takes no byte, or nothing at all, fails the write; nothing to write never does.
TEST(WriteAll, FailsWhereTheDescriptorTakesNothing) {
  const int full = open("/dev/full", O_WRONLY | O_CLOEXEC);
  const int readOnly = open("/dev/null", O_RDONLY | O_CLOEXEC);
  ASSERT_GE(full, 0);
  ASSERT_GE(readOnly, 0);
  struct Case {
    const char* what;
    int fd;
    std::string bytes;
    bool written;
  } cases[] = {
      {"a full disk", full, "x", false},      {"a full disk, nothing to write", full, "", true},
      {"a read-only descriptor", readOnly, "x", false}, {"no descriptor", -1, "x", false},
  };
  for (const Case& c : cases) EXPECT_EQ(WriteAll(c.fd, c.bytes), c.written) << c.what;
  close(full);
  close(readOnly);
}

// A pipe takes a large buffer in parts, and a signal stops the write now before it took anything
// and now after it took some: every byte arrives, once and in order.
TEST(WriteAll, GoesOnWhereAShortOrInterruptedWriteStopped) {
  struct sigaction interrupt {};
  struct sigaction before {};
  interrupt.sa_handler = [](int) {};
  sigemptyset(&interrupt.sa_mask);
  interrupt.sa_flags = 0;  // no SA_RESTART: a blocked write returns early
  ASSERT_EQ(sigaction(SIGUSR1, &interrupt, &before), 0);
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  std::string bytes(1 << 22, '\0');
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7 + i / 251);
  std::atomic<bool> done{false};
  bool written = false;
  std::thread writer([&] {
    written = WriteAll(ends[1], bytes);
    close(ends[1]);
    done = true;
  });
  std::string arrived;
  char block[4096];
  for (;;) {
    if (!done) pthread_kill(writer.native_handle(), SIGUSR1);
    const ssize_t n = read(ends[0], block, sizeof block);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    arrived.append(block, static_cast<size_t>(n));
  }
  writer.join();
  close(ends[0]);
  sigaction(SIGUSR1, &before, nullptr);
  EXPECT_TRUE(written);
  EXPECT_TRUE(arrived == bytes) << arrived.size() << " of " << bytes.size();
}

}  // namespace
