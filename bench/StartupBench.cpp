// Start-up to window: the program started afresh on the sample outline, timed from its start until
// its window is on the screen showing the document (a viewable top-level window whose title names
// the file). Runs under a display (xvfb-run, best with a window manager). Every run has a fresh
// runtime folder, so no run hands over to another, and is closed once its window shows as the user
// closes it (the window's close request) and waited for. A second start (BM_StartupToWindow) finds
// the settings folder a first start left, as a user's every later start does; a first start
// (BM_FirstStartToWindow) finds an empty one, and makes the settings and the control's
// registration; BM_FirstStartToWindowBusyDisk is a first start while two other writers keep the disk
// busy (`dd conv=fsync` of large files, again and again, on the file system of the settings folder),
// where every file the start syncs or renames over an older one waits for the disk.
//
// A reference program is timed in the same runs, turn about with the program, so both meet the
// machine in the same state, the ratio taken run by run (its median, least and largest); the label
// names it. It is the first of:
// KESTA_STARTUP_PEER, a command line (split at blanks) with KESTA_STARTUP_PEER_TITLE, a word of
// its window title once its document is shown; the small GTK text editor mousepad (Debian package
// "mousepad", installed for this benchmark alone) on the same file; and, always there, this
// program itself showing the file in a bare window of the program's toolkit ("--bare-window"),
// the least any window of that toolkit showing a file costs.
#include <benchmark/benchmark.h>

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/textctrl.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/Median.h"

extern char** environ;

namespace {

// Seconds on the monotonic clock. (<chrono> cannot be built with the project's code page for
// narrow literals.)
double Now() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

int IgnoreXErrors(Display*, XErrorEvent*) { return 0; }  // a window may go between event and question

// Watches the screen for top-level windows from the moment it is made.
class WindowWatch {
 public:
  WindowWatch() : m_display(XOpenDisplay(nullptr)) {
    if (!m_display) return;
    XSetErrorHandler(IgnoreXErrors);
    XSelectInput(m_display, DefaultRootWindow(m_display), SubstructureNotifyMask);
    XSync(m_display, False);
  }
  ~WindowWatch() {
    if (m_display) XCloseDisplay(m_display);
  }
  bool Ready() const { return m_display != nullptr; }

  // Waits until a viewable window whose title holds the word is there; none (0) after the seconds.
  Window WaitFor(const std::string& word, double seconds) {
    const double end = Now() + seconds;
    while (Now() < end) {
      while (XPending(m_display)) {
        XEvent event;
        XNextEvent(m_display, &event);
        Window window = 0;
        if (event.type == CreateNotify) {
          window = event.xcreatewindow.window;
          XSelectInput(m_display, window, PropertyChangeMask | StructureNotifyMask);
        } else if (event.type == MapNotify) {
          window = event.xmap.window;
        } else if (event.type == PropertyNotify) {
          window = event.xproperty.window;
        }
        if (window && Shows(window, word)) return window;
      }
      pollfd fd{ConnectionNumber(m_display), POLLIN, 0};
      poll(&fd, 1, 50);
    }
    return 0;
  }

