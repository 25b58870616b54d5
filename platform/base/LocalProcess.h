#pragma once
// Files that a process leaves behind for as long as it works on them (a lock, the temporary file
// of a save) name the computer and the process, so that a later start can tell one whose writer
// is gone from one still in use.
#include <sys/types.h>

#include "platform/base/CString.h"

// True only when the process of this computer with that number is known to be gone: no process
// has the number, or it now belongs to another program. Another user's process counts as running.
bool IsLocalProcessGone(pid_t pid);

// What tells this machine from every other, where computers may share a name ("localhost", the
// name of an installation image): the system's machine id (/etc/machine-id), 32 hex digits; ""
// when the system has none, and then nothing left behind can be known as this machine's.
CString GetMachineIdentity();
