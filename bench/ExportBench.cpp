// The single-file exports of a large outline (100,000 items, 20 MB of text) and of one tenth of
// it, as their commands run them: the text and one-page HTML outputs through the route of the
// output commands and of a save as text (the write password, then the outline written with its
// folded trees as if unfolded), XML and Markdown through the calls of theirs. Each export replaces
// its file through a temporary file that is synced before it is renamed over the target.
//
// Each iteration runs, one after another in the same folder so that they meet the same disk and
// the same load: the export of the outline unfolded, the export of the same outline folded below
// its chapters, the plain durable write of the very bytes they wrote (fopen a temporary file, one
// fwrite, fflush, fsync, fclose, rename over its own earlier file) and one bare fwrite of them into
// a new file (synced and removed after, out of the time, so that the next export does not meet its
// bytes on their way). Each export frees the file it replaced beside its own thread
// (CloseBeside.h), where the durable write frees its own in its rename: the export's time runs
// until that freeing is done (its mean alone is "freeing_ms"), or the next write would meet it. The
// benchmark's time is the unfolded export's; the counters give the floors per iteration and, as
// the medians of the ratios of each iteration (the disk's pace changes from one to the next, so
// sums of times would let a slow sync stand for the whole run), each export over the durable write
// ("x_durable", "x_durable_folded"), the folded export over the unfolded one ("folded_x") and the
// export's own work in fwrites of its output ("own_fwrites" = (export - durable) / fwrite, below 0
// where the durable write took longer than the export), with the least and the largest of the
// ratios beside them ("_min", "_max"); "x_durable_beside" and "own_fwrites_beside" leave the
// freeing out. Everything is real time.
//
// The exports on cores: each export in a process kept to one core, to two, or on all the cores it
// may run on, against the plain loop on the same cores (the same file composed one item at a time,
// each written in turn into one file buffered a megabyte at a time, with one durable write); see
// ExportOnCores.
//
// The folded benchmarks export the outline of bench/FoldShapes.h (10,000, 100,000 and 1,000,000
// items) in each folded shape (second argument) beside the same outline unfolded, in turns, for a
// fixed number of rounds: they must write the same bytes, and the folded export must cost what the
// unfolded one costs. Their time is the folded export's; "folded_x" is the median of each round's
// folded over unfolded real time, "folded_x_cpu" the same of the processor time of every thread,
// with "unfolded_ms" and the processor times beside them. The RTF export streams its file as its
// command does.
//
// The peak memory benchmarks run each export in a process of their own that holds the outline
// alone: "x_open" is the process's peak while it exports over its size with the outline open.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sched.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <time.h>
#include <unistd.h>

#include "bench/BenchFiles.h"
#include "bench/ChildOutput.h"
#include "bench/FoldShapes.h"
#include "bench/Median.h"
#include "bench/PeakOfChild.h"
#include "bench/ProcessMemory.h"
#include "bench/RtfExportRun.h"
#include "convert/CTextExporter.h"
#include "convert/MarkdownExport.h"
#include "convert/RtfExport.h"
#include "convert/XmlExport.h"
#include "model/ATREE.h"
#include "model/CTextOutputOptions.h"
#include "model/Footnotes.h"
#include "platform/base/CloseBeside.h"
#include "platform/base/Utf8Append.h"
#include "platform/desktop/MessageBox.h"

namespace {

using bench::DurableFile;
using bench::Now;
using bench::ReadFile;
using bench::SelfPath;
using bench::TempFile;
using bench::WriteDurably;

constexpr int kTextBytes = 200;  // 100,000 x 200 = 20 MB
constexpr char kMemoryChild[] = "--export-peak-memory";
constexpr char kCoresChild[] = "--export-on-cores";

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
      static const bench::RtfFonts fonts;
      return bench::RunRtfExport(model, path, fonts, options);
    }
  }
  return false;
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

