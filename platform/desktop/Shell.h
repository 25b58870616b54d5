#pragma once
// Opening files, folders and URLs with the desktop's handler (xdg-open) and starting programs with
// an argument vector. No command passes through /bin/sh: titles, links and paths come from
// documents and must never be read as shell syntax. Texts are code page 932.
#include <sys/types.h>

#include <functional>
#include <optional>
#include <vector>

#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

class wxWindow;

// Results of ShellExecute at or below 32 are errors.
#define SE_ERR_FNF 2
#define SE_ERR_PNF 3
#define SE_ERR_ACCESSDENIED 5
#define SE_ERR_OOM 8
#define SE_ERR_NOASSOC 31

// What ShellExecute will do: start argv (argv[0] the program, as a path) in directory, or fail
// with error (a result at or below 32; argv is then empty). program: argv[0] is the file itself,
// started as a program, not the opener handed a document or URL.
struct ShellLaunch {
  INT_PTR error = 0;
  std::vector<CString> argv;
  CString directory;
  bool program = false;
};

// A URL: the text begins with a scheme of two or more characters (a letter, then letters, digits,
// '+', '-' or '.') and ':'. A one-letter scheme is a drive ("C:").
bool HasUrlScheme(const char* text);

// The verb may be null, "" or "open" (the default action) or "explore" (a folder). A URL (a
// scheme of two or more letters and ":") and any file that is not a program are handed to the
// opener (xdg-open, or the one a ScopedShellOpener gives); a program (a file with execute
// permission that starts with "#!" or is an ELF binary) is started with the parameters split as a
// Windows command line. A relative file is taken in directory; a bare name that does not exist
// there is looked for in PATH.
ShellLaunch PlanShellExecute(const char* verb, const char* file, const char* parameters, const char* directory);

// Runs the plan without waiting for the program: a result above 32 on success, else the error.
// The owner and show state are accepted for the callers' sake; the desktop places the window.
INT_PTR ShellExecute(wxWindow* owner, const char* verb, const char* file, const char* parameters,
                     const char* directory, int show);

// Called on the GUI thread, after the call that started the opener has returned, when the opener
// ended in failure: xdg-open does when no program takes the file, which it finds out while the
// window goes on.
using OpenerFailed = std::function<void()>;

// Opens a link: one path or URL that came from a document, never split into a program and its
// arguments. A URL, a document or a folder goes to the opener, which tells failed when it gives up;
// an executable file is started, without arguments, only when the user agrees to the question (the
// owner's or the main window's box). Results as ShellExecute's; a start the user declines counts as
// done (above 32), so that a caller neither reports it nor tries anything else.
INT_PTR OpenLinkTarget(wxWindow* owner, const char* target, const char* directory = nullptr,
                       OpenerFailed failed = nullptr);

// Whether the program (a path, or a name that PATH finds) is the desktop's opener: the one that
// documents go to (xdg-open, or the one a ScopedShellOpener gives), or any program named xdg-open.
// Handed a file that the opener has given up on, it would only give up again.
bool IsDesktopOpener(const char* program);

// Opens the file (a path, code page 932) in the desktop's text editor: the program that the desktop
// names for plain text (or the one a ScopedShellOpener gives), with the file as one argument.
// Results as ShellExecute's: SE_ERR_FNF when there is none or it cannot be started.
INT_PTR OpenInTextEditor(const char* file);

// While it lives, documents, folders and URLs go to the opener at path (code page 932) instead of
// the xdg-open that PATH finds: "" for none, as on a machine without one, or null for PATH's again;
// and plain text that the desktop's text editor would take goes to the program at textEditor,
// "" for none. Scopes nest: the newest counts. Tests use it so that they expect the same on every
// machine, whatever desktop tools it has, and never start the desktop's own programs.
class ScopedShellOpener {
 public:
  explicit ScopedShellOpener(const char* path, const char* textEditor = "");
  ~ScopedShellOpener();
  ScopedShellOpener(const ScopedShellOpener&) = delete;
  ScopedShellOpener& operator=(const ScopedShellOpener&) = delete;

  // The newest scope alive; null when there is none.
  static const ScopedShellOpener* Current();
  // The path this scope was given; nothing when it defers to PATH.
  const std::optional<CString>& Path() const { return m_path; }
  const CString& TextEditor() const { return m_textEditor; }

 private:
  std::optional<CString> m_path;
  CString m_textEditor;
  ScopedShellOpener* m_previous = nullptr;
};

// Starts argv[0] (a name without "/" is looked for in PATH) with the arguments, in directory when
// it is given. Returns the process id, or -1 with errno set. The caller waits for it.
pid_t StartProgram(const std::vector<CString>& argv, const char* directory = nullptr);
// Waits for a started program; its exit status, or -1 when it did not exit normally.
int WaitProgram(pid_t pid);
// Lets a started program run on its own: a thread of its own waits for it, so that it leaves no
// zombie, and then calls ended, when given, there with its exit status (as WaitProgram gives it).
void CollectProgram(pid_t pid, std::function<void(int status)> ended = nullptr);

// The arguments of a Windows command line: blanks separate, double quotes group ("" inside quotes
// is a quote), backslashes are literal except before a quote (2n of them give n and a quote that
// groups, 2n+1 give n and a literal quote). A double-byte character (a lead byte and a trail byte)
// is never split; a lead byte before a quote, a blank or the end is a byte of its own.
std::vector<CString> SplitCommandLine(const char* parameters);
// The argument as SplitCommandLine reads back exactly that one argument, whatever quotes, blanks,
// backslashes and stray lead bytes it holds.
CString QuoteCommandLineArgument(const char* argument);
