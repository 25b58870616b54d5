/*
 * Helpers shared by the test programs: paths and bytes of fixtures and scratch folders, scoped
 * changes to process-wide state (working folder, the registry's config folder, the file size
 * limit, capabilities) that each destructor undoes, and forks that run work in a child process and
 * report back only an exit status or a text answer over a pipe. The child-running helpers keep a
 * seccomp filter, a lowered limit or a new namespace out of the test process itself. The scoped
 * helpers change state of the whole process, so they must be undone in reverse order of making.
 * RunUntil turns the wx event loop until a condition holds.
 */
#include "tests/common/TestSupport.h"

#include "platform/com/CRegKey.h"
#include "platform/com/Registry.h"

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

#include <fcntl.h>
#include <linux/audit.h>
#include <linux/capability.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sched.h>
#include <sys/inotify.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <utility>
#include <vector>

namespace kesta_test {

std::string FixturePath(const std::string& name) {
  const char* dir = std::getenv("KESTA_FIXTURES");
  // The variable KESTA_FIXTURES, when set, takes the place of the folder built in; "a.txt" without
  // it gives the built-in folder followed by "/a.txt".
  return std::string(dir ? dir : KESTA_FIXTURES) + "/" + name;
}

std::string MakeTempDir(const std::string& hint) {
  // The counter keeps each call's folder distinct within one run: the first call with hint
  // "registry" gives <root>/t1-registry, the second call gives t2-<hint>.
  static int counter = 0;
  const char* root = std::getenv("KESTA_TEST_ROOT");
  std::filesystem::path dir = std::filesystem::path(root ? root : "/tmp") /
                              ("t" + std::to_string(++counter) + "-" + hint);
  // Clears what an earlier run left under the same name, so the folder always starts empty.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir.string();
}

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // Only a failed open throws; an empty file gives an empty string.
  if (!in) throw std::runtime_error("cannot read " + path);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // A failed open leaves the stream failed and the write does nothing, so this one check covers
  // both failures.
  if (!out) throw std::runtime_error("cannot write " + path);
}

std::string PngHeader(unsigned width, unsigned height) {
  // The length is given because the bytes hold NULs: the 8-byte PNG signature, then the IHDR
  // chunk's length (13) and type.
  std::string bytes("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
  for (const unsigned value : {width, height})
    for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>((value >> shift) & 0xFF);
  // Bit depth 8, truecolour, then default compression, filter and interlace; no CRC follows, so
  // the result is 29 bytes long.
  return bytes + std::string("\x08\x02\0\0\0", 5);
}

WorkingFolder::WorkingFolder(const std::string& folder) : m_kept(std::filesystem::current_path().string()) {
  // If this throws, the constructor fails and no destructor runs, so nothing is left to restore.
  std::filesystem::current_path(folder);
}

WorkingFolder::~WorkingFolder() { std::filesystem::current_path(m_kept); }

bool HasGui() {
  // Through the console base: without a display the instance is wx's console stand-in, not a wxApp.
  const wxAppConsole* app = wxAppConsole::GetInstance();
  return app != nullptr && app->IsGUI();
}

std::vector<wxTextCtrl*> TextFieldsIn(wxWindow* window) {
  std::vector<wxTextCtrl*> fields;
  // Depth first, each child ahead of its descendants; the walk also goes on below a text field.
  for (wxWindow* child : window->GetChildren()) {
    if (auto* field = dynamic_cast<wxTextCtrl*>(child)) fields.push_back(field);
    for (wxTextCtrl* inner : TextFieldsIn(child)) fields.push_back(inner);
  }
  return fields;
}

ScopedPrivateRegistry::ScopedPrivateRegistry() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  m_savedConfig = config ? config : "";
  // The registry follows XDG_CONFIG_HOME, so it now reads and writes a fresh scratch folder.
  setenv("XDG_CONFIG_HOME", MakeTempDir("registry").c_str(), 1);
  // Discarding the cache at each switch makes the next reads come from the folder in force, not
  // from values kept from the other one.
  RegistryDiscardCache();
}

ScopedPrivateRegistry::~ScopedPrivateRegistry() {
  setenv("XDG_CONFIG_HOME", m_savedConfig.c_str(), 1);
  RegistryDiscardCache();
}

