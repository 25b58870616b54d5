// The RTF export of outlines of 10,000, 100,000 and 1,000,000 items as its command runs it (the
// file streamed with the level fonts of the print format and the tree pane's font),
// in the shapes users give them (second argument): chapters of sections and subsections, every
// item flat under the top, and nesting down to level 20 and back. Run under xvfb-run, the fonts and
// the screen are the toolkit's, as in the program; without a display they are the stand-ins of a
// program without windows ("gui" tells which).
//
// Each iteration runs, one after another in the same folder: the export over the file it wrote the
// iteration before and the durable write of the very bytes over its own file of the iteration
// before (fopen a temporary file, one fwrite, fflush, fsync, fclose, rename), then both again to
// names that do not exist (the old files removed out of the time); the durable write goes first
// every other iteration, so that neither meets what the other leaves behind more often. These are
// the later exports of a process, which find the memory the export before them kept; the first
// export of a process is FirstExportBench's. The export frees a replaced file on a
// thread beside it (CloseBeside.h); that freeing is waited for inside its time, as the durable
// write's rename frees its old file inside its own. The counters give the medians of the ratios of
// each iteration, the export over the durable write, replacing ("x_durable") and to a fresh name
// ("x_durable_fresh"), with the least and the largest beside them ("_min", "_max"); the median
// times ("export_ms", "durable_ms", "*_fresh_ms") and the export's time per item ("us_per_item",
// which stays level from 100,000 to 1,000,000 items where the export is linear). The benchmark's
// time is the replacing export's. Everything is real time.
//
// The peak memory benchmarks run the export in a process of their own that holds the outline
// alone, to a name ending in ".rtf" and to one that does not (third argument: 1 for ".txt", which
// gets the plain text): "x_open" is the process's peak while it exports over its size with the
// outline open, and "left_MB" what stays of the export once the outline is closed. The process
// gives memory back only as the program does: the kept rooms let go with the last outline, and
// the program's own return of freed memory as the number of open outlines changes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchFiles.h"
#include "bench/ChildOutput.h"
#include "bench/GuiBenchMain.h"
#include "bench/Median.h"
#include "bench/PeakOfChild.h"  // SelfPath
#include "bench/ProcessMemory.h"
#include "bench/RtfExportRun.h"
#include "bench/ShapedOutline.h"
#include "convert/RtfExportWords.h"
#include "foundation/KeptRooms.h"
#include "model/ATREE.h"
#include "platform/base/CloseBeside.h"
#include "platform/desktop/MessageBox.h"
#include "shell/FreedMemoryReturn.h"

