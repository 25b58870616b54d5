#pragma once
// Memory that runs out midway, on demand: the global operator new of a test program that uses these
// fails one chosen allocation, counted from when it is armed, on whichever thread makes it. A test
// drives a command with its 1st, 2nd, 3rd ... allocation failing until a run completes untouched, and
// after each failed run checks that the command left the document, its files and its flags whole.
// Only programs that call into this file get the counting operator new; the others keep the usual one.
// Every allocation of our own code comes through operator new, the blocks it lays out itself too
// (COM strings, the control's strings and line blocks, arrays: platform/base/RawMemory.h), so a
// walk reaches each of them.
//
// Only an allocation the program's own code asks for fails. The toolkit's code cannot carry
// std::bad_alloc back through GTK's C frames (the process aborts there), and a program running out
// of memory inside the toolkit is not one the program can mend. So when the chosen allocation comes,
// its call stack is read from the innermost frame outward: the harness's own frames are passed, then
// those in the C++ runtime's objects (libstdc++, libgcc_s, libc, the loader, the sanitizers'
// runtimes) and those of the C++ library's templates wherever they were made (std:: and __gnu_cxx::
// functions, by their names in the object's symbol table: the toolkit calls the program's copy of
// them); when the first frame left lies in a wx, GTK, GDK, GLib (GObject, GIO), Pango or cairo
// library, that allocation succeeds and the next one on any thread becomes the chosen one, read the
// same way. A run thus fails the same allocation whenever the toolkit makes the same ones before it.
#include <functional>

namespace kesta_test {

class AllocationFailure {
 public:
  // The nth allocation from now (1 = the next) throws std::bad_alloc, or gives nullptr where the
  // caller asked for the non-throwing form; every allocation before and after it succeeds. An
  // allocation the toolkit asks for moves the failure on to the next one (above).
  static void Arm(long nth);
  // Takes back an armed failure that has not come yet; tells whether it came.
  static bool Disarm();

  // What one run under a failing allocation gave: which allocation failed and whether the failure
  // came out of the run as std::bad_alloc (as opposed to being caught and handled inside it).
  struct Failure {
    long nth;
    bool escaped;
  };
  // Runs `run` with its 1st, 2nd, ... allocation failing, calling `check` after every run that met
  // its failure, until a run ends without reaching it (the command completed) or `limit` runs were
  // made. Gives the number of the first allocation the completing run did not reach, or 0 when the
  // limit came first.
  static long ForEach(const std::function<void()>& run, const std::function<void(const Failure&)>& check,
                      long limit = 100000);
  // As ForEach, where `run` arms the failure itself, by calling the `arm` it is given, at the point
  // from which the command's allocations are counted: what it does before runs whole every time.
  static long ForEachFrom(const std::function<void(const std::function<void()>& arm)>& run,
                          const std::function<void(const Failure&)>& check, long limit = 100000);
};

}  // namespace kesta_test
