// The RTF export of outlines of 10,000, 100,000 and 1,000,000 items as its command runs it (the
// document built in the rich-text control with the level fonts of the print format, then saved),
// in the shapes users give them (second argument): chapters of sections and subsections, every
// item flat under the top, and nesting down to level 20 and back. Run under xvfb-run, the fonts and
// the screen are the toolkit's, as in the program; without a display they are the stand-ins of a
// program without windows ("gui" tells which).
//
// Each iteration runs, one after another in the same folder: the export over the file it wrote the
// iteration before, the durable write of the very bytes over its own file of the iteration before
// (fopen a temporary file, one fwrite, fflush, fsync, fclose, rename), then both again to names
// that do not exist (the old files removed out of the time). The export frees a replaced file on a
// thread beside it (CloseBeside.h); that freeing is waited for inside its time, as the durable
// write's rename frees its old file inside its own. The counters give the medians of the ratios of
// each iteration, the export over the durable write, replacing ("x_durable") and to a fresh name
// ("x_durable_fresh"), with the least and the largest beside them ("_min", "_max"); the median
// times ("export_ms", "durable_ms", "*_fresh_ms") and the export's time per item ("us_per_item",
// which stays level from 100,000 to 1,000,000 items where the export is linear). The benchmark's
// time is the replacing export's. Everything is real time.
//
// The peak memory benchmarks run the export in a process of their own that holds the outline
// alone: "x_open" is the process's peak while it exports over its size with the outline open.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchFiles.h"
#include "bench/GuiBenchMain.h"
#include "bench/Median.h"
#include "bench/PeakOfChild.h"
#include "bench/ProcessMemory.h"
#include "convert/CREditCtrl.h"
#include "convert/RtfExport.h"
#include "model/ATREE.h"
#include "model/CDirData.h"
#include "model/CTextOutputOptions.h"
#include "platform/base/CloseBeside.h"
#include "platform/desktop/CFont.h"
#include "platform/desktop/MessageBox.h"

