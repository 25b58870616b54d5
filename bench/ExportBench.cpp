// The single-file exports of a large outline (100,000 items, 20 MB of text) and of one tenth of
// it, as their commands run them: the text and one-page HTML outputs through the route of the
// output commands and of a save as text (the write password, then the outline written with its
// folded trees as if unfolded), XML and Markdown through the calls of theirs. Each export replaces
// its file through a temporary file that is synced before it is renamed over the target.
//
// Each iteration runs, one after another in the same folder so that they meet the same disk and
// the same load: the export of the outline unfolded, the export of the same outline folded below
// its chapters, the plain durable write of the very bytes they wrote (fopen a temporary file, one
// fwrite, fflush, fsync, fclose, rename) and one bare fwrite of them into a new file (synced and
// removed after, out of the time, so that the next export does not meet its bytes on their way).
// Each export frees the file it replaced beside its own thread (CloseBeside.h); that freeing is
// waited for out of the time before the next step runs, and its mean is "freeing_ms". The
// benchmark's time is the unfolded export's; the counters give the floors per iteration and, as
// the medians of the ratios of each iteration (the disk's pace changes from one to the next, so
// sums of times would let a slow sync stand for the whole run), each export over the durable write
// ("x_durable", "x_durable_folded"), the folded export over the unfolded one ("folded_x") and the
// export's own work in fwrites of its output ("own_fwrites" = (export - durable) / fwrite, below 0
// where the durable write took longer than the export; "own_fwrites_freed" counts the freeing in),
// with the least and the largest of the ratios beside them ("_min", "_max"). Everything is real
// time.
//
// The folded benchmarks export the outline of bench/FoldShapes.h (10,000, 100,000 and 1,000,000
// items) in each folded shape (second argument) beside the same outline unfolded, one after the
// other in each iteration: they must write the same bytes, and the folded export must cost what
// the unfolded one costs. Their time is the folded export's; "unfolded_ms" is the unfolded one's
// and "folded_x" the folded over the unfolded. The RTF export builds its document and writes it.
//
// The peak memory benchmarks run each export in a process of their own that holds the outline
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
#include <utility>
#include <vector>

#include <time.h>
#include <unistd.h>

#include "bench/ChildOutput.h"
#include "bench/FoldShapes.h"
#include "bench/Median.h"
#include "bench/ProcessMemory.h"
#include "convert/CREditCtrl.h"
#include "convert/CTextExporter.h"
#include "convert/MarkdownExport.h"
#include "convert/RtfExport.h"
#include "convert/XmlExport.h"
#include "model/ATREE.h"
#include "model/CTextOutputOptions.h"
#include "platform/base/CloseBeside.h"
#include "platform/desktop/MessageBox.h"

namespace {

constexpr int kTextBytes = 200;  // 100,000 x 200 = 20 MB
constexpr char kMemoryChild[] = "--export-peak-memory";

std::string TempFile(const char* name) {
  const char* dir = std::getenv("TMPDIR");
  return std::string(dir && *dir ? dir : "/tmp") + "/" + name + "-" + std::to_string(getpid());
}

// Japanese text with a footnote and lines longer than the wrap width.
std::string ItemText() {
  const std::string line = "日本語の本文です。" + std::string(kTextBytes / 4 - 20, 'x');
  return line + "\r\n" + line + "<<<注>>> \r\n" + line + "\r\n" + line.substr(8) + "\r\n";
}

// Chapters on level 1 with sections on levels 2 and 3; folded, every item below the chapters is
// hidden, as a user leaves a long outline.
std::unique_ptr<ATREE> MakeModel(int items, bool folded) {
  auto model = std::make_unique<ATREE>();
  model->AddDirData(std::make_unique<CDirData>("文書"));
  const std::string text = ItemText();
  std::string paths[4] = {"文書"};
  for (int i = 1; i < items; ++i) {
    const int level = i % 10 == 1 ? 1 : (i % 3 == 0 ? 3 : 2);
    paths[level] = paths[level - 1] + "\x01" + "見出し" + std::to_string(i);
    auto item = std::make_unique<CDirData>(paths[level].c_str());
    item->SetText(text.c_str());
    if (folded && level > 1) item->m_nView = 0;
    model->AddDirData(std::move(item));
  }
  model->MakeTreeData();
  return model;
}

ATREE& Model(int items, bool folded) {
  static std::map<std::pair<int, bool>, std::unique_ptr<ATREE>> models;
  auto& model = models[{items, folded}];
  if (!model) model = MakeModel(items, folded);
  return *model;
}

enum Kind { kText, kHtml, kXml, kMarkdown, kRtf };

CTextOutputOptions Options(Kind kind) {
  CTextOutputOptions options;  // the defaults of a fresh settings file
  options.m_nCssSet = 0;
  if (kind == kHtml) {
    // What the HTML command sets before it writes.
    options.m_nHtml = 1;
    options.m_nIndent = 2;
  }
  return options;
}

// The export as its command runs it.
bool RunExport(const ATREE& model, Kind kind, const std::string& path) {
  const CTextOutputOptions options = Options(kind);
  switch (kind) {
    case kText:
    case kHtml: return OutputUnfoldedTextFile(model, options, 0, model.GetDirDataCount(), path.c_str()) != FALSE;
    case kXml: return ExportXml(model, options, 0, path.c_str());
    case kMarkdown: return ExportMarkdown(model, path.c_str()) == 1;
    case kRtf: {
      static const CFont levelFonts[kRtfLevelFonts];
      CREditCtrl control;
      ExportRtf(model, options, 0, model.GetDirDataCount(), levelFonts, control);
      return control.SaveFile(path.c_str(), 0) != FALSE;
    }
  }
  return false;
}

std::string ReadFile(const std::string& path) {
  std::string bytes;
  std::FILE* in = std::fopen(path.c_str(), "rb");
  if (in == nullptr) return bytes;
  char buffer[65536];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, in)) > 0;) bytes.append(buffer, n);
  std::fclose(in);
  return bytes;
}

