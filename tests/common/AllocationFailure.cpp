#include "tests/common/AllocationFailure.h"

#include <dlfcn.h>
#include <elf.h>
#include <execinfo.h>
#include <fcntl.h>
#include <link.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <map>
#include <mutex>
#include <new>
#include <string>
#include <vector>

// The harness's own code that runs inside an allocation lies in a section of its own, so that the
// stack reader knows its frames from the program's, which this binary holds too.
#define KESTA_ALLOCATION_HARNESS [[gnu::section("kesta_allocation_harness"), gnu::noinline]]
extern "C" const char __start_kesta_allocation_harness[];
extern "C" const char __stop_kesta_allocation_harness[];

namespace {

// Allocations still to pass before the one that fails; 0 when nothing is armed.
std::atomic<long> g_countdown{0};
std::atomic<bool> g_fired{false};
// Set while this thread reads its stack, whose helpers must not meet the failure themselves.
thread_local bool t_reading = false;

bool NameStartsWithAny(const char* path, std::initializer_list<const char*> prefixes) {
  const char* slash = std::strrchr(path, '/');
  const char* name = slash ? slash + 1 : path;
  for (const char* prefix : prefixes)
    if (std::strncmp(name, prefix, std::strlen(prefix)) == 0) return true;
  return false;
}

// The objects that allocate on another's behalf: the first frame past them is the one that asked.
bool IsRuntime(const char* path) {
  return NameStartsWithAny(path, {"libstdc++", "libgcc_s", "libc.so", "libc-", "libm.so", "ld-linux", "libasan",
                                  "libubsan", "liblsan", "libtsan"});
}

bool IsToolkit(const char* path) {
  return NameStartsWithAny(path, {"libwx_", "libgtk-", "libgdk-", "libgdk_pixbuf", "libglib-", "libgobject-",
                                  "libgio-", "libpango", "libcairo"});
}

// The functions of one loaded object by address, from its full symbol table: the C++ library's
// templates are made in whichever object uses them, and the toolkit calls the program's copy of
// them, so a frame in the program's object may still be the runtime's.
class FunctionNames {
 public:
  explicit FunctionNames(const char* path) {
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && info.st_size > static_cast<off_t>(sizeof(ElfW(Ehdr)))) {
      m_size = static_cast<size_t>(info.st_size);
      void* map = ::mmap(nullptr, m_size, PROT_READ, MAP_PRIVATE, fd, 0);
      if (map != MAP_FAILED) m_image = static_cast<const char*>(map);
    }
    ::close(fd);
    if (m_image) Index();
  }
  // The mangled name of the function holding the offset from the object's base, or null.
  const char* At(size_t offset) const {
    auto it = std::upper_bound(m_functions.begin(), m_functions.end(), offset,
                               [](size_t at, const Function& f) { return at < f.start; });
    if (it == m_functions.begin()) return nullptr;
    --it;
    return offset < it->start + it->size ? it->name : nullptr;
  }

 private:
  struct Function {
    size_t start;
    size_t size;
    const char* name;
  };
  void Index() {
    const auto* header = reinterpret_cast<const ElfW(Ehdr)*>(m_image);
    if (std::memcmp(header->e_ident, ELFMAG, SELFMAG) != 0 || header->e_shoff + header->e_shnum * sizeof(ElfW(Shdr)) > m_size)
      return;
    const auto* sections = reinterpret_cast<const ElfW(Shdr)*>(m_image + header->e_shoff);
    for (int i = 0; i < header->e_shnum; ++i) {
      if (sections[i].sh_type != SHT_SYMTAB || sections[i].sh_link >= header->e_shnum) continue;
      const ElfW(Shdr)& strings = sections[sections[i].sh_link];
      const auto* symbols = reinterpret_cast<const ElfW(Sym)*>(m_image + sections[i].sh_offset);
      for (size_t k = 0; k < sections[i].sh_size / sizeof(ElfW(Sym)); ++k) {
        if (ELF64_ST_TYPE(symbols[k].st_info) != STT_FUNC || symbols[k].st_size == 0) continue;
        m_functions.push_back({symbols[k].st_value, symbols[k].st_size, m_image + strings.sh_offset + symbols[k].st_name});
      }
    }
    std::sort(m_functions.begin(), m_functions.end(), [](const Function& a, const Function& b) { return a.start < b.start; });
  }

  const char* m_image = nullptr;
  size_t m_size = 0;
  std::vector<Function> m_functions;
};

// Whether the frame's function is the C++ library's own (std::, __gnu_cxx::, by their mangled names).
bool IsRuntimeFunction(const Dl_info& info, const char* pc) {
  static std::mutex lock;
  static std::map<std::string, FunctionNames>* objects = new std::map<std::string, FunctionNames>;
  const std::lock_guard<std::mutex> held(lock);
  auto it = objects->find(info.dli_fname);
  if (it == objects->end()) it = objects->emplace(info.dli_fname, FunctionNames(info.dli_fname)).first;
  // Offsets in a position-independent object's table are from its load base; a fixed one's are addresses.
  const auto* header = static_cast<const ElfW(Ehdr)*>(info.dli_fbase);
  const size_t base = header->e_type == ET_DYN ? reinterpret_cast<size_t>(info.dli_fbase) : 0;
  const char* name = it->second.At(reinterpret_cast<size_t>(pc) - base);
  if (!name) return false;
  for (const char* prefix : {"_ZSt", "_ZNSt", "_ZNKSt", "_ZNSa", "_ZNKSa", "_ZNSs", "_ZNKSs", "_ZNSb", "_ZNKSb",
                             "_ZN9__gnu_cxx", "_ZNK9__gnu_cxx", "_ZN10__cxxabiv1"})
    if (std::strncmp(name, prefix, std::strlen(prefix)) == 0) return true;
  return false;
}

