// The first export of a process, as a user meets it: a program that has just opened a large
// outline (its rows made) exports it for the first time in the session, over the file of the same
// name that an earlier session wrote. Text (first argument 0) and RTF (1), of 100,000, 300,000 and
// 1,000,000 items, in each shape of bench/ShapedOutline.h (third argument): big chapters, flat,
// deep, the chapters folded at the top, and flat with one item of level 2 last or second, that
// level in a face of its own in the RTF.
//
// Each iteration starts this very program again as a fresh process that makes the outline and
// writes the export's bytes durably once, untimed, as a user's program has written before and a
// user's disk and page cache are warm. Then, in turns from child to child, the durable write of the
// very bytes over its own old file (fopen a temporary file, writes of a megabyte, fflush, fsync,
// fclose, rename) just before the first export or just after it; then a few later exports, each
// beside the durable write again, in turns. The export's time runs from the command to the file:
// everything the export does after its dialog, with the freeing of the file it replaced, as the
// durable write's rename frees its own. One child run before the iterations, untimed, writes the
// old files.
//
// The counters give medians over the iterations with their least and largest beside them ("_min",
// "_max"): "first_x_durable", the first export over the durable write beside it; "later_x_durable",
// each later export over the durable write beside it; "first_ms", "later_ms" and "durable_ms" the
// times. Everything is real time. Run under xvfb-run, the fonts and the screen are the toolkit's,
// as in the program.
#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/init.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "bench/BenchFiles.h"
#include "bench/ChildOutput.h"
#include "bench/GuiBenchMain.h"
#include "bench/Median.h"
#include "bench/PeakOfChild.h"  // SelfPath
#include "bench/RtfExportRun.h"
#include "bench/ShapedOutline.h"
#include "convert/CTextExporter.h"
#include "convert/RtfExport.h"
#include "model/ATREE.h"
#include "model/CTextOutputOptions.h"
#include "platform/base/CloseBeside.h"
#include "platform/desktop/MessageBox.h"

namespace {

using bench::Now;
using bench::ReadFile;
using bench::TempFile;
using bench::WriteDurably;
using shaped_outline::Shape;

constexpr char kFirstChild[] = "--first-export";
constexpr int kLaterExports = 4;

enum Kind { kText, kRtf };

// Where the child's errors show in its exit status.
enum ChildFailure { kWriteFailed = 1, kOtherBytes = 2 };

// The child's part: the outline made as an open document has it, the bytes written durably once,
// then the first export and the later ones, each time printed on a line with the durable write's
// beside it, the first export's durable write before it when durableFirst, else after it. Where
// the old files are not there yet, it writes them and prints nothing.
int RunFirstChild(int argc, char** argv, Kind kind, int items, Shape shape, bool durableFirst, const std::string& path) {
  if (std::getenv("DISPLAY")) {
    wxApp::SetInstance(new gui_bench::BenchApp);
    if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit()) return kWriteFailed;
  }
  ScopedMessageBoxHook hook;
  const auto model = shaped_outline::MakeOutline(items, shape);
  const std::string durablePath = path + ".durable";
  // The fonts stand before the command, as the tree pane's and the print format's do.
  const bench::RtfFonts fonts(shape);
  const CTextOutputOptions options;  // the defaults of a fresh settings file
  bool written = true;
  auto exportOnce = [&] {
    const double start = Now();
    written =
        (kind == kText ? OutputUnfoldedTextFile(*model, options, 0, model->GetDirDataCount(), path.c_str()) != FALSE
                       : bench::RunRtfExport(*model, path, fonts)) &&
        written;
    WaitForClosesBeside();
    return Now() - start;
  };
  // The bytes the export writes, as the earlier child wrote them.
  const std::string bytes = ReadFile(path);
  if (bytes.empty()) {
    exportOnce();
    return written && WriteDurably(durablePath, ReadFile(path)) ? 0 : kWriteFailed;
  }
  auto durableOnce = [&] {
    const double start = Now();
    written = WriteDurably(durablePath, bytes) && written;
    return Now() - start;
  };
  durableOnce();
  for (int round = 0; round <= kLaterExports; ++round) {
    // In turns, so that neither meets what the other leaves behind more often.
    const bool durableBefore = (round % 2 == 0) == durableFirst;
    double exported = 0, durable = 0;
    if (durableBefore) durable = durableOnce();
    exported = exportOnce();
    if (!durableBefore) durable = durableOnce();
    std::printf("%.9f %.9f\n", exported, durable);
  }
  if (!written) return kWriteFailed;
  return ReadFile(path) == bytes ? 0 : kOtherBytes;
}

