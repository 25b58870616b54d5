#pragma once
// A stand-in program that only tells how it was started: each run writes its arguments (each
// followed by a NUL) into a named pipe, which the test reads once the command that starts the
// program has returned. Reading waits for the program's run to end, not for a time; the long
// bound only turns a run that never comes into a failure instead of a hung test.
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "tests/common/TestSupport.h"

namespace kesta_test {

class ProgramArgvLog {
 public:
  explicit ProgramArgvLog(const std::string& folder)
      : m_program(folder + "/logged-program"), m_pipe(folder + "/logged-argv") {
    MakeFifo(m_pipe);
    WriteBytes(m_program, "#!/bin/sh\nfor a; do printf '%s\\0' \"$a\"; done > '" + m_pipe + "'\n");
    chmod(m_program.c_str(), 0700);
  }
  ~ProgramArgvLog() { unlink(m_pipe.c_str()); }
  ProgramArgvLog(const ProgramArgvLog&) = delete;
  ProgramArgvLog& operator=(const ProgramArgvLog&) = delete;

  const std::string& Program() const { return m_program; }

  // The arguments after the program's own name of the next run; none when no run came.
  std::vector<std::string> Next() const {
    const int fd = open(m_pipe.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    std::string bytes;
    // Ends at the end of the run's writing (a read of 0 once it closed the pipe).
    while (fd >= 0) {
      pollfd ready{fd, POLLIN, 0};
      if (poll(&ready, 1, kNeverRanMilliseconds) <= 0) break;
      char buffer[4096];
      const ssize_t n = read(fd, buffer, sizeof(buffer));
      if (n > 0) bytes.append(buffer, static_cast<size_t>(n));
      if (n == 0 || (n < 0 && errno != EAGAIN && errno != EINTR)) break;
    }
    if (fd >= 0) close(fd);
    std::vector<std::string> args;
    for (size_t start = 0, end; (end = bytes.find('\0', start)) != std::string::npos; start = end + 1)
      args.push_back(bytes.substr(start, end - start));
    return args;
  }

 private:
  static constexpr int kNeverRanMilliseconds = 60000;
  std::string m_program;
  std::string m_pipe;
};

}  // namespace kesta_test
