// The outline model on a large document: 100,000 items holding 20 MB of text (and a tenth of it).
// Writing the native file is compared with plain stdio writing the same bytes, reading it with one
// read of the whole file into a buffer of its size on one thread (the counter "cores" says on how
// many the open may share its work); opening is also measured as a user meets it, in a fresh
// process of a binary that loads the program's libraries as the program does, turn about with the
// same binary reading only the file's bytes (and, apart, cat reading them), with the memory the
// open outline keeps and what closing it gives back, and on texts of one long line and of short
// lines; row building and undo snapshots are measured on the same outline (snapshots report the
// heap they add).
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <malloc.h>
#include <sched.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <algorithm>
#include <ctime>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/CUndoStack.h"
#include "model/KvnFile.h"
#include "model/ATREE.h"
#include "bench/LargeOutline.h"
#include "bench/Median.h"
#include "bench/ShapedOutline.h"
#include "model/CTreeUndo.h"
#include "shell/FreedMemoryReturn.h"

namespace {

constexpr int kItems = 100000;
constexpr int kTextBytes = bench::kLargeTextBytes;  // 100,000 x 200 = 20 MB
// Pairs of fresh processes, the open and the reading of the same bytes turn about.
constexpr int kFreshPairs = 7;

std::string TempFile(const char* name) {
  const char* dir = std::getenv("TMPDIR");
  return std::string(dir && *dir ? dir : "/tmp") + "/" + name + "-" + std::to_string(getpid()) + ".kvn";
}

const ATREE& LargeModel(int items = kItems, bool wellFormed = false) {
  static std::map<std::pair<int, bool>, std::unique_ptr<ATREE>> models;
  std::unique_ptr<ATREE>& model = models[{items, wellFormed}];
  if (!model) model = bench::MakeLargeOutline(items, 0, wellFormed);
  return *model;
}

// The files are removed when the benchmarks end: each is 29 MB at 100,000 items, the shaped ones
// ten times that at a million.
struct TempFiles {
  std::map<std::pair<int, int>, std::string> paths;
  ~TempFiles() {
    for (const auto& [items, path] : paths) std::remove(path.c_str());
  }
};

const std::string& LargeFile(int items = kItems, bool wellFormed = false) {
  static TempFiles files;
  std::string& path = files.paths[{items, wellFormed}];
  if (path.empty()) {
    path = TempFile(("bench-large-" + std::to_string(items) + (wellFormed ? "-well-formed" : "")).c_str());
    ATREE copy(LargeModel(items, wellFormed));
    KvnFile::Write(copy, path.c_str());
  }
  return path;
}

// An outline of one of the shapes the exports are measured on, written once and removed when the
// benchmarks end.
const std::string& ShapedFile(int items, int shape) {
  static TempFiles files;
  std::string& path = files.paths[{items, shape}];
  if (path.empty()) {
    path = TempFile(("bench-" + std::string(shaped_outline::ShapeName(shape)) + "-" + std::to_string(items)).c_str());
    KvnFile::Write(*shaped_outline::MakeOutline(items, static_cast<shaped_outline::Shape>(shape)), path.c_str());
  }
  return path;
}

// Peak resident memory of the process so far.
double PeakResidentMB() {
  double kb = 0;
  if (std::FILE* f = std::fopen("/proc/self/status", "r")) {
    char line[256];
    while (std::fgets(line, sizeof(line), f)) {
      if (std::sscanf(line, "VmHWM: %lf", &kb) == 1) break;
    }
    std::fclose(f);
  }
  return kb / 1024;
}

const std::string& LargeFileBytes(int items) {
  static std::map<int, std::string> contents;
  std::string& all = contents[items];
  if (all.empty()) {
    std::FILE* f = std::fopen(LargeFile(items).c_str(), "rb");
    char buffer[1 << 16];
    size_t got;
    while ((got = std::fread(buffer, 1, sizeof(buffer), f)) > 0) all.append(buffer, got);
    std::fclose(f);
  }
  return all;
}

// The file's bytes in one read into a buffer of the file's size, on one thread: the least that
// taking them into memory costs, the reference of the opens. Null when they could not be read.
std::unique_ptr<char[]> ReadWhole(const char* path, size_t& size) {
  const int fd = open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  struct stat st {};
  std::unique_ptr<char[]> bytes;
  if (fstat(fd, &st) == 0 && st.st_size > 0) {
    size = static_cast<size_t>(st.st_size);
    bytes = std::make_unique_for_overwrite<char[]>(size);
    size_t at = 0;
    while (at < size) {
      const ssize_t got = read(fd, bytes.get() + at, size - at);
      if (got <= 0) break;
      at += static_cast<size_t>(got);
    }
    if (at != size) bytes.reset();
  }
  close(fd);
  return bytes;
}

// The cores this process may run on, as its fresh processes inherit them: the open shares its
// items over them (MostThreadsBeside), the reference reads on one.
int AllowedCores() {
  cpu_set_t allowed;
  return sched_getaffinity(0, sizeof allowed, &allowed) == 0 ? CPU_COUNT(&allowed) : 0;
}

long ResidentBytes() {
  long pages = 0, resident = 0;
  if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return resident * sysconf(_SC_PAGESIZE);
}

// Heap bytes in use, small blocks and mapped ones: unlike resident memory, not lowered by memory
// that was freed before and is taken again.
double HeapBytesInUse() {
  const struct mallinfo2 info = mallinfo2();
  return static_cast<double>(info.uordblks + info.hblkhd);
}

void BM_WriteKvnFile(benchmark::State& state) {
  ATREE model(LargeModel(static_cast<int>(state.range(0))));
  const std::string path = TempFile("bench-write");
  for (auto _ : state) benchmark::DoNotOptimize(KvnFile::Write(model, path.c_str()));
  std::remove(path.c_str());
}
BENCHMARK(BM_WriteKvnFile)->Unit(benchmark::kMillisecond)->Arg(10000)->Arg(kItems);

void BM_StdioWriteSameBytes(benchmark::State& state) {
  // The same bytes, handed to stdio whole: the floor of writing them, which the save's own
  // blocks of a few MB should come near.
  const std::string& bytes = LargeFileBytes(static_cast<int>(state.range(0)));
  const std::string path = TempFile("bench-stdio-write");
  for (auto _ : state) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }
  std::remove(path.c_str());
}
BENCHMARK(BM_StdioWriteSameBytes)->Unit(benchmark::kMillisecond)->Arg(10000)->Arg(kItems);

