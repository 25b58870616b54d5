#pragma once
// How a second start of the program finds the running one and hands it a command: the running
// instance listens on a Unix-domain socket in the user's runtime folder, named after its window
// class and keyed by the display and the settings folder, so that only starts on the same desktop
// with the same settings meet. It takes the name when it starts and reads from it once its main
// frame stands. A command is a 4-byte id, the 4-byte length of a text
// and the text (the command line), answered with one byte (2) as soon as the instance has it whole
// and another (1) once it has been carried out: a start hears at once whether the instance is
// there to take its command at all, however long the command then waits for a dialog to end.
#include <sys/types.h>
#include <wx/event.h>
#include <wx/timer.h>

#include <atomic>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

// The desktop the program shows its windows on: "wayland:" and WAYLAND_DISPLAY, or "x11:" and
// DISPLAY without its screen number; "" without either.
CString GetDisplayName();

// $XDG_RUNTIME_DIR/<windowClass>-<digest of the display and the settings folder>, or without the
// runtime folder the same name in a folder below the temporary folder that is this user's and
// closed to others; "" when no such folder can be had.
CString GetInstanceSocketPath(const char* windowClass, const CString& settingsFolder);

// When a process started, as the system counts it, and its id: of starts made one after another
// (a file manager opening several files, one start each), the earlier one is the smaller. A
// process the system tells nothing of sorts after every other.
struct ProcessStart {
  unsigned long long ticks = ~0ull;
  pid_t pid = 0;
  bool operator<(const ProcessStart& other) const {
    return ticks != other.ticks ? ticks < other.ticks : pid < other.pid;
  }
};
ProcessStart GetProcessStart(pid_t pid);

// The sender's end of one conversation.
class CInstanceLink {
 public:
  CInstanceLink() = default;
  ~CInstanceLink();
  CInstanceLink(const CInstanceLink&) = delete;
  CInstanceLink& operator=(const CInstanceLink&) = delete;

  // TRUE when an instance with that window class runs on this display with these settings (and
  // now listens to this link).
  BOOL Connect(const char* windowClass, const CString& settingsFolder);
  // Sends the command with its text and waits until the instance has carried it out; FALSE when
  // it went away before that, or did not take the command within answerMilliseconds (stopped, or
  // hung): the start then goes on by itself, and the instance drops the command it finds given up.
  BOOL SendCommand(int commandId, const CString& text, int answerMilliseconds = kAnswerMilliseconds);

  static constexpr int kAnswerMilliseconds = 3000;

 private:
  int m_fd = -1;
};

// The receiver's end. A thread reads the conversations from the moment the name is taken, so that
// a peer that stalls never holds up the window and a start is told at once that its command was
// taken; each connection has a few seconds to bring its whole command, or is dropped. The
// handler gets whole commands only, on the GUI thread, once it is given, and only while no modal
// dialog or transfer runs (a command that comes meanwhile waits for their end, a few dozen at
// most: a further one is refused); the sender is answered once the handler has taken its command,
// and a command it refuses goes unanswered. A command whose sender gave up waiting is dropped.
// Commands of starts made at once are carried out in the order the starts were made: each waits
// until none has come for a moment. While the process has no descriptor left for a new
// connection, the thread leaves the waiting ones alone until one of its own is freed or a moment
// has passed.
class CInstanceListener : public wxEvtHandler {
 public:
  // TRUE when the command was one to carry out.
  using Handler = std::function<BOOL(int commandId, const CString& text)>;

  CInstanceListener() = default;
  ~CInstanceListener() override;
  CInstanceListener(const CInstanceListener&) = delete;
  CInstanceListener& operator=(const CInstanceListener&) = delete;

  // Takes the channel's name for this process unless an instance already answers on it: FALSE
  // then, or when the socket cannot be made. Looking and taking are one step for all starts on
  // the channel, so that of starts at once exactly one takes the name; the others reach it from
  // then on, and their commands wait until Start. A start that holds the look longer than
  // lockMilliseconds (stopped midway) is not waited for: the name is then not taken.
  BOOL Listen(const char* windowClass, const CString& settingsFolder, int lockMilliseconds = kLockMilliseconds);
  // Hands the commands that came since Listen, and those that come later, to handler.
  void Start(Handler handler);
  // Carries out now, in order, the commands already taken from starts made before `start`: a
  // start that took the name opens their files before its own.
  void CarryOutStartedBefore(const ProcessStart& start);

  // How long a connection may take to bring its whole command, and how many may be under way at
  // once (a further one drops the oldest).
  static constexpr int kMessageMilliseconds = 5000;
  static constexpr size_t kMaxConversations = 16;
  // How many whole commands may wait for the program to be quiet; each keeps its connection, so a
  // further one is closed unanswered (its sender goes on by itself).
  static constexpr size_t kMaxWaiting = 64;
  // How long the thread leaves new connections waiting after the descriptors ran out, unless one
  // of its own is freed before.
  static constexpr int kNoDescriptorMilliseconds = 500;
  static constexpr int kLockMilliseconds = 3000;
  // How long a command waits for the commands of other starts made at once.
  static constexpr int kGatherMilliseconds = 500;

 private:
  struct Message {
    int fd;  // the sender's connection, answered and closed once the command is carried out
    int commandId;
    CString text;
    ProcessStart sender;
    long long arrived;  // monotonic milliseconds
  };
  void Read();  // the reader thread
  // Takes what the reader has put in the inbox (on the GUI thread) and carries it out.
  void TakeInbox();
  // Moves the inbox's commands among the kept ones, in the order their starts were made.
  void KeepInbox();
  // Hands the kept commands to the handler while the program is quiet.
  void CarryOut();
  // Hands the first kept command to the handler and answers its sender.
  void CarryOutFirst();
  // Closes a command's connection (on the GUI thread) and tells the reader that a descriptor is free.
  void Release(const Message& message);

  Handler m_handler;
  CString m_strPath;
  int m_listen = -1;
  // The socket file bound to the name, told by its device and inode: a socket's own descriptor
  // names another inode than the file it is bound to.
  dev_t m_boundDevice = 0;
  ino_t m_boundInode = 0;
  int m_wake[2] = {-1, -1};  // written to wake the reader: to end it, or when a descriptor is freed
  std::atomic<bool> m_stop{false};
  std::thread m_reader;
  std::mutex m_inboxMutex;
  std::vector<Message> m_inbox;  // whole commands from the reader, not yet taken
  std::deque<Message> m_pending;  // commands taken, waiting until the program is quiet
  std::atomic<size_t> m_waiting{0};  // commands in the inbox or pending, their connections open
  bool m_bCarryOutKept = false;  // a carry-out waits for the program to be quiet
  long long m_lastArrived = 0;    // of the kept commands, monotonic milliseconds
  wxTimer m_gather{this};         // ends the wait for commands of starts made at once
  bool m_bLockRefused = false;    // the look was held too long once: not waited for again
};
