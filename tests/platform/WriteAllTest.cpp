#include <gtest/gtest.h>

#include <fcntl.h>
#include <pthread.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <string>
#include <string_view>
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

// A pipe, and a socket, take a large buffer in parts, and a signal stops the write now before it
// took anything and now after it took some: every byte arrives, once and in order.
TEST(WriteAll, GoesOnWhereAShortOrInterruptedWriteStopped) {
  struct sigaction interrupt {};
  struct sigaction before {};
  interrupt.sa_handler = [](int) {};
  sigemptyset(&interrupt.sa_mask);
  interrupt.sa_flags = 0;  // no SA_RESTART: a blocked write returns early
  ASSERT_EQ(sigaction(SIGUSR1, &interrupt, &before), 0);
  std::string bytes(1 << 22, '\0');
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7 + i / 251);
  const struct {
    const char* what;
    bool socket;
    bool (*put)(int, std::string_view);
  } cases[] = {{"WriteAll to a pipe", false, WriteAll}, {"SendAll to a socket", true, SendAll}};
  for (const auto& c : cases) {
    int ends[2];
    ASSERT_EQ(c.socket ? socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) : pipe(ends), 0);
    std::atomic<bool> done{false};
    bool written = false;
    std::thread writer([&] {
      written = c.put(ends[1], bytes);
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
    EXPECT_TRUE(written) << c.what;
    EXPECT_TRUE(arrived == bytes) << c.what << ": " << arrived.size() << " of " << bytes.size();
  }
  sigaction(SIGUSR1, &before, nullptr);
}

// A socket whose peer went away fails the send, and the process goes on: no broken pipe ends it.
TEST(WriteAll, ASendToAPeerThatWentAwayFails) {
  int ends[2];
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends), 0);
  close(ends[0]);
  EXPECT_FALSE(SendAll(ends[1], "x"));
  EXPECT_TRUE(SendAll(ends[1], ""));
  close(ends[1]);
  EXPECT_FALSE(SendAll(-1, "x"));
}

}  // namespace
