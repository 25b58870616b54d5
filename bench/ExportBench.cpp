// The single-file exports of a large outline (100,000 items, 20 MB of text) and of one tenth of
// it: text, one-page HTML (with the options the HTML command sets), XML and Markdown. Each export
// replaces its file as every writer of the program does, through a temporary file that is synced
// before it is renamed over the target; what the user waits for beyond that is the export's own
// work. So each iteration runs the export and, right after it, its two floors with the very bytes
// it wrote, in the same folder: the durable write (a temporary file, synced, renamed) and one
// fwrite into a new file. Run side by side, export and floors meet the same disk and the same load.
// The export's time is the benchmark's; the counters give per iteration the floors, the export
// over its durable floor ("x_durable") and its own work in fwrites of its output
// ("own_fwrites" = (export - durable) / fwrite). Everything is real time.
// The Output benchmarks time the text and HTML outputs as their commands and a save as text run
// them, over the document as it stands: the outline unfolded on a copy, then written. Their second
// argument folds every tree below the first level (1) or none (0).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include <time.h>
#include <unistd.h>

#include "convert/CTextExporter.h"
#include "convert/MarkdownExport.h"
#include "convert/XmlExport.h"
#include "foundation/CTextFile.h"
#include "model/ATREE.h"
#include "model/CTextOutputOptions.h"
#include "platform/desktop/MessageBox.h"

namespace {

constexpr int kTextBytes = 200;  // 100,000 x 200 = 20 MB

std::string TempFile(const char* name) {
  const char* dir = std::getenv("TMPDIR");
  return std::string(dir && *dir ? dir : "/tmp") + "/" + name + "-" + std::to_string(getpid());
}

std::unique_ptr<ATREE> MakeModel(int items, bool folded) {
  auto model = std::make_unique<ATREE>();
  model->AddDirData(std::make_unique<CDirData>("文書"));
  // Japanese text with a footnote and lines longer than the wrap width.
  std::string line = "日本語の本文です。" + std::string(kTextBytes / 4 - 20, 'x');
  const std::string text = line + "\r\n" + line + "<<<注>>> \r\n" + line + "\r\n" + line.substr(8) + "\r\n";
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

enum Kind { kText, kHtml, kXml, kMarkdown };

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

bool RunExport(ATREE& model, Kind kind, bool output, const std::string& path) {
  const CTextOutputOptions options = Options(kind);
  if (output) return OutputUnfoldedTextFile(model, options, 0, model.GetDirDataCount(), path.c_str()) != FALSE;
  switch (kind) {
    case kText:
    case kHtml: {
      CTextExporter exporter(model, options);
      return exporter.OutputTextFile(0, model.GetDirDataCount(), path.c_str()) != FALSE;
    }
    case kXml: return ExportXml(model, options, 0, path.c_str());
    case kMarkdown: return ExportMarkdown(model, path.c_str()) == 1;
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

// The bytes as the program replaces a file: a temporary file beside it, synced, renamed over it.
bool WriteDurably(const std::string& path, const std::string& bytes) {
  try {
    CTextFile file(path.c_str(), "wb");
    file.WriteBytes(bytes);
    return file.Close();
  } catch (const CPelkoFileException&) {
    return false;
  }
}

// Seconds on the monotonic clock (<chrono> does not build with the program's narrow code page).
double Now() {
  timespec now {};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void Export(benchmark::State& state, Kind kind, bool output = false) {
  ATREE& model = Model(static_cast<int>(state.range(0)), output && state.range(1) != 0);
  const std::string path = TempFile("bench-export");
  const std::string durablePath = TempFile("bench-durable");
  const std::string rawPath = TempFile("bench-fwrite");
  if (!RunExport(model, kind, output, path)) state.SkipWithError("the export failed");
  const std::string bytes = ReadFile(path);
  double exportTime = 0;
  double durableTime = 0;
  double rawTime = 0;
  for (auto _ : state) {
    const double start = Now();
    if (!RunExport(model, kind, output, path)) state.SkipWithError("the export failed");
    const double exported = Now();
    if (!WriteDurably(durablePath, bytes)) state.SkipWithError("the durable write failed");
    const double durable = Now();
    if (!WriteRaw(rawPath, bytes)) state.SkipWithError("the fwrite failed");
    const double raw = Now();
    state.SetIterationTime(exported - start);
    exportTime += exported - start;
    durableTime += durable - exported;
    rawTime += raw - durable;
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["bytes"] = static_cast<double>(bytes.size());
  state.counters["durable_ms"] = durableTime / n * 1e3;
  state.counters["fwrite_ms"] = rawTime / n * 1e3;
  state.counters["x_durable"] = exportTime / durableTime;
  state.counters["own_fwrites"] = (exportTime - durableTime) / rawTime;
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
  for (const std::string& file : {path, durablePath, rawPath}) std::remove(file.c_str());
}

void BM_ExportText(benchmark::State& state) { Export(state, kText); }
// The one-page HTML is larger than the text (markup, and UTF-8 for the Japanese).
void BM_ExportHtml(benchmark::State& state) { Export(state, kHtml); }
void BM_ExportXml(benchmark::State& state) { Export(state, kXml); }
void BM_ExportMarkdown(benchmark::State& state) { Export(state, kMarkdown); }
void BM_OutputText(benchmark::State& state) { Export(state, kText, true); }
void BM_OutputHtml(benchmark::State& state) { Export(state, kHtml, true); }

}  // namespace

#define EXPORT_BENCHMARK(name) \
  BENCHMARK(name)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseManualTime()
EXPORT_BENCHMARK(BM_ExportText);
EXPORT_BENCHMARK(BM_ExportHtml);
EXPORT_BENCHMARK(BM_ExportXml);
EXPORT_BENCHMARK(BM_ExportMarkdown);
#define OUTPUT_BENCHMARK(name) \
  BENCHMARK(name)->ArgsProduct({{10000, 100000}, {0, 1}})->Unit(benchmark::kMillisecond)->UseManualTime()
OUTPUT_BENCHMARK(BM_OutputText);
OUTPUT_BENCHMARK(BM_OutputHtml);

int main(int argc, char** argv) {
  // No message box may wait for an answer during a run.
  ScopedMessageBoxHook hook;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
