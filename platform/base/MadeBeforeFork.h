#pragma once
// A function-local static is made on first use under a guard that the thread making it holds. A
// child forked while another thread makes it inherits the guard held, by a thread the child does
// not have, and waits for it for ever at its own first use. An object of this class, defined beside
// such a static, makes every fork first wait for it to be whole, or make it: nothing is made before
// the first fork, and a process that never forks makes only what it uses.
#include <pthread.h>

class MadeBeforeFork {
 public:
  // make uses the static (and what it needs made with it); it runs in the forking thread before
  // every fork. It must not itself register fork handlers, which the fork holds locked.
  explicit MadeBeforeFork(void (*make)()) { pthread_atfork(make, nullptr, nullptr); }
};