CString ClassesValue(const char* subKey, const char* name) {
  CRegKey key;
  // The two marker strings keep a missing key apart from a missing value in a test's expectations.
  if (key.Open(HKEY_CLASSES_ROOT, subKey, KEY_READ) != ERROR_SUCCESS) return "(missing)";
  char value[512];
  // On input this is the buffer's size (512).
  ULONG chars = sizeof value;
  if (key.QueryStringValue(name, value, &chars) != ERROR_SUCCESS) return "(no value)";
  return value;
}

FileReplacements::FileReplacements(const std::string& folder, const std::string& name)
    : m_fd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)), m_name(name) {
  // The moves away are watched too, though not counted: the kernel merges a move to the same name
  // with the one queued right before it, and a move away of the temporary file stands between them.
  if (m_fd < 0 || inotify_add_watch(m_fd, folder.c_str(), IN_MOVED_TO | IN_MOVED_FROM) < 0)
    throw std::runtime_error("cannot watch the folder " + folder);
}

FileReplacements::~FileReplacements() { close(m_fd); }

int FileReplacements::Take() {
  int count = 0;
  alignas(inotify_event) char buffer[4096];
  ssize_t got;
  // Each read drains queued events; those read are consumed, so the next Take counts only renames
  // made after this one.
  while ((got = read(m_fd, buffer, sizeof buffer)) > 0) {
    for (ssize_t at = 0; at < got;) {
      const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
      if ((event->mask & IN_MOVED_TO) != 0 && event->len > 0 && m_name == event->name) ++count;
      // Each record is its header plus len bytes of padded name.
      at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
    }
  }
  return count;
}

void MakeFifo(const std::string& path) {
  // Fails, and throws, when anything already exists at the path.
  if (mkfifo(path.c_str(), 0600) != 0) throw std::runtime_error("cannot make the FIFO " + path);
}

bool EndsAtOnce(const std::function<void()>& work) {
  const pid_t child = fork();
  if (child == 0) {
    // If work has not ended within 10 seconds, SIGALRM kills the child; it then did not exit
    // normally, so the answer is false.
    alarm(10);
    work();
    _exit(0);
  }
  int status = 0;
  return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

namespace {

bool RunInChild(const std::function<bool()>& prepare, const std::function<bool()>& work) {
  const pid_t child = fork();
  if (child == 0) {
    // A child stuck for 60 seconds is killed and counts as a failure.
    alarm(60);
    // A failing test's exception must not go on as a second copy of the test program.
    bool ok = false;
    try {
      // prepare runs in the child, so what it sets up (a seccomp filter, say) never reaches the
      // test process; the child exits 0 only when both calls return true.
      ok = prepare() && work();
    } catch (...) {
      ok = false;
    }
    _exit(ok ? 0 : 1);
  }
  int status = 0;
  return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

ScopedFileSizeLimit::ScopedFileSizeLimit(long long limit) {
  // With SIGXFSZ ignored, a write past the limit fails with EFBIG instead of killing the process.
  m_savedSignal = std::signal(SIGXFSZ, SIG_IGN);
  rlimit current{};
  getrlimit(RLIMIT_FSIZE, &current);
  m_savedCurrent = static_cast<long long>(current.rlim_cur);
  current.rlim_cur = static_cast<rlim_t>(limit);
  // Only the soft limit moves; asking for more than the hard limit fails here.
  if (setrlimit(RLIMIT_FSIZE, &current) != 0) throw std::runtime_error("no file size limit");
}

ScopedFileSizeLimit::~ScopedFileSizeLimit() {
  rlimit current{};
  getrlimit(RLIMIT_FSIZE, &current);
  current.rlim_cur = static_cast<rlim_t>(m_savedCurrent);
  // Undone in the reverse order of the constructor: the limit first, then the signal.
  setrlimit(RLIMIT_FSIZE, &current);
  std::signal(SIGXFSZ, m_savedSignal);
}

namespace {

// The thread's capability sets (the first 32 capabilities: those that pass over permissions).
bool Capabilities(__user_cap_data_struct (&data)[2], bool set) {
  // Version 3 takes two data structs; data[0] holds capabilities 0 to 31.
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  return syscall(set ? SYS_capset : SYS_capget, &header, data) == 0;
}

// These two let a process read, write and search despite mode bits; without them, permission
// checks apply even to root.
constexpr unsigned kPassOverPermissions = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);

}  // namespace

ScopedPermissionsHeld::ScopedPermissionsHeld() {
  __user_cap_data_struct data[2]{};
  if (!Capabilities(data, false)) throw std::runtime_error("no capabilities");
  m_savedEffective = data[0].effective;
  // Only the effective set loses them; the permitted set keeps them, which is what lets the
  // destructor raise them again.
  data[0].effective &= ~kPassOverPermissions;
  if (!Capabilities(data, true)) throw std::runtime_error("capabilities not set aside");
}

ScopedPermissionsHeld::~ScopedPermissionsHeld() {
  __user_cap_data_struct data[2]{};
  if (!Capabilities(data, false)) return;
  data[0].effective = m_savedEffective;
  Capabilities(data, true);
}

bool RunWithFileSizeLimit(long long limit, const std::function<bool()>& work) {
  return RunInChild([] { return true; },
                    [limit, &work] {
                      // Set inside the child, so the test process keeps its own limit.
                      const ScopedFileSizeLimit small(limit);
                      return work();
                    });
}

bool RefuseHardLinks() {
  // link and linkat answer EPERM; everything else goes through.
  sock_filter filter[] = {
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, AUDIT_ARCH_X86_64, 1, 0),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_link, 1, 0),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_linkat, 0, 1),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EPERM),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
  };
  const sock_fprog program{static_cast<unsigned short>(sizeof filter / sizeof filter[0]), filter};
  // No-new-privileges must be set before an unprivileged process may install a filter; the filter
  // then binds this process and its children for good.
  return prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 && prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

