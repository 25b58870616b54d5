#pragma once
// Helpers shared by the test programs.
#include <functional>
#include <string>
#include <vector>

#include "platform/base/CString.h"

class wxTextCtrl;
class wxWindow;

namespace kesta_test {

// Folder of the small sample files under tests/fixtures.
std::string FixturePath(const std::string& name);

// A fresh empty folder below the test program's private temp folder; removed at program exit.
std::string MakeTempDir(const std::string& hint);

// Whole file as bytes, and the other way round.
std::string ReadBytes(const std::string& path);
void WriteBytes(const std::string& path, const std::string& bytes);

// The header of a PNG image of that size: all that is read to tell its size.
std::string PngHeader(unsigned width, unsigned height);

// Makes folder the process's working folder while the guard lives, and the old one again after.
class WorkingFolder {
 public:
  explicit WorkingFolder(const std::string& folder);
  ~WorkingFolder();
  WorkingFolder(const WorkingFolder&) = delete;
  WorkingFolder& operator=(const WorkingFolder&) = delete;

 private:
  std::string m_kept;
};

// Gives a variable (a process-wide knob) a value while the guard lives, and its old value back.
template <typename T>
class ScopedValue {
 public:
  ScopedValue(T& variable, T value) : m_variable(variable), m_saved(variable) { m_variable = value; }
  ~ScopedValue() { m_variable = m_saved; }
  ScopedValue(const ScopedValue&) = delete;
  ScopedValue& operator=(const ScopedValue&) = delete;

 private:
  T& m_variable;
  T m_saved;
};

// Names a settings file as the running application's while it lives, for code that reads its
// settings through the application (a stand-in application object, pushed and popped). Only test
// programs that link the application framework have it (ScopedSettingsFile.cpp).
class ScopedSettingsFile {
 public:
  explicit ScopedSettingsFile(const std::string& path);
  ~ScopedSettingsFile();
  ScopedSettingsFile(const ScopedSettingsFile&) = delete;
  ScopedSettingsFile& operator=(const ScopedSettingsFile&) = delete;

 private:
  struct App;
  App* m_app;
};

// Makes a FIFO at path (a reader that opens it waits for a writer that never comes).
void MakeFifo(const std::string& path);
// Whether work, run in a child process, ends within a few seconds: a reader that would wait for
// ever fails the test instead of holding it. The child must not draw (it shares the display).
bool EndsAtOnce(const std::function<void()>& work);

// While it lives, this process's files cannot grow past limit bytes: a write past it fails (EFBIG)
// as it would on a full disk, without root or a file system of its own.
class ScopedFileSizeLimit {
 public:
  explicit ScopedFileSizeLimit(long long limit);
  ~ScopedFileSizeLimit();
  ScopedFileSizeLimit(const ScopedFileSizeLimit&) = delete;
  ScopedFileSizeLimit& operator=(const ScopedFileSizeLimit&) = delete;

 private:
  long long m_savedCurrent;
  void (*m_savedSignal)(int);
};

// While it lives, the calling thread is held to the files' permissions as any user is, root too
// (root's capabilities to pass over them are set aside, and given back after).
class ScopedPermissionsHeld {
 public:
  ScopedPermissionsHeld();
  ~ScopedPermissionsHeld();
  ScopedPermissionsHeld(const ScopedPermissionsHeld&) = delete;
  ScopedPermissionsHeld& operator=(const ScopedPermissionsHeld&) = delete;

 private:
  unsigned m_savedEffective;
};

// Runs work in a child process whose files cannot grow past limit bytes: a write past it fails
// (EFBIG) as it would on a full disk, without root or a file system of its own. The result is
// work's; false when the child did not end normally. The child must not draw.
bool RunWithFileSizeLimit(long long limit, const std::function<bool()>& work);
// Runs work in a child process in which the file system refuses hard links (EPERM), as vfat,
// exfat and many shared or user-space file systems do. The result is work's, as above.
bool RunWithoutHardLinks(const std::function<bool()>& work);
// Makes the calling process's file systems refuse hard links from now on (for a child of a test).
bool RefuseHardLinks();

// The number of a process that has ended: no process has it now (until the system hands it out again).
int GonePid();

// A running process of another program, as a second install of this one is: a child of the test
// runs work, sends its answer back, and then becomes a copy of "sleep" at copyPath. Its file can be
// replaced as an upgrade replaces a program's file. The destructor ends it.
class OtherProgram {
 public:
  OtherProgram(const std::string& copyPath, const std::function<std::string()>& work);
  ~OtherProgram();
  OtherProgram(const OtherProgram&) = delete;
  OtherProgram& operator=(const OtherProgram&) = delete;

  int GetPid() const { return m_pid; }
  // What work returned in the child.
  const std::string& GetAnswer() const { return m_answer; }
  // A new copy takes the program file's place (copied beside it, then renamed over it): the running
  // process's file is then a deleted one.
  void ReplaceFile();
  // Ends the process and waits for it.
  void End();

 private:
  std::string m_path;
  std::string m_answer;
  int m_pid = -1;
};

// A run in a container or sandbox on this same machine: a process in a PID namespace of its own,
// with a /proc of that namespace, that does the jobs it was given one at a time, on Do(i), and
// sends back what each returned. It keeps running (what it made stays in use) until destroyed.
// Making the namespace needs root (or a system that lets the user); GetFailure() then tells why
// it could not be made, and no job runs. The child must not draw.
class OtherPidNamespace {
 public:
  explicit OtherPidNamespace(std::vector<std::function<std::string()>> jobs);
  ~OtherPidNamespace();
  OtherPidNamespace(const OtherPidNamespace&) = delete;
  OtherPidNamespace& operator=(const OtherPidNamespace&) = delete;

  // Empty once the namespace runs.
  const std::string& GetFailure() const { return m_failure; }
  std::string Do(size_t job);

 private:
  std::vector<std::function<std::string()>> m_jobs;
  std::string m_failure;
  int m_requests = -1;
  int m_answers = -1;
  int m_pid = -1;
};

// True when a wx GUI application runs (a display was available at start).
bool HasGui();

// The text fields inside a window, in the order they were made, the fields that pickers and combo
// boxes hold among them.
std::vector<wxTextCtrl*> TextFieldsIn(wxWindow* window);

// Runs the event loop until done says so (for what another process or a web engine does in its
// own time); what never happens fails the caller's test after a minute instead of hanging it.
bool RunUntil(const std::function<bool()>& done);

// While it lives, the registry is one of its own, in a fresh settings folder; the previous one
// comes back after.
class ScopedPrivateRegistry {
 public:
  ScopedPrivateRegistry();
  ~ScopedPrivateRegistry();
  ScopedPrivateRegistry(const ScopedPrivateRegistry&) = delete;
  ScopedPrivateRegistry& operator=(const ScopedPrivateRegistry&) = delete;

 private:
  std::string m_savedConfig;
};

// A string value under the class keys: "(missing)" without the key, "(no value)" without the value.
CString ClassesValue(const char* subKey, const char* name = nullptr);

// Counts how often the named file of a folder (which must exist) was replaced by a rename, as a
// whole new file moved over it, from the counter's making on. The kernel reports each rename as
// it happens, so nothing is waited for.
class FileReplacements {
 public:
  FileReplacements(const std::string& folder, const std::string& name);
  ~FileReplacements();
  FileReplacements(const FileReplacements&) = delete;
  FileReplacements& operator=(const FileReplacements&) = delete;

  // The replacements since the last call (or the making).
  int Take();

 private:
  int m_fd;
  std::string m_name;
};

}  // namespace kesta_test
