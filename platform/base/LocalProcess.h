#pragma once
// Files that a process leaves behind for as long as it works on them (a lock, the temporary file
// of a save, the private folder) name the computer and the process, so that a later start can tell
// one whose writer is gone from one still in use.
//
// A process is named by its mark "<pid>.<start>.<boot>": its number, when it started (clock ticks
// after the boot, as the system keeps it for every process) and the first 8 hex digits of the id
// of that boot. The number alone would name whatever process gets it after the first one ended;
// the program's file names no process at all (another install of the program, or the same one
// after an upgrade replaced its file, is a running writer all the same). Marks written before
// carry the number alone, and still count as alive while any process has that number.
#include <sys/types.h>

#include <string_view>

#include "platform/base/CString.h"

// This process's mark; the number alone when the system does not tell its start.
CString GetOwnProcessMark();

// The mark of the running process of this machine with that number; "" when there is none, or the
// system does not tell its start.
CString GetLocalProcessMark(pid_t pid);

// True only when the process the mark names is known to be gone: no process has its number, or the
// one that has it started at another time or in another boot. Another user's process counts as
// running. What is not a mark (nor a bare number) names nothing known to be gone: false.
bool IsLocalProcessGone(std::string_view mark);

// What tells this machine from every other, where computers may share a name ("localhost", the
// name of an installation image): the system's machine id (/etc/machine-id), 32 hex digits; ""
// when the system has none, and then nothing left behind can be known as this machine's.
CString GetMachineIdentity();