bool RunWithoutHardLinks(const std::function<bool()>& work) { return RunInChild(RefuseHardLinks, work); }

int GonePid() {
  const pid_t child = fork();
  // Reaped at once, so the number names no process unless the system hands it out again.
  if (child == 0) _exit(0);
  waitpid(child, nullptr, 0);
  return child;
}

namespace {

void CopySleep(const std::string& path) {
  std::filesystem::copy_file("/bin/sleep", path, std::filesystem::copy_options::overwrite_existing);
  // The copy is owner-only rwx so it can be executed.
  std::filesystem::permissions(path, std::filesystem::perms::owner_all);
}

}  // namespace

OtherProgram::OtherProgram(const std::string& copyPath, const std::function<std::string()>& work) : m_path(copyPath) {
  CopySleep(m_path);
  // The answer, then the end of the pipe once the child has become the other program.
  int answer[2];
  if (pipe2(answer, O_CLOEXEC) != 0) throw std::runtime_error("no pipe");
  m_pid = fork();
  if (m_pid == 0) {
    // A failing test's exception must not go on as a second copy of the test program.
    std::string text;
    try {
      text = work() + "\n";
    } catch (...) {
      _exit(1);
    }
    if (write(answer[1], text.data(), text.size()) != static_cast<ssize_t>(text.size())) _exit(1);
    // The pipe is close-on-exec, so a successful exec closes the child's write end.
    execl(m_path.c_str(), "sleep", "60", static_cast<char*>(nullptr));
    _exit(1);
  }
  close(answer[1]);
  char c;
  while (read(answer[0], &c, 1) == 1 && c != '\n') m_answer += c;
  // Draining to end of file waits until the child has exec'd the copy or exited, so the
  // constructor returns only once that has happened; m_answer stays empty if the child wrote
  // nothing.
  while (read(answer[0], &c, 1) == 1) {
  }
  close(answer[0]);
}

OtherProgram::~OtherProgram() { End(); }

void OtherProgram::ReplaceFile() {
  CopySleep(m_path + ".new");
  // The rename puts a new file at the path while the running program keeps the one it was started
  // from.
  std::filesystem::rename(m_path + ".new", m_path);
}

void OtherProgram::End() {
  if (m_pid <= 0) return;
  kill(m_pid, SIGKILL);
  waitpid(m_pid, nullptr, 0);
  // Marks it ended, so a later End or the destructor does nothing.
  m_pid = -1;
}

