/*
 * Turns a ShellExecute-style request into a ShellLaunch plan and runs it with posix_spawnp, never
 * through a shell. PlanShellExecute resolves the file against the directory and PATH. It then
 * either hands the file to the opener (xdg-open, or the path held by the newest ScopedShellOpener)
 * or, for an executable script or ELF file, starts the file itself with its parameters split by
 * SplitCommandLine. Run starts the plan, and a detached thread reaps each child; for the opener it
 * can post the failure callback to the GUI loop. The ScopedShellOpener stack lives in one static
 * pointer, so scopes must end in the reverse order of their creation.
 */
#include "platform/desktop/Shell.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <wx/app.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <utility>

#include "platform/base/CodePage.h"
#include "platform/base/LeadByte.h"
#include "platform/base/PathParts.h"
#include "platform/desktop/MessageBox.h"

// Handed to posix_spawnp, so a started program inherits this process's environment.
extern char** environ;

bool HasUrlScheme(const char* link) {
  const CString text(link ? link : "");
  int i = 0;
  while (i < text.GetLength() && (std::isalnum(static_cast<unsigned char>(text[i])) || text[i] == '+' ||
                                  text[i] == '-' || text[i] == '.')) {
    ++i;
  }
  // "C:" is a drive, not a scheme.
  return i >= 2 && i < text.GetLength() && text[i] == ':' && std::isalpha(static_cast<unsigned char>(text[0]));
}

namespace {

bool Exists(const std::string& path, struct stat& st) { return stat(path.c_str(), &st) == 0; }

// A name without "/" as the OS would find it in PATH; "" when it is nowhere.
std::string FindInPath(const std::string& name) {
  // A name holding '/' is a path already and is returned unchanged; an empty name also comes back
  // empty.
  if (name.empty() || name.find('/') != std::string::npos) return name;
  const char* path = std::getenv("PATH");
  // With PATH unset, these three directories are searched.
  std::string dirs = path ? path : "/usr/local/bin:/usr/bin:/bin";
  size_t start = 0;
  // Using <= rather than < lets a trailing ':' produce one last empty entry.
  while (start <= dirs.size()) {
    size_t end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    // An empty entry means the current directory, so "/usr/bin::/bin" searches "/usr/bin", "." and
    // "/bin".
    const std::string dir = end > start ? dirs.substr(start, end - start) : ".";
    const std::string candidate = dir + "/" + name;
    struct stat st;
    // Only a regular file that this process may execute counts; a directory of that name is
    // skipped.
    if (Exists(candidate, st) && S_ISREG(st.st_mode) && access(candidate.c_str(), X_OK) == 0) return candidate;
    start = end + 1;
  }
  return std::string();
}

// A file that runs as a program, rather than a document that happens to carry execute bits.
bool IsProgram(const std::string& path) {
  // Only the first four bytes are read: "#!" marks a script and the ELF magic marks a binary, so a
  // text file with execute bits goes to the opener.
  if (access(path.c_str(), X_OK) != 0) return false;
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  char head[4] = {};
  const ssize_t n = read(fd, head, sizeof(head));
  close(fd);
  return (n >= 2 && head[0] == '#' && head[1] == '!') || (n == 4 && std::memcmp(head, "\x7F" "ELF", 4) == 0);
}

// A failed plan has an error and an empty argv, which Run returns without starting anything.
ShellLaunch Fail(INT_PTR error) {
  ShellLaunch launch;
  launch.error = error;
  return launch;
}

// One static pointer to the newest scope; each scope keeps its predecessor in m_previous.
ScopedShellOpener*& CurrentOpener() {
  static ScopedShellOpener* opener = nullptr;
  return opener;
}

std::string OpenerPath() {
  const ScopedShellOpener* scope = CurrentOpener();
  // A scope's path wins even when it is empty, which leaves no opener, and Opener then fails with
  // SE_ERR_NOASSOC.
  if (scope && scope->Path()) return CP932ToUTF8(scope->Path()->str());
  return FindInPath("xdg-open");
}

ShellLaunch Opener(const CString& target, const CString& directory) {
  const std::string opener = OpenerPath();
  if (opener.empty()) return Fail(SE_ERR_NOASSOC);
  ShellLaunch launch;
  // The target is one argument of its own, so blanks or quotes in it are never split.
  launch.argv = {UTF8ToCP932(opener), target};
  launch.directory = directory;
  return launch;
}

INT_PTR ErrorFromErrno(int error) {
  switch (error) {
    case ENOENT: return SE_ERR_FNF;
    case ENOTDIR: return SE_ERR_PNF;
    case EACCES:
    case EPERM: return SE_ERR_ACCESSDENIED;
    case ENOMEM: return SE_ERR_OOM;
    // Any other errno gives 0, still a result at or below 32, so callers see a failure.
    default: return 0;
  }
}

}  // namespace