void BM_FirstExport(benchmark::State& state) {
  const auto kind = static_cast<Kind>(state.range(0));
  const int items = static_cast<int>(state.range(1));
  const auto shape = static_cast<Shape>(state.range(2));
  state.SetLabel(std::string(kind == kText ? "text " : "rtf ") + shaped_outline::ShapeName(shape));
  const std::string self = bench::SelfPath(state);
  if (self.empty()) return;
  const std::string path = TempFile("bench-first-export", kind == kText ? ".txt" : ".rtf");
  auto child = [&](bool durableFirst, std::string& said) {
    return bench::RunForOutput({self, kFirstChild, std::to_string(kind), std::to_string(items), std::to_string(shape),
                                std::to_string(durableFirst), path},
                               said);
  };
  std::map<std::string, std::vector<double>> figures;
  std::string said;
  // Untimed, before the first child: the old files of the same names.
  bool ready = child(false, said);
  bool durableFirst = false;
  for (auto _ : state) {
    ready = ready && child(durableFirst, said);
    durableFirst = !durableFirst;
    double exported = 0, durable = 0;
    int read = 0;
    const char* line = said.c_str();
    if (!ready || std::sscanf(line, "%lf %lf%n", &exported, &durable, &read) != 2) {
      state.SkipWithError("a child failed: a failed write, or other bytes than the export before");
      break;
    }
    state.SetIterationTime(exported);
    figures["first_x_durable"].push_back(exported / durable);
    figures["first_ms"].push_back(exported * 1e3);
    figures["durable_ms"].push_back(durable * 1e3);
    for (line += read; std::sscanf(line, "%lf %lf%n", &exported, &durable, &read) == 2; line += read) {
      figures["later_x_durable"].push_back(exported / durable);
      figures["later_ms"].push_back(exported * 1e3);
    }
  }
  for (const auto& [name, values] : figures) SetSpread(state, name, values);
  for (const std::string& file : {path, path + ".durable"}) std::remove(file.c_str());
}

}  // namespace

// Fewer children for the larger outline.
#define FIRST_EXPORT_BENCHMARK(items, iterations)                                                                      \
  BENCHMARK(BM_FirstExport)                                                                                            \
      ->ArgsProduct({{kText, kRtf},                                                                                    \
                     {items},                                                                                          \
                     {shaped_outline::kChapters, shaped_outline::kFlat, shaped_outline::kDeep, shaped_outline::kTop,      \
                      shaped_outline::kChildLast, shaped_outline::kChildFirst}})                                       \
      ->Iterations(iterations)                                                                                         \
      ->Unit(benchmark::kMillisecond)                                                                                  \
      ->UseManualTime()
FIRST_EXPORT_BENCHMARK(100000, 7);
FIRST_EXPORT_BENCHMARK(300000, 5);
FIRST_EXPORT_BENCHMARK(1000000, 5);

int main(int argc, char** argv) {
  if (argc == 7 && std::strcmp(argv[1], kFirstChild) == 0) {
    return RunFirstChild(argc, argv, static_cast<Kind>(std::atoi(argv[2])), std::atoi(argv[3]),
                         static_cast<Shape>(std::atoi(argv[4])), std::atoi(argv[5]) != 0, argv[6]);
  }
  // No message box may wait for an answer during a run.
  ScopedMessageBoxHook hook;
  return gui_bench::RunBenchmarks(argc, argv);
}