// Whether the allocation being made was asked for by the toolkit (the rule in the header).
KESTA_ALLOCATION_HARNESS bool AskedByToolkit() {
  constexpr int kFrames = 64;
  void* frames[kFrames];
  t_reading = true;
  const int count = backtrace(frames, kFrames);
  bool toolkit = false;
  for (int i = 0; i < count; ++i) {
    // A return address may be the first byte after its call's function: the call is the byte before.
    const char* pc = static_cast<const char*>(frames[i]) - (i == 0 ? 0 : 1);
    if (pc >= __start_kesta_allocation_harness && pc < __stop_kesta_allocation_harness) continue;
    Dl_info info{};
    if (dladdr(pc, &info) == 0 || info.dli_fname == nullptr) break;
    if (IsRuntime(info.dli_fname)) continue;
    if (IsToolkit(info.dli_fname)) {
      toolkit = true;
      break;
    }
    if (IsRuntimeFunction(info, pc)) continue;
    break;
  }
  t_reading = false;
  return toolkit;
}

// True when this allocation is the armed one: exactly one caller sees its count reach zero, and it
// hands the failure on to the next allocation when the toolkit asked for this one.
KESTA_ALLOCATION_HARNESS bool ShouldFail() {
  if (t_reading) return false;
  long left = g_countdown.load(std::memory_order_relaxed);
  while (left > 0) {
    if (g_countdown.compare_exchange_weak(left, left - 1, std::memory_order_relaxed)) {
      if (left != 1) return false;
      if (AskedByToolkit()) {
        g_countdown.store(1, std::memory_order_relaxed);
        return false;
      }
      g_fired.store(true, std::memory_order_relaxed);
      return true;
    }
  }
  return false;
}

KESTA_ALLOCATION_HARNESS void* Allocate(std::size_t size) {
  if (ShouldFail()) return nullptr;
  return std::malloc(size == 0 ? 1 : size);
}

KESTA_ALLOCATION_HARNESS void* AllocateAligned(std::size_t size, std::align_val_t align) {
  if (ShouldFail()) return nullptr;
  const std::size_t alignment = static_cast<std::size_t>(align);
  const std::size_t rounded = (size + alignment - 1) / alignment * alignment;
  return std::aligned_alloc(alignment, rounded == 0 ? alignment : rounded);
}

KESTA_ALLOCATION_HARNESS void* OrThrow(void* p) {
  if (p == nullptr) throw std::bad_alloc();
  return p;
}

}  // namespace

KESTA_ALLOCATION_HARNESS void* operator new(std::size_t size) { return OrThrow(Allocate(size)); }
KESTA_ALLOCATION_HARNESS void* operator new[](std::size_t size) { return OrThrow(Allocate(size)); }
KESTA_ALLOCATION_HARNESS void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
KESTA_ALLOCATION_HARNESS void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return Allocate(size);
}
KESTA_ALLOCATION_HARNESS void* operator new(std::size_t size, std::align_val_t align) {
  return OrThrow(AllocateAligned(size, align));
}
KESTA_ALLOCATION_HARNESS void* operator new[](std::size_t size, std::align_val_t align) {
  return OrThrow(AllocateAligned(size, align));
}
KESTA_ALLOCATION_HARNESS void* operator new(std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
  return AllocateAligned(size, align);
}
KESTA_ALLOCATION_HARNESS void* operator new[](std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
  return AllocateAligned(size, align);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }

namespace kesta_test {

void AllocationFailure::Arm(long nth) {
  g_fired.store(false, std::memory_order_relaxed);
  g_countdown.store(nth, std::memory_order_relaxed);
}

bool AllocationFailure::Disarm() {
  g_countdown.store(0, std::memory_order_relaxed);
  return g_fired.load(std::memory_order_relaxed);
}

long AllocationFailure::ForEach(const std::function<void()>& run, const std::function<void(const Failure&)>& check,
                                long limit) {
  for (long nth = 1; nth <= limit; ++nth) {
    bool escaped = false;
    Arm(nth);
    try {
      run();
    } catch (const std::bad_alloc&) {
      escaped = true;
    }
    if (!Disarm()) return nth;
    check(Failure{nth, escaped});
  }
  return 0;
}

long AllocationFailure::ForEachFrom(const std::function<void(const std::function<void()>& arm)>& run,
                                    const std::function<void(const Failure&)>& check, long limit) {
  long nth = 0;
  return ForEach(
      [&] {
        const long now = ++nth;
        Disarm();
        run([now] { Arm(now); });
      },
      check, limit);
}

}  // namespace kesta_test