// Splits by the Windows rules described in the header. For x\\"y z", the two backslashes before
// the quote give one backslash, the quote opens a group, and the result is the one argument x\y z.
std::vector<CString> SplitCommandLine(const char* parameters) {
  std::vector<CString> args;
  if (parameters == nullptr) return args;
  CString current;
  bool inArg = false;
  bool quoted = false;
  const char* p = parameters;
  while (*p != '\0') {
    // Outside quotes, a run of blanks ends the argument once. Because inArg is set at the first
    // other character, "" alone still yields an empty argument.
    if (!quoted && (*p == ' ' || *p == '\t')) {
      if (inArg) args.push_back(current);
      current.Empty();
      inArg = false;
      ++p;
      continue;
    }
    inArg = true;
    if (*p == '\\') {
      int slashes = 0;
      while (p[slashes] == '\\') ++slashes;
      if (p[slashes] == '"') {
        current += CString('\\', slashes / 2);
        if (slashes % 2 == 1) {
          current += '"';
          p += slashes + 1;
        } else {
          p += slashes;  // the quote groups, below
        }
      } else {
        current += CString('\\', slashes);
        p += slashes;
      }
      continue;
    }
    if (*p == '"') {
      // Inside quotes, a doubled quote is a literal quote and keeps the group open.
      if (quoted && p[1] == '"') {
        current += '"';
        p += 2;
      } else {
        quoted = !quoted;
        ++p;
      }
      continue;
    }
    // A command line is read by the strict rule: a lead byte never takes the quote or blank after it.
    const int length = SjisStrictCharLength(p);
    current.Append(p, length);
    p += length;
  }
  if (inArg) args.push_back(current);
  return args;
}

// The verb only selects between accepted and rejected; "open" and "explore" plan the same way.
ShellLaunch PlanShellExecute(const char* verb, const char* file, const char* parameters, const char* directory) {
  const CString action(verb ? verb : "");
  if (!action.IsEmpty() && action.CompareNoCase("open") != 0 && action.CompareNoCase("explore") != 0) {
    return Fail(SE_ERR_NOASSOC);
  }
  const CString target(file ? file : "");
  const CString folder(directory ? directory : "");
  if (target.IsEmpty()) return Fail(SE_ERR_FNF);
  if (HasUrlScheme(target)) return Opener(target, folder);

  std::string path = CP932ToUTF8(target.str());
  // A relative file is taken in directory; without a directory it stays relative to the current
  // directory.
  if (path[0] != '/' && !folder.IsEmpty()) path = CP932ToUTF8(folder.str()) + "/" + path;
  struct stat st;
  if (!Exists(path, st)) {
    // Only a bare name, one without '/', is looked up in PATH.
    const std::string inPath = target.Find('/') < 0 ? FindInPath(CP932ToUTF8(target.str())) : std::string();
    if (inPath.empty()) {
      const std::string folder(PathFolderPart(path));
      struct stat dirSt;
      // A missing file in an existing folder gives SE_ERR_FNF; a missing folder gives SE_ERR_PNF.
      // For "/no/such/f" with /no absent, the result is SE_ERR_PNF.
      const bool folderThere = folder.empty() || folder == "/" || (Exists(folder, dirSt) && S_ISDIR(dirSt.st_mode));
      return Fail(folderThere ? SE_ERR_FNF : SE_ERR_PNF);
    }
    path = inPath;
    if (!Exists(path, st)) return Fail(SE_ERR_FNF);
  }
  // argv[0] is the resolved path, so posix_spawnp does not search PATH again.
  if (S_ISREG(st.st_mode) && IsProgram(path)) {
    ShellLaunch launch;
    launch.program = true;
    launch.argv.push_back(UTF8ToCP932(path));
    for (CString& arg : SplitCommandLine(parameters)) launch.argv.push_back(std::move(arg));
    launch.directory = folder;
    return launch;
  }
  // Documents and folders both go to the opener, with the resolved path as its argument.
  return Opener(UTF8ToCP932(path), folder);
}

// Tracks the backslashes that run up to each character. For a\"b, the quote finds one backslash
// before it and adds two more, giving "a\\\"b", which SplitCommandLine reads back as a\"b.
CString QuoteCommandLineArgument(const char* argument) {
  const CString text(argument ? argument : "");
  CString quoted("\"");
  int slashes = 0;
  for (int i = 0; i < text.GetLength(); ++i) {
    const char c = text[i];
    // A trail byte here can look like a backslash; taking the character whole also ends any
    // backslash run.
    if (SjisStrictCharLength(text.GetString() + i) == 2) {
      // A trail byte may look like a backslash; the character is taken whole, as it is read.
      quoted.Append(text.GetString() + i, 2);
      ++i;
      slashes = 0;
      continue;
    }
    if (c == '\\') {
      ++slashes;
    } else if (c == '"' && i > 0 && IsLeadByte(text[i - 1])) {
      // A backslash after a lone lead byte would be read as its trail byte; inside the quotes a
      // doubled quote is a quote too, and a lead byte never takes a quote.
      quoted += '"';
      slashes = 0;
    } else if (c == '"') {
      // Backslashes before a quote are doubled, and the quote itself gets one.
      quoted += CString('\\', slashes + 1);
      slashes = 0;
    } else {
      slashes = 0;
    }
    quoted += c;
  }
  // Backslashes before the closing quote are doubled too.
  quoted += CString('\\', slashes);
  return quoted + "\"";
}