// The same, made safe as the document's save is: the data reaches the disk before the file is used.
void BM_StdioWriteSameBytesSynced(benchmark::State& state) {
  const std::string& bytes = LargeFileBytes(static_cast<int>(state.range(0)));
  const std::string path = TempFile("bench-stdio-sync");
  for (auto _ : state) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fflush(f);
    fsync(fileno(f));
    std::fclose(f);
  }
  std::remove(path.c_str());
}
BENCHMARK(BM_StdioWriteSameBytesSynced)->Unit(benchmark::kMillisecond)->Arg(10000)->Arg(kItems);

void BM_ReadKvnFile(benchmark::State& state) {
  const std::string& path = LargeFile(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    auto model = std::make_unique<ATREE>();
    benchmark::DoNotOptimize(KvnFile::Read(*model, path.c_str()));
    // A read outline stays open in its window: freeing it is no part of reading.
    state.PauseTiming();
    model.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ReadKvnFile)->Unit(benchmark::kMillisecond)->Arg(10000)->Arg(kItems);

// The same bytes read into memory that is kept, as the outline keeps what it reads, in one read
// into a buffer of the file's size: a reader that dropped each line would time the machine's reuse
// of one buffer, not a read. Like the outline, the bytes are freed untimed.
void BM_ReadSameBytesWhole(benchmark::State& state) {
  const std::string& path = LargeFile(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    size_t size = 0;
    std::unique_ptr<char[]> kept = ReadWhole(path.c_str(), size);
    if (!kept) {
      state.SkipWithError("the file could not be read");
      break;
    }
    benchmark::DoNotOptimize(kept.get());
    state.PauseTiming();
    kept.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ReadSameBytesWhole)->Unit(benchmark::kMillisecond)->Arg(10000)->Arg(kItems);

// Peak resident memory of this process in kB, as the kernel counts it since the program started
// (a child's rusage would count the memory of the parent it was forked from).
long PeakResidentKb() { return static_cast<long>(PeakResidentMB() * 1024); }

double NowMs() {
  timespec now {};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// What a fresh process of this program says on its standard output, as numbers in this order;
// a figure the process does not report stays 0.
struct FreshReport {
  double peakKb = 0;  // peak resident memory
  double workMs = 0;  // the work alone, without the process's start
  double keptKb = 0;  // resident memory the open outline keeps (after open less before)
  double beforeKb = 0;  // resident memory before the work
  double leftKb = 0;  // resident memory still held once the outline was closed (less before open)
  int figures = 0;  // how many of them it reported
};

// One run of a program started afresh, its standard output read through a pipe: false when it
// could not be started or failed. The whole run is what a user waits for; when it is this program,
// what it reports there goes to report.
bool RunFresh(const std::vector<std::string>& args, double& ms, FreshReport& report) {
  std::vector<char*> argv;
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  int out[2];
  if (pipe2(out, O_CLOEXEC) != 0) return false;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  pid_t pid = 0;
  const double start = NowMs();
  const int started = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  std::string said;
  char buffer[1 << 16];
  ssize_t got;
  while ((got = read(out[0], buffer, sizeof buffer)) > 0) {
    if (said.size() < 128) said.append(buffer, static_cast<size_t>(std::min<ssize_t>(got, 128)));
  }
  close(out[0]);
  int status = 0;
  if (started != 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return false;
  ms = NowMs() - start;
  report = FreshReport();
  report.figures = std::sscanf(said.c_str(), "%lf %lf %lf %lf %lf", &report.peakKb, &report.workMs, &report.keptKb,
                               &report.beforeKb, &report.leftKb);
  return true;
}

// The medians of what the fresh runs reported, as counters, and the outline's size against the file's.
void ReportFresh(benchmark::State& state, const std::vector<FreshReport>& reports, const std::string& file) {
  if (reports.empty()) return;
  const auto median = [&reports](double FreshReport::*figure) {
    std::vector<double> values;
    for (const FreshReport& report : reports) values.push_back(report.*figure);
    return Median(values);
  };
  state.counters["work_ms"] = median(&FreshReport::workMs);
  state.counters["peak_RSS_MB"] = median(&FreshReport::peakKb) / 1024;
  struct stat st {};
  if (file.empty() || stat(file.c_str(), &st) != 0) return;
  const double fileKb = static_cast<double>(st.st_size) / 1024;
  state.counters["file_MB"] = fileKb / 1024;
  if (reports[0].figures >= 3) {
    state.counters["outline_MB"] = median(&FreshReport::keptKb) / 1024;
    state.counters["outline_per_file"] = median(&FreshReport::keptKb) / fileKb;
  }
  if (reports[0].figures >= 4) {
    std::vector<double> added;
    for (const FreshReport& report : reports) added.push_back(report.peakKb - report.beforeKb);
    state.counters["peak_added_per_file"] = Median(added) / fileKb;
  }
  if (reports[0].figures >= 5) state.counters["left_after_close_MB"] = median(&FreshReport::leftKb) / 1024;
}

// A program started afresh at every iteration, the whole run timed.
void RunFreshProcess(benchmark::State& state, const std::vector<std::string>& args, const std::string& file) {
  std::vector<FreshReport> reports;
  for (auto _ : state) {
    double ms = 0;
    FreshReport report;
    if (!RunFresh(args, ms, report)) {
      state.SkipWithError("the program failed");
      break;
    }
    state.SetIterationTime(ms / 1e3);
    if (report.figures >= 2) reports.push_back(report);
  }
  ReportFresh(state, reports, file);
}

// What opening a document costs: the process started with the program's libraries, the file read
// into the model and the rows built, as the document's open does them (no lock file). It is
// measured against the same program reading the file's bytes and nothing more, run right after it
// in each iteration (and before it in every other one), so that both meet the machine in the same
// state: run as two blocks, the pair's ratio followed the load of the minute rather than the work.
// A fixed number of pairs runs however long one takes, so that a median is taken of several. The
// open's time is the benchmark's; the counters give the medians of the reading run and of the
// ratio taken pair by pair.
void OpenFreshTurnAbout(benchmark::State& state, const std::string& path) {
  const std::vector<std::string> open = {"/proc/self/exe", "--open-kvn", path};
  const std::vector<std::string> bytes = {"/proc/self/exe", "--read-bytes", path};
  std::vector<FreshReport> reports;
  std::vector<double> readMs, ratios;
  bool openFirst = true;
  for (auto _ : state) {
    double openMs = 0, bytesMs = 0;
    FreshReport report, ignored;
    const bool ran = openFirst ? RunFresh(open, openMs, report) && RunFresh(bytes, bytesMs, ignored)
                               : RunFresh(bytes, bytesMs, ignored) && RunFresh(open, openMs, report);
    if (!ran) {
      state.SkipWithError("the program failed");
      break;
    }
    openFirst = !openFirst;
    state.SetIterationTime(openMs / 1e3);
    readMs.push_back(bytesMs);
    ratios.push_back(openMs / bytesMs);
    if (report.figures >= 2) reports.push_back(report);
  }
  ReportFresh(state, reports, path);
  state.counters["read_bytes_ms"] = Median(readMs);
  state.counters["x_read_bytes"] = Median(ratios);
  state.counters["cores"] = AllowedCores();
}

void BM_OpenKvnFileFreshProcess(benchmark::State& state) {
  OpenFreshTurnAbout(state, LargeFile(static_cast<int>(state.range(0)), state.range(1) != 0));
}
// The outline as first measured, and beside it one whose levels never skip one.
BENCHMARK(BM_OpenKvnFileFreshProcess)
    ->Unit(benchmark::kMillisecond)
    ->ArgNames({"items", "well_formed"})
    ->Args({10000, 0})
    ->Args({kItems, 0})
    ->Args({kItems, 1})
    ->Iterations(kFreshPairs)
    ->UseManualTime();

// The same on the shapes the exports are measured on, up to a million items: an open outline's
// memory against its file's size (outline_per_file, peak_RSS_MB) in each shape, the deep one's
// long paths and the flat one's large heading counters alike.
void BM_OpenShapedFreshProcess(benchmark::State& state) {
  const int shape = static_cast<int>(state.range(1));
  state.SetLabel(shaped_outline::ShapeName(shape));
  OpenFreshTurnAbout(state, ShapedFile(static_cast<int>(state.range(0)), shape));
}
BENCHMARK(BM_OpenShapedFreshProcess)
    ->Unit(benchmark::kMillisecond)
    ->ArgNames({"items", "shape"})
    ->ArgsProduct({{kItems, 1000000},
                   {shaped_outline::kChapters, shaped_outline::kFlat, shaped_outline::kDeep, shaped_outline::kTop}})
    ->Iterations(kFreshPairs)
    ->UseManualTime();

// What opening is measured against.
void BM_CatSameBytes(benchmark::State& state) {
  const std::string& path = LargeFile(static_cast<int>(state.range(0)));
  RunFreshProcess(state, {"cat", path}, path);
}
BENCHMARK(BM_CatSameBytes)->Unit(benchmark::kMillisecond)->Arg(10000)->Arg(kItems)->UseManualTime();

// An outline of one item whose text is that many MB, in lines of that many bytes or (0) one line,
// written once and removed when the benchmarks end.
const std::string& LongTextFile(int megabytes, int lineBytes) {
  static TempFiles files;
  std::string& path = files.paths[{megabytes, lineBytes}];
  if (path.empty()) {
    path = TempFile(("bench-text-" + std::to_string(megabytes) + "-" + std::to_string(lineBytes)).c_str());
    const size_t bytes = static_cast<size_t>(megabytes) << 20;
    std::string text;
    text.reserve(bytes + 2);
    const size_t line = lineBytes > 2 ? static_cast<size_t>(lineBytes) - 2 : bytes;
    while (text.size() < bytes) {
      text.append(std::min(line, bytes - text.size()), 'a');
      text += "\r\n";
    }
    ATREE model;
    model.AddDirData(std::make_unique<CDirData>("top", text.c_str(), "", 0));
    KvnFile::Write(model, path.c_str());
  }
  return path;
}

// The peak memory of opening a text that long, against the file's size: one line as long as the
// text must cost what the same text in short lines costs.
void BM_OpenLongTextFreshProcess(benchmark::State& state) {
  const std::string& path = LongTextFile(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  RunFreshProcess(state, {"/proc/self/exe", "--open-kvn", path}, path);
}
BENCHMARK(BM_OpenLongTextFreshProcess)
    ->Unit(benchmark::kMillisecond)
    ->ArgNames({"MB", "line_bytes"})
    ->ArgsProduct({{16, 32, 64, 128}, {0, 100}})
    ->Iterations(3)
    ->UseManualTime();

// An outline opened and closed again: the resident memory left behind, which a long session of
// opening and closing large documents would pile up.
void BM_OpenAndCloseFreshProcess(benchmark::State& state) {
  const std::string& path = LargeFile(static_cast<int>(state.range(0)));
  RunFreshProcess(state, {"/proc/self/exe", "--open-close-kvn", path}, path);
}
BENCHMARK(BM_OpenAndCloseFreshProcess)->Unit(benchmark::kMillisecond)->Arg(kItems)->UseManualTime();

void BM_MakeTreeData(benchmark::State& state) {
  ATREE model(LargeModel(static_cast<int>(state.range(0))));
  for (auto _ : state) model.MakeTreeData();
  state.counters["rows"] = model.GetRows().GetTreeDataCount();
}
BENCHMARK(BM_MakeTreeData)->Unit(benchmark::kMillisecond)->Arg(10000)->Arg(kItems);

// The rows of an outline just read, as an open builds them, in each shape the opens are measured
// on: the first rebuild, with no rows of before to write over. Each round reads the file again,
// untimed; the counter gives the median of the rounds.
void BM_MakeTreeDataShaped(benchmark::State& state) {
  const int shape = static_cast<int>(state.range(1));
  state.SetLabel(shaped_outline::ShapeName(shape));
  const std::string& path = ShapedFile(static_cast<int>(state.range(0)), shape);
  std::vector<double> ms;
  for (auto _ : state) {
    auto model = std::make_unique<ATREE>();
    if (!KvnFile::Read(*model, path.c_str())) {
      state.SkipWithError("the outline could not be read");
      break;
    }
    const double start = NowMs();
    model->MakeTreeData();
    ms.push_back(NowMs() - start);
    state.SetIterationTime(ms.back() / 1e3);
    state.counters["rows"] = model->GetRows().GetTreeDataCount();
  }
  if (!ms.empty()) state.counters["median_ms"] = Median(ms);
}
BENCHMARK(BM_MakeTreeDataShaped)
    ->Unit(benchmark::kMillisecond)
    ->ArgNames({"items", "shape"})
    ->ArgsProduct({{1000000},
                   {shaped_outline::kChapters, shaped_outline::kFlat, shaped_outline::kDeep, shaped_outline::kTop}})
    ->Iterations(7)
    ->UseManualTime();

// A hundred commands, each changing one item after pushing its snapshot, as the document does; the
// change keeps the rows current itself, as a command's does, without a rebuild.
void BM_HundredUndoSnapshots(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto model = std::make_unique<ATREE>(LargeModel());
    model->MakeTreeData();
    const double before = HeapBytesInUse();
    state.ResumeTiming();
    CUndoStack stack;
    for (int command = 0; command < 100; ++command) {
      stack.Push(std::make_unique<CTreeUndo>(*model, command));
      model->SetText(1 + command * 997 % (kItems - 1), "changed\r\n");
    }
    state.PauseTiming();
    state.counters["added_MB"] = (HeapBytesInUse() - before) / (1 << 20);
    state.counters["model_text_MB"] = static_cast<double>(kItems) * kTextBytes / (1 << 20);
    state.counters["peak_RSS_MB"] = PeakResidentMB();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_HundredUndoSnapshots)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  // The fresh processes of the open benchmarks are this program, started with these arguments;
  // each reports on its standard output the figures of FreshReport that apply to it. Reading the
  // bytes and opening the outline end alike: what was read is kept, as a window keeps its document,
  // the heap's unused memory is handed back as the program does at its next idle time, and the
  // process leaves without freeing anything.
  const std::string mode = argc == 3 ? argv[1] : "";
  const bool close = mode == "--open-close-kvn";
  if (mode == "--read-bytes" || mode == "--open-kvn" || close) {
    const long before = ResidentBytes();
    const double start = NowMs();
    std::unique_ptr<char[]> bytes;
    auto model = std::make_unique<ATREE>();
    if (mode == "--read-bytes") {
      size_t size = 0;
      bytes = ReadWhole(argv[2], size);
      if (!bytes) return 1;
    } else if (!KvnFile::Open(*model, argv[2], 0, 0) || model->GetRows().GetTreeDataCount() <= 0) {
      return 1;
    }
    const double workMs = NowMs() - start;
    FreedMemoryReturn freedMemory;
    freedMemory.Follow(1);
    std::printf("%ld %.3f %ld %ld", PeakResidentKb(), workMs, (ResidentBytes() - before) / 1024, before / 1024);
    if (close) {
      // Closed as the program closes a document: freed, then noticed at its next idle time.
      model.reset();
      freedMemory.Follow(0);
      std::printf(" %ld", (ResidentBytes() - before) / 1024);
    }
    std::printf("\n");
    std::fflush(nullptr);
    std::_Exit(0);
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
