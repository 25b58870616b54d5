#pragma once
// Threads kept for the program's life for work shared out over the cores (a pass over every
// item, an export composed a slice at a time): a new thread costs a quarter of a millisecond or
// more on a virtual machine, as much as a slice of the work it would do, and a large export would
// start two sets of them. One caller at a time has the kept threads; a caller that finds them busy
// (another task, or work started from inside work of theirs) is given threads of its own.
#include <functional>

// The most threads work is shared among beside the calling thread: one fewer than the cores it may
// run on at the call (a program started under taskset has fewer than the machine), and no more
// than seven; none in a child forked from a process whose kept threads had started, which does its
// work on its own thread.
int MostThreadsBeside();

// Calls work(k) for each k in [0, running) on threads other than the calling one, all at once, and
// beside(running) on the calling thread; returns once every call has returned. running is at most
// count and at most MostThreadsBeside(); it is less, down to 0, where threads cannot be had, and
// beside must then do their part itself. work must not throw; what beside throws reaches the caller
// once the work has ended.
void RunBeside(int count, const std::function<void(int)>& work, const std::function<void(int running)>& beside);