namespace {

using bench::Now;
using bench::ReadFile;
using bench::TempFile;
using bench::WriteDurably;

constexpr char kMemoryChild[] = "--rtf-peak-memory";

enum Shape { kChapters, kFlat, kDeep };

const char* ShapeName(int shape) {
  static const char* const names[] = {"chapters", "flat", "deep"};
  return names[shape];
}

// The level of item i (from 1): chapters of 100 sections of ten subsections; every item on level
// 1; or down one level per item to 20 and back up.
int LevelAt(Shape shape, int i) {
  switch (shape) {
    case kChapters: return i % 1000 == 1 ? 1 : i % 10 == 2 ? 2 : 3;
    case kFlat: return 1;
    case kDeep: {
      const int step = i % 38;
      return 1 + (step < 19 ? step : 38 - step);
    }
  }
  return 1;
}

// Some 200 bytes of Japanese text in four lines, the second with a footnote and longer than the
// wrap width, and the marks a user sets: checks, strikes and categories.
std::unique_ptr<ATREE> MakeOutline(int items, Shape shape) {
  const std::string line = "本文の一行目です。" + std::string(24, 'a');
  const std::string text = line + "\r\n" + line + line + "<<<脚注>>> \r\n" + line + "\r\n{括弧}\\と\t\r\n";
  auto model = std::make_unique<ATREE>();
  model->AddDirData(std::make_unique<CDirData>("文書"));
  std::vector<std::string> paths = {"文書"};
  for (int i = 1; i < items; ++i) {
    const auto level = static_cast<size_t>(LevelAt(shape, i));
    paths.resize(level + 1);
    paths[level] = paths[level - 1] + "\x01" + "項目" + std::to_string(i);
    auto item = std::make_unique<CDirData>(paths[level].c_str());
    item->SetText(text.c_str());
    if (i % 7 == 0) item->m_nStatus |= 1;
    if (i % 11 == 0) item->m_nStatus |= 2;
    if (i % 5 == 0) item->SetCategory(i % 4 + 1);
    model->AddDirData(std::move(item));
  }
  model->MakeTreeData();
  return model;
}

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

// The level fonts of a fresh print format and the tree pane's font.
struct Fonts {
  Fonts() {
    for (int i = 0; i < kRtfLevelFonts; ++i) level[i].CreatePointFont((18 - 2 * std::min(i, 4)) * 10, "ＭＳ ゴシック");
    pane.CreatePointFont(100, "ＭＳ 明朝");
  }
  CFont level[kRtfLevelFonts];
  CFont pane;
};

bool RunExport(const ATREE& model, const std::string& path) {
  const Fonts fonts;
  CTextOutputOptions options;  // the defaults of a fresh settings file
  CREditCtrl control;
  control.SetDefaultFont(fonts.pane, RGB(0, 0, 0));
  ExportRtf(model, options, 0, model.GetDirDataCount(), fonts.level, control);
  return control.SaveFile(path.c_str()) != FALSE;
}

// The export, its old file's freeing waited out inside the time.
double TimeExport(benchmark::State& state, const ATREE& model, const std::string& path) {
  const double start = Now();
  if (!RunExport(model, path)) state.SkipWithError("the export failed");
  WaitForClosesBeside();
  return Now() - start;
}

double TimeDurable(benchmark::State& state, const std::string& path, const std::string& bytes) {
  const double start = Now();
  if (!WriteDurably(path, bytes)) state.SkipWithError("the durable write failed");
  return Now() - start;
}

void SetMedian(benchmark::State& state, const std::string& name, const std::vector<double>& values) {
  state.counters[name] = Median(values);
  state.counters[name + "_min"] = *std::min_element(values.begin(), values.end());
  state.counters[name + "_max"] = *std::max_element(values.begin(), values.end());
}

void BM_RtfExport(benchmark::State& state) {
  const int items = static_cast<int>(state.range(0));
  const auto shape = static_cast<Shape>(state.range(1));
  state.SetLabel(ShapeName(shape));
  const ATREE& model = Outline(items, shape);
  const std::string path = TempFile("bench-rtf", ".rtf");
  const std::string durablePath = TempFile("bench-rtf-durable", ".rtf");
  if (!RunExport(model, path)) {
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
  for (auto _ : state) {
    const double exported = TimeExport(state, model, path);
    const double durable = TimeDurable(state, durablePath, bytes);
    std::remove(path.c_str());
    std::remove(durablePath.c_str());
    const double exportedFresh = TimeExport(state, model, path);
    const double durableFresh = TimeDurable(state, durablePath, bytes);
    state.SetIterationTime(exported);
    figures["x_durable"].push_back(exported / durable);
    figures["x_durable_fresh"].push_back(exportedFresh / durableFresh);
    figures["export_ms"].push_back(exported * 1e3);
    figures["durable_ms"].push_back(durable * 1e3);
    figures["export_fresh_ms"].push_back(exportedFresh * 1e3);
    figures["durable_fresh_ms"].push_back(durableFresh * 1e3);
    figures["us_per_item"].push_back(exported * 1e6 / items);
  }
  for (const auto& [name, values] : figures) SetMedian(state, name, values);
  state.counters["MB"] = static_cast<double>(bytes.size()) / 1e6;
  state.counters["gui"] = gui_bench::DisplayFlag() ? 1 : 0;
  for (const std::string& file : {path, durablePath}) std::remove(file.c_str());
}

// The child's part: the outline made and opened alone, its size, then the export's peak, printed.
int RunMemoryChild(int items, Shape shape) {
  ScopedMessageBoxHook hook;
  auto model = MakeOutline(items, shape);
  malloc_trim(0);
  const long open = bench::StatusKb("VmRSS");
  // The peak counts from here.
  bench::ResetPeak();
  const std::string path = TempFile("bench-rtf-memory", ".rtf");
  const bool written = RunExport(*model, path);
  const long peak = bench::StatusKb("VmHWM");
  std::remove(path.c_str());
  std::printf("%ld %ld\n", written ? open : -1, peak);
  return 0;
}

void BM_RtfPeakMemory(benchmark::State& state) {
  const int items = static_cast<int>(state.range(0));
  const std::string self = bench::SelfPath(state);
  if (self.empty()) return;
  bench::SetPeakOfChild(state, {self, kMemoryChild, std::to_string(items), std::to_string(kChapters)});
}

}  // namespace

BENCHMARK(BM_RtfExport)
    ->ArgsProduct({{10000, 100000}, {kChapters, kFlat, kDeep}})
    ->Iterations(7)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();
BENCHMARK(BM_RtfExport)
    ->ArgsProduct({{1000000}, {kChapters, kFlat, kDeep}})
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();
BENCHMARK(BM_RtfPeakMemory)->Arg(100000)->Arg(1000000)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], kMemoryChild) == 0) {
    return RunMemoryChild(std::atoi(argv[2]), static_cast<Shape>(std::atoi(argv[3])));
  }
  // No message box may wait for an answer during a run.
  ScopedMessageBoxHook hook;
  return gui_bench::RunBenchmarks(argc, argv);
}
