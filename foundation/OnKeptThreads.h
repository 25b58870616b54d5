#pragma once
// Work that only a thread can do for itself, done on each thread kept for work (WorkerPool): a
// thread's heap gives back the free memory at its top only when a block of its own is freed.
#include <functional>

// Calls work once on each of the kept threads that have started, when none of them is busy, and
// returns once every call has returned; starts no thread. work must not throw.
void RunOnKeptThreads(const std::function<void()>& work);