// One fwrite of the bytes into a new file.
bool WriteRaw(const std::string& path, const std::string& bytes) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  return std::fclose(file) == 0 && written;
}

// The file of WriteRaw synced and removed, out of the time: its bytes would otherwise still be on
// their way to the disk while the next export runs, which the durable write never meets.
void SettleRaw(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file != nullptr) {
    fsync(fileno(file));
    std::fclose(file);
  }
  std::remove(path.c_str());
}

// The plainest durable replacement of a file: a temporary file beside it, one fwrite, flushed,
// synced, closed, renamed over it.
bool WriteDurably(const std::string& path, const std::string& bytes) {
  const std::string temp = path + ".tmp";
  std::FILE* file = std::fopen(temp.c_str(), "wb");
  if (file == nullptr) return false;
  bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  written = std::fflush(file) == 0 && written;
  written = fsync(fileno(file)) == 0 && written;
  written = std::fclose(file) == 0 && written;
  return written && std::rename(temp.c_str(), path.c_str()) == 0;
}

// Seconds on the monotonic clock (<chrono> does not build with the program's narrow code page).
double Now() {
  timespec now {};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Both outlines exported once, into the bytes of the unfolded one; false, with the benchmark
// told, when an export fails or the folded outline writes other bytes.
bool ExportBoth(benchmark::State& state, const ATREE& unfolded, const ATREE& folded, Kind kind,
                const std::string& path, const std::string& foldedPath, std::string& bytes) {
  if (!RunExport(unfolded, kind, path) || !RunExport(folded, kind, foldedPath)) {
    state.SkipWithError("the export failed");
    return false;
  }
  bytes = ReadFile(path);
  if (ReadFile(foldedPath) != bytes) {
    state.SkipWithError("the folded outline wrote other bytes");
    return false;
  }
  return true;
}

void Export(benchmark::State& state, Kind kind) {
  const int items = static_cast<int>(state.range(0));
  const ATREE& unfolded = Model(items, false);
  const ATREE& folded = Model(items, true);
  const std::string path = TempFile("bench-export");
  const std::string foldedPath = TempFile("bench-export-folded");
  const std::string durablePath = TempFile("bench-durable");
  const std::string rawPath = TempFile("bench-fwrite");
  std::string bytes;
  if (!ExportBoth(state, unfolded, folded, kind, path, foldedPath, bytes)) return;
  double foldedTime = 0;
  double durableTime = 0;
  double rawTime = 0;
  double freeingTime = 0;
  std::map<std::string, std::vector<double>> ratios;
  for (auto _ : state) {
    const double start = Now();
    if (!RunExport(unfolded, kind, path)) state.SkipWithError("the export failed");
    const double exported = Now();
    WaitForClosesBeside();
    const double freed = Now();
    if (!RunExport(folded, kind, foldedPath)) state.SkipWithError("the folded export failed");
    const double exportedFolded = Now();
    WaitForClosesBeside();
    const double durableStart = Now();
    if (!WriteDurably(durablePath, bytes)) state.SkipWithError("the durable write failed");
    const double durable = Now();
    if (!WriteRaw(rawPath, bytes)) state.SkipWithError("the fwrite failed");
    const double raw = Now();
    SettleRaw(rawPath);
    state.SetIterationTime(exported - start);
    const double durableTook = durable - durableStart;
    foldedTime += exportedFolded - freed;
    durableTime += durableTook;
    rawTime += raw - durable;
    freeingTime += freed - exported;
    ratios["x_durable"].push_back((exported - start) / durableTook);
    ratios["x_durable_folded"].push_back((exportedFolded - freed) / durableTook);
    ratios["folded_x"].push_back((exportedFolded - freed) / (exported - start));
    ratios["own_fwrites"].push_back((exported - start - durableTook) / (raw - durable));
    ratios["own_fwrites_freed"].push_back((freed - start - durableTook) / (raw - durable));
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["bytes"] = static_cast<double>(bytes.size());
  state.counters["folded_ms"] = foldedTime / n * 1e3;
  state.counters["durable_ms"] = durableTime / n * 1e3;
  state.counters["fwrite_ms"] = rawTime / n * 1e3;
  state.counters["freeing_ms"] = freeingTime / n * 1e3;
  for (const auto& [name, values] : ratios) {
    state.counters[name] = Median(values);
    state.counters[name + "_min"] = *std::min_element(values.begin(), values.end());
    state.counters[name + "_max"] = *std::max_element(values.begin(), values.end());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
  for (const std::string& file : {path, foldedPath, durablePath, rawPath}) std::remove(file.c_str());
}

void BM_Text(benchmark::State& state) { Export(state, kText); }
// The one-page HTML is larger than the text (markup, and UTF-8 for the Japanese).
void BM_Html(benchmark::State& state) { Export(state, kHtml); }
void BM_Xml(benchmark::State& state) { Export(state, kXml); }
void BM_Markdown(benchmark::State& state) { Export(state, kMarkdown); }

// The text of one chapter as the text copy makes it (the articles of the chapter's items, then
// their footnotes) in an outline of 100,000 items, unfolded (first argument 0) or folded below its
// chapters (1); the chapter is the first, the middle or the last one (second argument 0, 1, 2).
// Folded, the chapter's ten items are hidden; the copy must cost what it costs unfolded.
void BM_ChapterText(benchmark::State& state) {
  const ATREE& model = Model(100000, state.range(0) != 0);
  const int chapters = (model.GetDirDataCount() - 1) / 10;
  const int first = 1 + 10 * (state.range(1) == 0 ? 0 : state.range(1) == 1 ? chapters / 2 : chapters - 1);
  const int end = model.GetNextSibling(first, TRUE);
  const CTextOutputOptions options = Options(kText);
  size_t bytes = 0;
  for (auto _ : state) {
    CTextExporter exporter(model, options);
    exporter.ResetLevelCounters(first);
    CString text;
    for (int i = first; i < end; ++i) text += exporter.MakeHtmlArticle(i, 1, 0, 0, nullptr);
    text += exporter.GetFootnoteText();
    bytes = static_cast<size_t>(text.GetLength());
    benchmark::DoNotOptimize(text);
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}

// The outline of the fold shapes at one size, unfolded and in one folded shape; the last asked for
// alone is kept, so that a million items fit twice.
struct ShapedModels {
  int items = 0;
  int shape = fold_shapes::kUnfolded;
  std::unique_ptr<ATREE> unfolded;
  std::unique_ptr<ATREE> folded;
};

const ShapedModels& Shaped(int items, int shape) {
  static ShapedModels models;
  if (models.items != items) {
    models.folded.reset();
    models.unfolded = fold_shapes::MakeOutline(items, ItemText());
    models.items = items;
  }
  if (!models.folded || models.shape != shape) {
    models.folded.reset();
    models.folded = std::make_unique<ATREE>(*models.unfolded);
    fold_shapes::Fold(*models.folded, shape);
    models.shape = shape;
  }
  return models;
}

void FoldedExport(benchmark::State& state, Kind kind) {
  const ShapedModels& models = Shaped(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  state.SetLabel(fold_shapes::Name(models.shape));
  const std::string path = TempFile("bench-export");
  const std::string foldedPath = TempFile("bench-export-folded");
  std::string bytes;
  if (!ExportBoth(state, *models.unfolded, *models.folded, kind, path, foldedPath, bytes)) return;
  double unfoldedTime = 0;
  double foldedTime = 0;
  for (auto _ : state) {
    const double start = Now();
    if (!RunExport(*models.unfolded, kind, path)) state.SkipWithError("the export failed");
    const double exported = Now();
    WaitForClosesBeside();
    const double foldedStart = Now();
    if (!RunExport(*models.folded, kind, foldedPath)) state.SkipWithError("the folded export failed");
    const double exportedFolded = Now();
    WaitForClosesBeside();
    state.SetIterationTime(exportedFolded - foldedStart);
    unfoldedTime += exported - start;
    foldedTime += exportedFolded - foldedStart;
  }
  state.counters["bytes"] = static_cast<double>(bytes.size());
  state.counters["unfolded_ms"] = unfoldedTime / static_cast<double>(state.iterations()) * 1e3;
  state.counters["folded_x"] = foldedTime / unfoldedTime;
  for (const std::string& file : {path, foldedPath}) std::remove(file.c_str());
}

void BM_FoldedText(benchmark::State& state) { FoldedExport(state, kText); }
void BM_FoldedHtml(benchmark::State& state) { FoldedExport(state, kHtml); }
void BM_FoldedRtf(benchmark::State& state) { FoldedExport(state, kRtf); }

// The child's part: the outline made and opened alone, its size, then the export's peak, printed.
int RunMemoryChild(Kind kind, int items, bool folded) {
  ScopedMessageBoxHook hook;
  auto model = MakeModel(items, folded);
  malloc_trim(0);
  const long open = bench::StatusKb("VmRSS");
  // The peak counts from here.
  bench::ResetPeak();
  const std::string path = TempFile("bench-export-memory");
  const bool written = RunExport(*model, kind, path);
  const long peak = bench::StatusKb("VmHWM");
  std::remove(path.c_str());
  std::printf("%ld %ld\n", written ? open : -1, peak);
  return 0;
}

void PeakMemory(benchmark::State& state, Kind kind) {
  const int items = static_cast<int>(state.range(0));
  const bool folded = state.range(1) != 0;
  char self[4096] = {};
  if (readlink("/proc/self/exe", self, sizeof self - 1) <= 0) {
    state.SkipWithError("the benchmark's own file is not known");
    return;
  }
  // The child is this very program, named by its path as it stands: no shell reads it.
  const std::vector<std::string> args = {self, kMemoryChild, std::to_string(kind), std::to_string(items),
                                         folded ? "1" : "0"};
  long open = 0;
  long peak = 0;
  for (auto _ : state) {
    std::string said;
    if (!bench::RunForOutput(args, said) || std::sscanf(said.c_str(), "%ld %ld", &open, &peak) != 2 || open <= 0) {
      state.SkipWithError("the export's process failed");
      return;
    }
  }
  state.counters["open_MB"] = static_cast<double>(open) / 1024;
  state.counters["peak_MB"] = static_cast<double>(peak) / 1024;
  state.counters["x_open"] = static_cast<double>(peak) / static_cast<double>(open);
}

void BM_TextPeakMemory(benchmark::State& state) { PeakMemory(state, kText); }
void BM_HtmlPeakMemory(benchmark::State& state) { PeakMemory(state, kHtml); }

}  // namespace

#define EXPORT_BENCHMARK(name) \
  BENCHMARK(name)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseManualTime()
EXPORT_BENCHMARK(BM_Text);
EXPORT_BENCHMARK(BM_Html);
EXPORT_BENCHMARK(BM_Xml);
EXPORT_BENCHMARK(BM_Markdown);
BENCHMARK(BM_ChapterText)->ArgsProduct({{0, 1}, {0, 1, 2}})->Unit(benchmark::kMicrosecond);
#define FOLDED_BENCHMARK(name)                                                                               \
  BENCHMARK(name)                                                                                            \
      ->ArgsProduct({{10000, 100000, 1000000},                                                               \
                     {fold_shapes::kTop, fold_shapes::kFoldedChapters, fold_shapes::kEveryOtherChapter,            \
                      fold_shapes::kChain, fold_shapes::kNested}})                                           \
      ->Unit(benchmark::kMillisecond)                                                                        \
      ->UseManualTime()
FOLDED_BENCHMARK(BM_FoldedText);
FOLDED_BENCHMARK(BM_FoldedHtml);
FOLDED_BENCHMARK(BM_FoldedRtf);
#define MEMORY_BENCHMARK(name) \
  BENCHMARK(name)->Args({100000, 0})->Args({100000, 1})->Iterations(1)->Unit(benchmark::kMillisecond)
MEMORY_BENCHMARK(BM_TextPeakMemory);
MEMORY_BENCHMARK(BM_HtmlPeakMemory);

int main(int argc, char** argv) {
  if (argc == 5 && std::strcmp(argv[1], kMemoryChild) == 0) {
    return RunMemoryChild(static_cast<Kind>(std::atoi(argv[2])), std::atoi(argv[3]), std::atoi(argv[4]) != 0);
  }
  // No message box may wait for an answer during a run.
  ScopedMessageBoxHook hook;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