  // Asks the window to close as a window manager does when the user closes it: the delete request
  // of the window's protocols.
  void Close(Window window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(m_display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(m_display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(m_display, window, False, NoEventMask, &event);
    XFlush(m_display);
  }

 private:
  bool Shows(Window window, const std::string& word) {
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(m_display, window, &attributes) || attributes.map_state != IsViewable) return false;
    return Title(window).find(word) != std::string::npos;
  }

  std::string Title(Window window) {
    const Atom name = XInternAtom(m_display, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(m_display, "UTF8_STRING", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::string title;
    if (XGetWindowProperty(m_display, window, name, 0, 1024, False, utf8, &type, &format, &count, &after, &data) ==
            Success &&
        data) {
      title.assign(reinterpret_cast<char*>(data), count);
      XFree(data);
    }
    char* plain = nullptr;
    if (title.empty() && XFetchName(m_display, window, &plain) && plain) {
      title = plain;
      XFree(plain);
    }
    return title;
  }

  Display* m_display;
};

std::vector<std::string> Words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

std::string ProgramFolder() { return std::filesystem::read_symlink("/proc/self/exe").parent_path(); }

// Waits up to the seconds for the process to end; false when it is still running.
bool WaitForEnd(pid_t pid, double seconds) {
  const double end = Now() + seconds;
  while (Now() < end) {
    const pid_t ended = waitpid(pid, nullptr, WNOHANG);
    if (ended == pid || (ended < 0 && errno != EINTR)) return true;
    usleep(10000);
  }
  return false;
}

// One start: the seconds until the window shows the document, or a negative number when it never
// did or the program did not end when its window was closed, as the user closes it, right after:
// the next start then finds the settings folder as a user's next start finds it.
double TimeToWindow(const std::vector<std::string>& command, const std::string& titleWord, const std::string& config) {
  WindowWatch watch;
  if (!watch.Ready()) return -1;
  char runtime[] = "/tmp/kesta-startup-runXXXXXX";
  if (!mkdtemp(runtime)) return -1;
  std::vector<std::string> environment;
  for (char** e = environ; *e; ++e) {
    if (std::strncmp(*e, "XDG_CONFIG_HOME=", 16) != 0 && std::strncmp(*e, "XDG_RUNTIME_DIR=", 16) != 0)
      environment.emplace_back(*e);
  }
  environment.push_back("XDG_CONFIG_HOME=" + config);
  environment.push_back(std::string("XDG_RUNTIME_DIR=") + runtime);
  std::vector<char*> argv, envp;
  for (const std::string& arg : command) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  for (std::string& entry : environment) envp.push_back(entry.data());
  envp.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);  // its helpers go with it
  pid_t pid = 0;
  const double start = Now();
  const int started = posix_spawnp(&pid, argv[0], &actions, &attributes, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  double seconds = -1;
  if (started == 0) {
    const Window window = watch.WaitFor(titleWord, 60);
    if (window) {
      seconds = Now() - start;
      watch.Close(window);
    }
    if (!window || !WaitForEnd(pid, 30)) {
      seconds = -1;
      kill(-pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
    // Helpers it left behind go with it.
    kill(-pid, SIGKILL);
  }
  std::filesystem::remove_all(runtime);
  return seconds;
}

std::string FileName(const std::string& path) { return std::filesystem::path(path).filename(); }

// A program on PATH, or "".
std::string OnPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::istringstream folders(path ? path : "");
  for (std::string folder; std::getline(folders, folder, ':');) {
    const std::string candidate = folder + "/" + name;
    if (!folder.empty() && access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return "";
}

struct Reference {
  std::string name;
  std::vector<std::string> command;
  std::string titleWord;
};

Reference ChooseReference() {
  const char* peerCommand = std::getenv("KESTA_STARTUP_PEER");
  const char* peerTitle = std::getenv("KESTA_STARTUP_PEER_TITLE");
  if (peerCommand && peerTitle && !Words(peerCommand).empty()) {
    return {Words(peerCommand).front(), Words(peerCommand), peerTitle};
  }
  const std::string sample = KESTA_SAMPLE_OUTLINE;
  if (const std::string mousepad = OnPath("mousepad"); !mousepad.empty()) {
    // A start of its own (no hand-over to a running one over D-Bus), the file read as what it is
    // (no question which encoding).
    return {"mousepad", {mousepad, "--disable-server", "--encoding=SHIFT_JIS", sample}, FileName(sample)};
  }
  return {"bare toolkit window", {ProgramFolder() + "/bench_StartupBench", "--bare-window", sample},
          FileName(sample)};
}

// Where the settings folders are made.
constexpr char kSettingsPlace[] = "/tmp";

// A settings folder of its own, removed when it goes.
struct SettingsFolder {
  std::string path;
  SettingsFolder() {
    std::string folder = std::string(kSettingsPlace) + "/kesta-startup-configXXXXXX";
    if (mkdtemp(folder.data())) path = folder;
  }
  ~SettingsFolder() {
    if (!path.empty()) std::filesystem::remove_all(path);
  }
  SettingsFolder(const SettingsFolder&) = delete;
  SettingsFolder& operator=(const SettingsFolder&) = delete;
};

// Keeps the disk busy while it lives, as a user's copy or download does: each writer writes a file
// in the folder again and again with `dd conv=fsync`, which waits until its bytes are on the disk.
class BusyDisk {
 public:
  BusyDisk(const std::string& folder, int writers) {
    for (int i = 0; i < writers; ++i)
      m_writers.emplace_back([this, file = folder + "/busy-disk-" + std::to_string(i)] { Write(file); });
  }
  ~BusyDisk() {
    {
      std::lock_guard<std::mutex> lock(m_lock);
      m_stop = true;
      for (const pid_t pid : m_running) kill(pid, SIGTERM);
    }
    for (std::thread& writer : m_writers) writer.join();
  }
  BusyDisk(const BusyDisk&) = delete;
  BusyDisk& operator=(const BusyDisk&) = delete;

 private:
  void Write(const std::string& file) {
    const std::string target = "of=" + file;
    const char* argv[] = {"dd", "if=/dev/zero", target.c_str(), "bs=1M", "count=512", "conv=fsync", "status=none",
                          nullptr};
    for (;;) {
      pid_t pid = 0;
      {
        std::lock_guard<std::mutex> lock(m_lock);
        if (m_stop || posix_spawnp(&pid, "dd", nullptr, nullptr, const_cast<char**>(argv), environ) != 0) break;
        m_running.push_back(pid);
      }
      waitpid(pid, nullptr, 0);
      std::lock_guard<std::mutex> lock(m_lock);
      std::erase(m_running, pid);
    }
    std::filesystem::remove(file);
  }

  std::mutex m_lock;
  bool m_stop = false;
  std::vector<pid_t> m_running;
  std::vector<std::thread> m_writers;
};

// Times the program and the reference turn about; first says whether each start finds an empty
// settings folder (a first start) or the one the start before left.
void TimeStarts(benchmark::State& state, bool first) {
  if (!std::getenv("DISPLAY")) {
    state.SkipWithError("needs a display");
    return;
  }
  const std::vector<std::string> program = {ProgramFolder() + "/kesta32", KESTA_SAMPLE_OUTLINE};
  const std::string programTitle = FileName(KESTA_SAMPLE_OUTLINE);
  const Reference reference = ChooseReference();
  state.SetLabel("reference: " + reference.name);
  SettingsFolder programSettings, referenceSettings;
  if (programSettings.path.empty() || referenceSettings.path.empty()) {
    state.SkipWithError("no settings folder");
    return;
  }
  if (!first) {
    // The first start of each makes its settings and registrations; it is not counted.
    TimeToWindow(program, programTitle, programSettings.path);
    TimeToWindow(reference.command, reference.titleWord, referenceSettings.path);
  }
  std::vector<double> own, others, ratios;
  for (auto _ : state) {
    std::unique_ptr<SettingsFolder> fresh = first ? std::make_unique<SettingsFolder>() : nullptr;
    const double seconds = TimeToWindow(program, programTitle, fresh ? fresh->path : programSettings.path);
    if (seconds < 0) {
      state.SkipWithError("the window did not show the document, or the program did not end when it was closed");
      break;
    }
    state.SetIterationTime(seconds);
    own.push_back(seconds);
    fresh = first ? std::make_unique<SettingsFolder>() : nullptr;
    const double referenceSeconds =
        TimeToWindow(reference.command, reference.titleWord, fresh ? fresh->path : referenceSettings.path);
    if (referenceSeconds < 0) {
      state.SkipWithError("the reference's window did not show its document, or it did not end when it was closed");
      break;
    }
    others.push_back(referenceSeconds);
    ratios.push_back(seconds / referenceSeconds);
  }
  state.counters["median_ms"] = Median(own) * 1e3;
  state.counters["reference_median_ms"] = Median(others) * 1e3;
  state.counters["ratio_median"] = Median(ratios);
  if (!ratios.empty()) {
    state.counters["ratio_min"] = *std::min_element(ratios.begin(), ratios.end());
    state.counters["ratio_max"] = *std::max_element(ratios.begin(), ratios.end());
  }
}

void BM_StartupToWindow(benchmark::State& state) { TimeStarts(state, false); }
BENCHMARK(BM_StartupToWindow)->Iterations(9)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_FirstStartToWindow(benchmark::State& state) { TimeStarts(state, true); }
BENCHMARK(BM_FirstStartToWindow)->Iterations(9)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_FirstStartToWindowBusyDisk(benchmark::State& state) {
  const BusyDisk busy(kSettingsPlace, 2);
  TimeStarts(state, true);
}
BENCHMARK(BM_FirstStartToWindowBusyDisk)->Iterations(15)->UseManualTime()->Unit(benchmark::kMillisecond);

// The reference that is always there: the file's bytes in a text control of a frame titled with
// the file's name.
class BareWindow : public wxApp {
 public:
  bool OnInit() override {
    if (argc < 3) return false;
    const std::string path(argv[2].utf8_string());
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto* frame = new wxFrame(nullptr, wxID_ANY, wxString::FromUTF8(FileName(path)), wxDefaultPosition, wxSize(800, 600));
    new wxTextCtrl(frame, wxID_ANY, wxString::From8BitData(bytes.data(), bytes.size()), wxDefaultPosition,
                   wxDefaultSize, wxTE_MULTILINE);
    frame->Show();
    return true;
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--bare-window") == 0) {
    wxApp::SetInstance(new BareWindow);
    return wxEntry(argc, argv);
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