// Pushes this scope as the current one. A null path leaves m_path empty, which defers to PATH.
ScopedShellOpener::ScopedShellOpener(const char* path, const char* textEditor)
    : m_textEditor(textEditor), m_previous(CurrentOpener()) {
  if (path) m_path = CString(path);
  CurrentOpener() = this;
}

// Restores the previous scope, which is right only when scopes end in reverse order.
ScopedShellOpener::~ScopedShellOpener() { CurrentOpener() = m_previous; }

const ScopedShellOpener* ScopedShellOpener::Current() { return CurrentOpener(); }

bool IsDesktopOpener(const char* program) {
  const std::string name = CP932ToUTF8(program ? program : "");
  // Any program named xdg-open counts, wherever it lives.
  if (PathFileNamePart(name) == "xdg-open") return true;
  const std::string opener = OpenerPath();
  const std::string found = FindInPath(name);
  if (opener.empty() || found.empty()) return false;
  // The same file by whatever name: a link, or /bin beside /usr/bin.
  struct stat a, b;
  // Matching on device and inode catches the same file reached by another path or a link.
  return Exists(found, a) && Exists(opener, b) && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

pid_t StartProgram(const std::vector<CString>& argv, const char* directory) {
  if (argv.empty()) {
    errno = EINVAL;
    return -1;
  }
  // The UTF-8 strings must outlive args, which points into them until posix_spawnp returns.
  std::vector<std::string> utf8;
  utf8.reserve(argv.size());
  for (const CString& arg : argv) utf8.push_back(CP932ToUTF8(arg.str()));
  std::vector<char*> args;
  for (std::string& arg : utf8) args.push_back(arg.data());
  args.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  const std::string dir = directory && *directory ? CP932ToUTF8(directory) : std::string();
  // The child changes to the directory before exec; the parent's current directory is untouched.
  if (!dir.empty()) posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
  pid_t pid = -1;
  const int error = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) {
    // posix_spawnp returns its error rather than setting errno, so the error is copied into errno
    // for callers.
    errno = error;
    return -1;
  }
  return pid;
}

int WaitProgram(pid_t pid) {
  int status = 0;
  // A wait interrupted by a signal is retried; any other failure gives -1.
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void CollectProgram(pid_t pid, std::function<void(int status)> ended) {
  // The thread is detached, so ended runs on that thread, not on the GUI thread.
  std::thread([pid, ended = std::move(ended)] {
    const int status = WaitProgram(pid);
    if (ended) ended(status);
  }).detach();
}

namespace {

INT_PTR Run(const ShellLaunch& launch, OpenerFailed failed = nullptr) {
  // A plan's error comes back unchanged; a failed start is mapped through ErrorFromErrno.
  if (launch.error != 0) return launch.error;
  const pid_t pid = StartProgram(launch.argv, launch.directory.IsEmpty() ? nullptr : launch.directory.GetString());
  if (pid < 0) return ErrorFromErrno(errno);
  // The program runs on its own; only its exit is collected, so that it leaves no zombie. A
  // program's exit status is its own business; the opener's tells whether anything took the file.
  if (launch.program || !failed) {
    CollectProgram(pid);
    // Any result above 32 reads as success.
    return 42;
  }
  CollectProgram(pid, [failed = std::move(failed)](int status) {
    // A nonzero status, including the -1 for an abnormal end, counts as the opener failing.
    // CallAfter moves the callback to the GUI thread, and with no application it is dropped.
    if (status == 0) return;
    if (wxAppConsole* app = wxAppConsole::GetInstance()) app->CallAfter(failed);
  });
  return 42;
}

}  // namespace

INT_PTR OpenLinkTarget(wxWindow* owner, const char* target, const char* directory, OpenerFailed failed) {
  // No verb and no parameters, so a program found here is started without arguments.
  const ShellLaunch launch = PlanShellExecute(nullptr, target, nullptr, directory);
  if (launch.program) {
    const CString question = "リンク先はプログラムです。起動しますか？\n" + launch.argv.front();
    const UINT flags = MB_OKCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2;
    const int answer = owner ? MessageBox(owner, question, "確認", flags) : AfxMessageBox(question, flags);
    // A declined start returns 33, above 32, so it counts as done.
    if (answer != IDOK) return 33;
  }
  return Run(launch, std::move(failed));
}

// The owner and show state are ignored, and no failure callback is given, so an opener that gives
// up is not reported.
INT_PTR ShellExecute(wxWindow*, const char* verb, const char* file, const char* parameters, const char* directory,
                     int) {
  return Run(PlanShellExecute(verb, file, parameters, directory));
}