namespace {

// A message on a pipe: its text up to a NUL.
bool SendMessage(int fd, const std::string& text) {
  // A NUL ends the message, so the text must hold none of its own.
  const std::string framed = text + '\0';
  return write(fd, framed.data(), framed.size()) == static_cast<ssize_t>(framed.size());
}

std::string TakeMessage(int fd) {
  std::string text;
  char c;
  while (read(fd, &c, 1) == 1 && c != '\0') text += c;
  return text;
}

constexpr char kNamespaceReady[] = "ready";

// The first process of a new PID namespace with its own /proc: says it is ready, else why not, then does each job asked for until the requests end.
[[noreturn]] void ServeInNewPidNamespace(const std::vector<std::function<std::string()>>& jobs, int requests,
                                         int answers) {
  // The namespace's first process is the next child; the mounts of the new mount namespace stay
  // its own, so its /proc hides nothing of the test's.
  if (unshare(CLONE_NEWPID | CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
    SendMessage(answers, std::string("no new PID namespace: ") + std::strerror(errno));
    _exit(1);
  }
  // unshare does not move the caller itself: the child forked next becomes process 1 of the new
  // namespace; this parent only waits for it.
  const pid_t first = fork();
  if (first != 0) {
    int status = 0;
    if (first > 0) waitpid(first, &status, 0);
    _exit(first > 0 ? 0 : 1);
  }
  // A fresh proc mount shows only the new namespace's processes.
  if (mount("proc", "/proc", "proc", MS_NOSUID | MS_NODEV | MS_NOEXEC, nullptr) != 0) {
    SendMessage(answers, std::string("no /proc of the new namespace: ") + std::strerror(errno));
    _exit(1);
  }
  SendMessage(answers, kNamespaceReady);
  // A job is chosen by one byte; an index past the end makes at() throw, which ends the process.
  // End of file (the requests closed) ends the loop.
  for (unsigned char job; read(requests, &job, 1) == 1;) {
    std::string answer;
    try {
      answer = jobs.at(job)();
    } catch (...) {
      _exit(1);  // a failing test's exception must not go on in a second copy of the test program
    }
    if (!SendMessage(answers, answer)) _exit(1);
  }
  _exit(0);
}

}  // namespace

OtherPidNamespace::OtherPidNamespace(std::vector<std::function<std::string()>> jobs) : m_jobs(std::move(jobs)) {
  int requests[2], answers[2];
  if (pipe2(requests, O_CLOEXEC) != 0 || pipe2(answers, O_CLOEXEC) != 0) throw std::runtime_error("no pipe");
  m_pid = fork();
  // Each side closes the ends it does not use, so either sees end of file when the other side
  // goes.
  if (m_pid == 0) {
    close(requests[1]);
    close(answers[0]);
    ServeInNewPidNamespace(m_jobs, requests[0], answers[1]);
  }
  close(requests[0]);
  close(answers[1]);
  m_requests = requests[1];
  m_answers = answers[0];
  // The first message is "ready" or the reason for failing; an empty one means the child ended
  // without writing.
  m_failure = TakeMessage(m_answers);
  if (m_failure == kNamespaceReady) m_failure.clear();
  else if (m_failure.empty()) m_failure = "the new namespace's process ended";
}

OtherPidNamespace::~OtherPidNamespace() {
  // The end of the requests ends the namespace's process, and with it the one that made it.
  close(m_requests);
  close(m_answers);
  // The wait ends once the namespace's first process has ended.
  if (m_pid > 0) waitpid(m_pid, nullptr, 0);
}

std::string OtherPidNamespace::Do(size_t job) {
  if (!m_failure.empty() || job >= m_jobs.size()) throw std::logic_error("no such job");
  const auto byte = static_cast<unsigned char>(job);
  if (write(m_requests, &byte, 1) != 1) throw std::runtime_error("the namespace's process is gone");
  // An empty answer also comes when the process ended before answering.
  return TakeMessage(m_answers);
}

bool RunUntil(const std::function<bool()>& done) {
  wxGUIEventLoop loop;
  wxTimer check;
  check.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    if (done()) loop.Exit();
  });
  // done is checked every 20 ms; the guard ends the loop after 60 seconds in any case.
  check.Start(20);
  wxTimer guard;
  guard.Bind(wxEVT_TIMER, [&](wxTimerEvent&) { loop.Exit(); });
  guard.StartOnce(60000);
  loop.Run();
  // Asked again, so the result reflects the state at the end, whichever timer ended the loop.
  return done();
}

}  // namespace kesta_test
