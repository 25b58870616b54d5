// The first export of a process, as a user meets it: a program that has just opened a large
// outline (its rows made) exports it for the first time in the session, over the file of the same
// name that an earlier session wrote. Text (first argument 0) and RTF (1), of 100,000 and 1,000,000
// items, in each shape of bench/ShapedOutline.h (third argument): big chapters, flat, deep, and the
// chapters folded at the top.
//
// Each iteration starts this very program twice again, in turns, as fresh processes that make the
// outline: one times its first export, then a few later exports, each beside the durable write of
// the very bytes over its own old file (fopen a temporary file, writes of a megabyte, fflush, fsync,
// fclose, rename), in turns; the other times the durable write alone as the first write of its
// process, for the first write of a fresh process costs more than a later one, whoever writes it.
// The export's time counts the freeing of the file it replaced, as the durable write's rename frees
// its own. One child run before the iterations, untimed, writes the old files.
//
// The counters give medians over the iterations with their least and largest beside them ("_min",
// "_max"): "first_x_durable", the first export over the first durable write of the other process;
// "first_x_later_durable", the first export over the later durable writes of its own process;
// "later_x_durable", each later export over the durable write beside it; "first_ms", "later_ms",
// "durable_first_ms" and "durable_ms" the times; "first_x_durable_beside", the first export over
// the durable write of the same bytes over the old file in its own process, just before it or just
// after it in turns from child to child, and "durable_beside_ms" that write's time. Everything is
// real time. Run under xvfb-run, the fonts and the screen are the toolkit's, as in the program.
#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/init.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "bench/BenchFiles.h"
#include "bench/ChildOutput.h"
#include "bench/GuiBenchMain.h"
#include "bench/Median.h"
#include "bench/PeakOfChild.h"  // SelfPath
#include "bench/RtfExportRun.h"
#include "bench/ShapedOutline.h"
#include "convert/CREditCtrl.h"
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
// How long a user sits in the RTF command's dialogs at least: the options, then OK.
constexpr std::chrono::milliseconds kInDialogs{1000};

enum Kind { kText, kRtf };

// Where the child's errors show in its exit status.
enum ChildFailure { kWriteFailed = 1, kOtherBytes = 2 };

// The child's roles: the exports with the durable writes beside them, or the durable write alone.
enum Role { kExports, kDurable };

// The child's part: the outline made as an open document has it, then its role; each time printed
// on a line, an export's and the durable write's beside it on the same line, the first export's
// durable write before it when durableFirst, else after it. Where the old files are not there
// yet, it writes them and prints nothing.
int RunFirstChild(int argc, char** argv, Kind kind, int items, Shape shape, Role role, bool durableFirst,
                  const std::string& path) {
  if (std::getenv("DISPLAY")) {
    wxApp::SetInstance(new gui_bench::BenchApp);
    if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit()) return kWriteFailed;
  }
  ScopedMessageBoxHook hook;
  const auto model = shaped_outline::MakeOutline(items, shape);
  const std::string durablePath = path + ".durable";
  // The fonts stand before the command, as the tree pane's and the print format's do.
  const bench::RtfFonts fonts;
  const CTextOutputOptions options;  // the defaults of a fresh settings file
  bool written = true;
  auto exportOnce = [&] {
    // The RTF command makes the document's rooms while its user sits in the dialogs before the
    // export, which the time starts after.
    std::optional<CREditCtrl::RoomsAhead> rooms;
    if (kind == kRtf) {
      rooms.emplace(RtfDocumentSize(*model, options, 0, model->GetDirDataCount()));
      std::this_thread::sleep_for(kInDialogs);
    }
    const double start = Now();
    if (rooms) rooms->HandOver();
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
  if (role == kDurable) {
    std::printf("%.9f\n", durableOnce());
    return written ? 0 : kWriteFailed;
  }
  double durableBeside = durableFirst ? durableOnce() : 0;
  const double first = exportOnce();
  if (!durableFirst) durableBeside = durableOnce();
  std::printf("%.9f %.9f\n", first, durableBeside);
  for (int round = 0; round < kLaterExports; ++round) {
    // In turns, so that neither meets what the other leaves behind more often.
    double exported = 0, durable = 0;
    if (round % 2 == 0) durable = durableOnce();
    exported = exportOnce();
    if (round % 2 != 0) durable = durableOnce();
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
  auto child = [&](Role role, bool durableFirst, std::string& said) {
    return bench::RunForOutput({self, kFirstChild, std::to_string(kind), std::to_string(items), std::to_string(shape),
                                std::to_string(role), std::to_string(durableFirst), path},
                               said);
  };
  std::map<std::string, std::vector<double>> figures;
  std::string said;
  // Untimed, before the first child: the old files of the same names.
  bool ready = child(kExports, false, said);
  bool durableFirst = false;
  for (auto _ : state) {
    std::string exportSaid, durableSaid;
    // In turns, so that neither child, nor either write in the child, meets what the other leaves
    // behind more often.
    if (durableFirst) ready = ready && child(kDurable, false, durableSaid);
    ready = ready && child(kExports, durableFirst, exportSaid);
    if (!durableFirst) ready = ready && child(kDurable, false, durableSaid);
    durableFirst = !durableFirst;
    double first = 0, durableBeside = 0, durableFirstTook = 0;
    int read = 0;
    if (!ready || std::sscanf(exportSaid.c_str(), "%lf %lf%n", &first, &durableBeside, &read) != 2 ||
        std::sscanf(durableSaid.c_str(), "%lf", &durableFirstTook) != 1) {
      state.SkipWithError("a child failed: a failed write, or other bytes than the export before");
      break;
    }
    state.SetIterationTime(first);
    std::vector<double> durables;
    double exported = 0, durable = 0;
    for (const char* line = exportSaid.c_str() + read; std::sscanf(line, "%lf %lf%n", &exported, &durable, &read) == 2;
         line += read) {
      figures["later_x_durable"].push_back(exported / durable);
      figures["later_ms"].push_back(exported * 1e3);
      figures["durable_ms"].push_back(durable * 1e3);
      durables.push_back(durable);
    }
    figures["first_x_durable"].push_back(first / durableFirstTook);
    figures["first_x_durable_beside"].push_back(first / durableBeside);
    figures["durable_beside_ms"].push_back(durableBeside * 1e3);
    figures["first_x_later_durable"].push_back(first / Median(durables));
    figures["first_ms"].push_back(first * 1e3);
    figures["durable_first_ms"].push_back(durableFirstTook * 1e3);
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
                     {shaped_outline::kChapters, shaped_outline::kFlat, shaped_outline::kDeep, shaped_outline::kTop}}) \
      ->Iterations(iterations)                                                                                         \
      ->Unit(benchmark::kMillisecond)                                                                                  \
      ->UseManualTime()
FIRST_EXPORT_BENCHMARK(100000, 7);
FIRST_EXPORT_BENCHMARK(1000000, 3);

int main(int argc, char** argv) {
  if (argc == 8 && std::strcmp(argv[1], kFirstChild) == 0) {
    return RunFirstChild(argc, argv, static_cast<Kind>(std::atoi(argv[2])), std::atoi(argv[3]),
                         static_cast<Shape>(std::atoi(argv[4])), static_cast<Role>(std::atoi(argv[5])),
                         std::atoi(argv[6]) != 0, argv[7]);
  }
  // No message box may wait for an answer during a run.
  ScopedMessageBoxHook hook;
  return gui_bench::RunBenchmarks(argc, argv);
}