// The elements of the XML export as the outlines here need them (no link, flag or character that
// the export writes otherwise), made one item at a time; open holds the elements left open.
void AppendXmlElement(std::string& out, const ATREE& model, int item, std::vector<std::pair<int, int>>& open) {
  const int level = item < 0 ? -1 : ATREE::LevelOf(model.GetDirData(item)->m_strPath);
  for (; !open.empty() && open.back().second >= level; open.pop_back()) {
    out += open.back().first == 0 ? "</kestavon>\r\n" : "</tree>\r\n";
  }
  if (item < 0) return;
  open.emplace_back(item, level);
  out += item == 0 ? "<kestavon title=\"" : "<tree title=\"";
  AppendCP932ToUTF8(model.GetName(item).str(), out);
  out += "\" id=\"" + std::to_string(item) + "\">\r\n";
  const CString& text = model.GetDirData(item)->GetText();
  if (text.IsEmpty()) return;
  static const CTextOutputOptions options;
  std::string spans;
  AppendPopupSpans(spans, options, text);
  out += "<text><![CDATA[ \n";
  AppendCP932ToUTF8(spans, out);
  out += "\n]]> </text>";
}

// A Markdown heading and the item's text, two blanks before each line end.
void AppendMarkdownItem(std::string& out, const ATREE& model, int item) {
  out.append(static_cast<size_t>(ATREE::LevelOf(model.GetDirData(item)->m_strPath)) + 1, '#');
  out += ' ';
  out += model.GetName(item).str();
  out += "\r\n";
  std::string_view text = model.GetDirData(item)->GetText().str();
  for (size_t end; (end = text.find("\r\n")) != std::string_view::npos; text.remove_prefix(end + 2)) {
    out.append(text.substr(0, end));
    out += "  \r\n";
  }
}

