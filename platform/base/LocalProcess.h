#pragma once
// Files that a process leaves behind for as long as it works on them (a lock, the temporary file
// of a save, the private folder) name the computer and the process, so that a later start can tell
// one whose writer is gone from one still in use.
//
// A process is named by its mark "<pid>.<start>.<boot>.<pidns>": its number, when it started (clock
// ticks after the boot, as the system keeps it for every process), the first 8 hex digits of the
// id of that boot, and its PID namespace (the inode number of /proc/self/ns/pid). The number alone
// would name whatever process gets it after the first one ended; it means something only in its
// own namespace, and a run in a container or sandbox on this same machine (same computer name,
// machine id and boot) numbers its processes apart: a mark of another namespace names a process
// that cannot be looked up from here, so it is never known to be gone. The program's file names no
// process at all (another install of the program, or the same one after an upgrade replaced its
// file, is a running writer all the same).
//
// Stored files may hold the older forms: "<pid>.<start>.<boot>", judged as before, without a
// namespace; and the number alone, alive while any process has that number.
#include <sys/types.h>

#include <string_view>

#include "platform/base/CString.h"

// This process's mark. Where the system does not tell all of it, "<pid>.unknown": a mark that no
// run anywhere can take for a process that is gone.
CString GetOwnProcessMark();

// The mark of the running process with that number in this process's namespace; "" when there is
// none, or the system does not tell all of it.
CString GetLocalProcessMark(pid_t pid);

// True only when the process the mark names is known to be gone: it ran in another boot, or, in
// this process's namespace, no process has its number or the one that has it started at another
// time. Another user's process counts as running; so does a process of another namespace. What is
// not a mark (nor a bare number) names nothing known to be gone: false.
bool IsLocalProcessGone(std::string_view mark);

// What tells this machine from every other, where computers may share a name ("localhost", the
// name of an installation image): the system's machine id (/etc/machine-id), 32 hex digits; ""
// when the system has none, and then nothing left behind can be known as this machine's.
CString GetMachineIdentity();