namespace {

using bench::Now;
using bench::ReadFile;
using bench::TempFile;
using bench::WriteDurably;

constexpr char kMemoryChild[] = "--rtf-peak-memory";

using shaped_outline::kChapters;
using shaped_outline::kChildFirst;
using shaped_outline::kChildLast;
using shaped_outline::kDeep;
using shaped_outline::kFlat;
using shaped_outline::MakeOutline;
using shaped_outline::Shape;
using shaped_outline::ShapeName;

// The last outline asked for is kept, so that a million items fit.
const ATREE& Outline(int items, Shape shape) {
  static std::unique_ptr<ATREE> model;
  static std::pair<int, Shape> made{0, kChapters};
  if (!model || made != std::make_pair(items, shape)) {
    model.reset();
    model = MakeOutline(items, shape);
    made = {items, shape};
  }
  return *model;
}

bool RunExport(const ATREE& model, Shape shape, const std::string& path) {
  const bench::RtfFonts fonts(shape);
  return bench::RunRtfExport(model, path, fonts);
}

// The export, its old file's freeing waited out inside the time.
double TimeExport(benchmark::State& state, const ATREE& model, Shape shape, const std::string& path) {
  const double start = Now();
  if (!RunExport(model, shape, path)) state.SkipWithError("the export failed");
  WaitForClosesBeside();
  return Now() - start;
}

double TimeDurable(benchmark::State& state, const std::string& path, const std::string& bytes) {
  const double start = Now();
  if (!WriteDurably(path, bytes)) state.SkipWithError("the durable write failed");
  return Now() - start;
}

void BM_RtfExport(benchmark::State& state) {
  const int items = static_cast<int>(state.range(0));
  const auto shape = static_cast<Shape>(state.range(1));
  state.SetLabel(ShapeName(shape));
  const ATREE& model = Outline(items, shape);
  const std::string path = TempFile("bench-rtf", ".rtf");
  const std::string durablePath = TempFile("bench-rtf-durable", ".rtf");
  if (!RunExport(model, shape, path)) {
    state.SkipWithError("the export failed");
    return;
  }
  WaitForClosesBeside();
  const std::string bytes = ReadFile(path);
  if (!WriteDurably(durablePath, bytes)) {
    state.SkipWithError("the durable write failed");
    return;
  }
  std::map<std::string, std::vector<double>> figures;
  bool durableFirst = false;
  for (auto _ : state) {
    // In turns, so that neither meets what the other leaves behind more often.
    double exported = 0, durable = 0, exportedFresh = 0, durableFresh = 0;
    if (durableFirst) durable = TimeDurable(state, durablePath, bytes);
    exported = TimeExport(state, model, shape, path);
    if (!durableFirst) durable = TimeDurable(state, durablePath, bytes);
    std::remove(path.c_str());
    std::remove(durablePath.c_str());
    if (durableFirst) durableFresh = TimeDurable(state, durablePath, bytes);
    exportedFresh = TimeExport(state, model, shape, path);
    if (!durableFirst) durableFresh = TimeDurable(state, durablePath, bytes);
    durableFirst = !durableFirst;
    state.SetIterationTime(exported);
    figures["x_durable"].push_back(exported / durable);
    figures["x_durable_fresh"].push_back(exportedFresh / durableFresh);
    figures["export_ms"].push_back(exported * 1e3);
    figures["durable_ms"].push_back(durable * 1e3);
    figures["export_fresh_ms"].push_back(exportedFresh * 1e3);
    figures["durable_fresh_ms"].push_back(durableFresh * 1e3);
    figures["us_per_item"].push_back(exported * 1e6 / items);
  }
  for (const auto& [name, values] : figures) SetSpread(state, name, values);
  state.counters["MB"] = static_cast<double>(bytes.size()) / 1e6;
  state.counters["gui"] = gui_bench::DisplayFlag() ? 1 : 0;
  for (const std::string& file : {path, durablePath}) std::remove(file.c_str());
}

// The child's part: the outline made and opened alone, its size, then the export's peak (when
// exporting) to a name with the extension, and what the process holds once the outline is closed
// as the program closes its last one (the kept rooms let go, the freed memory given back), printed.
int RunMemoryChild(int items, Shape shape, bool exporting, const char* extension) {
  ScopedMessageBoxHook hook;
  FreedMemoryReturn giveBack;
  auto model = MakeOutline(items, shape);
  giveBack.Follow(1);
  const long open = bench::StatusKb("VmRSS");
  // The peak counts from here.
  bench::ResetPeak();
  const std::string path = TempFile("bench-rtf-memory", extension);
  const bench::RtfFonts fonts(shape);
  const bool written =
      !exporting || (IsRtfFileName(path.c_str()) ? ExportRtfFile : ExportRtfTextFile)(
                        *model, CTextOutputOptions(), 0, model->GetDirDataCount(), fonts.level, fonts.pane,
                        RGB(0, 0, 0), path.c_str()) != FALSE;
  WaitForClosesBeside();
  const long peak = bench::StatusKb("VmHWM");
  std::remove(path.c_str());
  model.reset();
  LetKeptRoomsGo();
  giveBack.Follow(0);
  const long closed = bench::StatusKb("VmRSS");
  std::printf("%ld %ld %ld\n", written ? open : -1, peak, closed);
  return 0;
}

// "open_MB" and "peak_MB" as the child printed them, "x_open" the peak over the open outline, and
// "left_MB" what the export leaves in the process once the outline is closed: the child's size
// then over that of a child that closes the same outline without exporting.
void BM_RtfPeakMemory(benchmark::State& state) {
  const int items = static_cast<int>(state.range(0));
  const auto shape = static_cast<Shape>(state.range(1));
  const char* const extension = state.range(2) != 0 ? ".txt" : ".rtf";
  state.SetLabel(std::string(ShapeName(shape)) + " " + extension);
  const std::string self = bench::SelfPath(state);
  if (self.empty()) return;
  long figures[2][3] = {};
  for (auto _ : state) {
    for (const int exporting : {0, 1}) {
      std::string said;
      long* f = figures[exporting];
      if (!bench::RunForOutput({self, kMemoryChild, std::to_string(items), std::to_string(shape),
                                std::to_string(exporting), extension},
                               said) ||
          std::sscanf(said.c_str(), "%ld %ld %ld", &f[0], &f[1], &f[2]) != 3 || f[0] <= 0) {
        state.SkipWithError("the command's process failed");
        return;
      }
    }
  }
  const long* f = figures[1];
  state.counters["open_MB"] = static_cast<double>(f[0]) / 1024;
  state.counters["peak_MB"] = static_cast<double>(f[1]) / 1024;
  state.counters["x_open"] = static_cast<double>(f[1]) / static_cast<double>(f[0]);
  state.counters["left_MB"] = static_cast<double>(f[2] - figures[0][2]) / 1024;
}

}  // namespace

BENCHMARK(BM_RtfExport)
    ->ArgsProduct({{10000, 100000}, {kChapters, kFlat, kDeep, kChildLast, kChildFirst}})
    ->Iterations(7)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();
BENCHMARK(BM_RtfExport)
    ->ArgsProduct({{300000, 1000000}, {kChapters, kFlat, kDeep, kChildLast, kChildFirst}})
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();
BENCHMARK(BM_RtfPeakMemory)
    ->ArgsProduct({{100000, 300000, 1000000}, {kChapters, kChildLast, kChildFirst}, {0}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RtfPeakMemory)
    ->ArgsProduct({{300000, 1000000}, {kChapters}, {1}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  if (argc == 6 && std::strcmp(argv[1], kMemoryChild) == 0) {
    return RunMemoryChild(std::atoi(argv[2]), static_cast<Shape>(std::atoi(argv[3])), std::atoi(argv[4]) != 0,
                          argv[5]);
  }
  // No message box may wait for an answer during a run.
  ScopedMessageBoxHook hook;
  return gui_bench::RunBenchmarks(argc, argv);
}