// The exports' reference: the same file composed one item at a time on the calling thread, each
// item written in turn into one file buffered a megabyte at a time, with one durable write. The text
// and the page are the articles as the preview makes them, with CR LF line ends; the page's are
// converted to UTF-8, its head left out.
bool WritePlainLoop(const ATREE& model, Kind kind, const std::string& path) {
  DurableFile file(path);
  const int count = model.GetDirDataCount();
  std::string out;
  if (kind == kText || kind == kHtml) {
    const CTextOutputOptions options = Options(kind);
    CTextExporter exporter(model, options);
    exporter.ResetLevelCounters(0);
    for (int i = 0; i < count; ++i) {
      const CString article = exporter.MakeHtmlArticle(i, 1, 1, options.m_nHtml, nullptr);
      if (kind == kText) {
        file.Write(article.str());
        continue;
      }
      out.clear();
      AppendCP932ToUTF8(article.str(), out);
      file.Write(out);
    }
    file.Write(kind == kHtml ? "</body>\r\n</html>\r\n" : exporter.GetFootnoteText().str());
  } else if (kind == kXml) {
    file.Write("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n");
    std::vector<std::pair<int, int>> open;
    for (int i = 0; i <= count; ++i) {
      out.clear();
      AppendXmlElement(out, model, i < count ? i : -1, open);
      file.Write(out);
    }
  } else {
    for (int i = 0; i < count; ++i) {
      out.clear();
      AppendMarkdownItem(out, model, i);
      file.Write(out);
    }
  }
  return file.Commit();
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
  WriteDurably(durablePath, bytes);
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
    WaitForClosesBeside();
    const double freedFolded = Now();
    if (!WriteDurably(durablePath, bytes)) state.SkipWithError("the durable write failed");
    const double durable = Now();
    if (!WriteRaw(rawPath, bytes)) state.SkipWithError("the fwrite failed");
    const double raw = Now();
    SettleRaw(rawPath);
    // The durable write frees the file it replaces in its rename: the exports' freeing is counted too.
    state.SetIterationTime(freed - start);
    const double durableTook = durable - freedFolded;
    foldedTime += freedFolded - freed;
    durableTime += durableTook;
    rawTime += raw - durable;
    freeingTime += freed - exported;
    ratios["x_durable"].push_back((freed - start) / durableTook);
    ratios["x_durable_beside"].push_back((exported - start) / durableTook);
    ratios["x_durable_folded"].push_back((freedFolded - freed) / durableTook);
    ratios["folded_x"].push_back((freedFolded - freed) / (freed - start));
    ratios["own_fwrites"].push_back((freed - start - durableTook) / (raw - durable));
    ratios["own_fwrites_beside"].push_back((exported - start - durableTook) / (raw - durable));
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["bytes"] = static_cast<double>(bytes.size());
  state.counters["folded_ms"] = foldedTime / n * 1e3;
  state.counters["durable_ms"] = durableTime / n * 1e3;
  state.counters["fwrite_ms"] = rawTime / n * 1e3;
  state.counters["freeing_ms"] = freeingTime / n * 1e3;
  for (const auto& [name, values] : ratios) SetSpread(state, name, values);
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
  // One export's real and processor time; the file it replaced is freed out of them.
  auto run = [&](const ATREE& model, const std::string& file, double& wall, double& cpu) {
    const double start = Now();
    const double cpuStart = Now(CLOCK_PROCESS_CPUTIME_ID);
    if (!RunExport(model, kind, file)) state.SkipWithError("the export failed");
    wall = Now() - start;
    cpu = Now(CLOCK_PROCESS_CPUTIME_ID) - cpuStart;
    WaitForClosesBeside();
  };
  std::map<std::string, std::vector<double>> figures;
  bool foldedFirst = false;
  for (auto _ : state) {
    double wall = 0, cpu = 0, foldedWall = 0, foldedCpu = 0;
    // In turns, so that neither export meets what the other leaves behind more often.
    if (foldedFirst) run(*models.folded, foldedPath, foldedWall, foldedCpu);
    run(*models.unfolded, path, wall, cpu);
    if (!foldedFirst) run(*models.folded, foldedPath, foldedWall, foldedCpu);
    foldedFirst = !foldedFirst;
    state.SetIterationTime(foldedWall);
    figures["folded_x"].push_back(foldedWall / wall);
    figures["folded_x_cpu"].push_back(foldedCpu / cpu);
    figures["unfolded_ms"].push_back(wall * 1e3);
    figures["unfolded_cpu_ms"].push_back(cpu * 1e3);
    figures["folded_cpu_ms"].push_back(foldedCpu * 1e3);
  }
  state.counters["bytes"] = static_cast<double>(bytes.size());
  for (const auto& [name, values] : figures) SetSpread(state, name, values);
  for (const std::string& file : {path, foldedPath}) std::remove(file.c_str());
}

void BM_FoldedText(benchmark::State& state) { FoldedExport(state, kText); }
void BM_FoldedHtml(benchmark::State& state) { FoldedExport(state, kHtml); }
void BM_FoldedRtf(benchmark::State& state) { FoldedExport(state, kRtf); }

// The process kept to the last `cores` of the processors it may run on; false where fewer are allowed.
bool KeepCores(int cores) {
  cpu_set_t allowed;
  if (sched_getaffinity(0, sizeof allowed, &allowed) != 0 || CPU_COUNT(&allowed) < cores) return false;
  cpu_set_t kept;
  CPU_ZERO(&kept);
  for (int cpu = CPU_SETSIZE - 1, left = cores; cpu >= 0 && left > 0; --cpu) {
    if (CPU_ISSET(cpu, &allowed)) {
      CPU_SET(cpu, &kept);
      --left;
    }
  }
  return sched_setaffinity(0, sizeof kept, &kept) == 0;
}

// The child's part: kept to its cores before any thread starts (0: all it may run on), the outline
// made, then rounds of the export and of the plain loop in turns, each export with the freeing of
// the file it replaced; the two times of each round printed. 1 when a write failed, 2 when the
// loop wrote other bytes than the export (the page's head aside).
int RunCoresChild(Kind kind, int items, int cores, int rounds) {
  if (cores > 0 && !KeepCores(cores)) return 1;
  ScopedMessageBoxHook hook;
  const ATREE& model = Model(items, false);
  const std::string path = TempFile("bench-cores-export");
  const std::string loopPath = TempFile("bench-cores-loop");
  // Once each first, so that every round replaces a file of its own size.
  if (!RunExport(model, kind, path) || !WritePlainLoop(model, kind, loopPath)) return 1;
  const std::string exported = ReadFile(path);
  const std::string looped = ReadFile(loopPath);
  const bool same = kind == kHtml ? exported.ends_with(looped) && exported.size() - looped.size() < 4096 : exported == looped;
  if (!same) return 2;
  WaitForClosesBeside();
  bool written = true;
  // Real time, and the processor time of every thread into cpu.
  auto timed = [&](auto write, double& cpu) {
    const double start = Now();
    const double cpuStart = Now(CLOCK_PROCESS_CPUTIME_ID);
    written = write() && written;
    WaitForClosesBeside();
    cpu = Now(CLOCK_PROCESS_CPUTIME_ID) - cpuStart;
    return Now() - start;
  };
  auto exportOnce = [&] { return RunExport(model, kind, path); };
  auto loopOnce = [&] { return WritePlainLoop(model, kind, loopPath); };
  for (int round = 0; round < rounds; ++round) {
    // In turns, so that neither meets what the other leaves behind more often.
    double took = 0, loopTook = 0, cpu = 0, loopCpu = 0;
    if (round % 2 == 0) {
      took = timed(exportOnce, cpu);
      loopTook = timed(loopOnce, loopCpu);
    } else {
      loopTook = timed(loopOnce, loopCpu);
      took = timed(exportOnce, cpu);
    }
    std::printf("%.9f %.9f %.9f %.9f\n", took, loopTook, cpu, loopCpu);
  }
  std::remove(path.c_str());
  std::remove(loopPath.c_str());
  return written ? 0 : 1;
}

// The exports on one core, two, and every core the benchmark may run on (second argument 1, 2, 0),
// each against the plain loop on the same cores, in a process of their own that is kept to them
// from its start: "x_loop" is the median of each round's export over the loop, with its least and
// largest, "x_loop_cpu" the same of the processor time of every thread (a machine busy with
// other work gives a process kept to one core a share of it by its threads); "export_ms" and
// "loop_ms" the medians of the times. The export's time counts the freeing of the file it
// replaced, as the loop's rename does.
void ExportOnCores(benchmark::State& state, Kind kind) {
  const int items = static_cast<int>(state.range(0));
  const int cores = static_cast<int>(state.range(1));
  state.SetLabel(cores == 0 ? "all cores" : cores == 1 ? "1 core" : std::to_string(cores) + " cores");
  const int rounds = items >= 100000 ? 9 : 21;
  const std::string self = SelfPath(state);
  if (self.empty()) return;
  const std::vector<std::string> args = {self, kCoresChild, std::to_string(kind), std::to_string(items),
                                         std::to_string(cores), std::to_string(rounds)};
  std::vector<double> ratios;
  std::vector<double> cpuRatios;
  std::vector<double> exportMs;
  std::vector<double> loopMs;
  for (auto _ : state) {
    std::string said;
    if (!bench::RunForOutput(args, said)) {
      state.SkipWithError("the export's process failed: fewer cores, a failed write, or other bytes from the loop");
      return;
    }
    double took = 0, loopTook = 0, cpu = 0, loopCpu = 0;
    int read = 0;
    for (const char* line = said.c_str();
         std::sscanf(line, "%lf %lf %lf %lf%n", &took, &loopTook, &cpu, &loopCpu, &read) == 4; line += read) {
      ratios.push_back(took / loopTook);
      cpuRatios.push_back(cpu / loopCpu);
      exportMs.push_back(took * 1e3);
      loopMs.push_back(loopTook * 1e3);
    }
    state.SetIterationTime(Median(exportMs) * 1e-3);
  }
  SetSpread(state, "x_loop", ratios);
  SetSpread(state, "x_loop_cpu", cpuRatios);
  SetSpread(state, "export_ms", exportMs);
  SetSpread(state, "loop_ms", loopMs);
}

void BM_TextOnCores(benchmark::State& state) { ExportOnCores(state, kText); }
void BM_HtmlOnCores(benchmark::State& state) { ExportOnCores(state, kHtml); }
void BM_XmlOnCores(benchmark::State& state) { ExportOnCores(state, kXml); }
void BM_MarkdownOnCores(benchmark::State& state) { ExportOnCores(state, kMarkdown); }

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
  const std::string self = SelfPath(state);
  if (self.empty()) return;
  const std::vector<std::string> args = {self, kMemoryChild, std::to_string(kind), std::to_string(items),
                                         folded ? "1" : "0"};
  bench::SetPeakOfChild(state, args);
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
#define CORES_BENCHMARK(name) \
  BENCHMARK(name)->ArgsProduct({{10000, 100000}, {1, 2, 0}})->Iterations(1)->Unit(benchmark::kMillisecond)->UseManualTime()
CORES_BENCHMARK(BM_TextOnCores);
CORES_BENCHMARK(BM_HtmlOnCores);
CORES_BENCHMARK(BM_XmlOnCores);
CORES_BENCHMARK(BM_MarkdownOnCores);
BENCHMARK(BM_ChapterText)->ArgsProduct({{0, 1}, {0, 1, 2}})->Unit(benchmark::kMicrosecond);
// A fixed number of rounds at each size, fewer for the larger outlines.
#define FOLDED_BENCHMARK_AT(name, items, rounds)                                                              \
  BENCHMARK(name)                                                                                            \
      ->ArgsProduct({{items},                                                                                \
                     {fold_shapes::kTop, fold_shapes::kFoldedChapters, fold_shapes::kEveryOtherChapter,      \
                      fold_shapes::kChain, fold_shapes::kNested}})                                           \
      ->Iterations(rounds)                                                                                   \
      ->Unit(benchmark::kMillisecond)                                                                        \
      ->UseManualTime()
#define FOLDED_BENCHMARK(name)             \
  FOLDED_BENCHMARK_AT(name, 10000, 15);    \
  FOLDED_BENCHMARK_AT(name, 100000, 9);    \
  FOLDED_BENCHMARK_AT(name, 1000000, 5)
FOLDED_BENCHMARK(BM_FoldedText);
FOLDED_BENCHMARK(BM_FoldedHtml);
FOLDED_BENCHMARK(BM_FoldedRtf);
#define MEMORY_BENCHMARK(name) \
  BENCHMARK(name)->Args({100000, 0})->Args({100000, 1})->Iterations(1)->Unit(benchmark::kMillisecond)
MEMORY_BENCHMARK(BM_TextPeakMemory);
MEMORY_BENCHMARK(BM_HtmlPeakMemory);

int main(int argc, char** argv) {
  if (argc == 6 && std::strcmp(argv[1], kCoresChild) == 0) {
    return RunCoresChild(static_cast<Kind>(std::atoi(argv[2])), std::atoi(argv[3]), std::atoi(argv[4]),
                         std::atoi(argv[5]));
  }
  if (argc == 5 && std::strcmp(argv[1], kMemoryChild) == 0) {
    return RunMemoryChild(static_cast<Kind>(std::atoi(argv[2])), std::atoi(argv[3]), std::atoi(argv[4]) != 0);
  }
  // No message box may wait for an answer during a run.
  ScopedMessageBoxHook hook;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
