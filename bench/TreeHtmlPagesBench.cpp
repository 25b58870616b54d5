// The multi-file exports of outlines of 1,000 to 100,000 trees: one HTML page per tree, the framed
// form with its index of every tree, one text file per tree, and the text folders. The outline has
// a wide level (a thousand siblings under one parent) and long chains of descendants, so a page that
// looked for its siblings or children by walking the outline would make the time grow with the
// square of the trees; a page whose write read its whole folder would do the same. "per_tree_us"
// is the export's time per tree, which stays level from 1,000 to 100,000 trees where the export is
// linear. The folded benchmarks export the outline of chapters, sections and a deep chain in each
// shape a user folds it into (bench/FoldShapes.h): an export writes folded trees as open ones, so
// each shape costs what the open outline costs.
//
// Each export is set beside its floor, both into a new empty folder: the loop that writes the very
// files that export wrote, each to a temporary file beside its place (open, one write, close) that
// is renamed over it, its folders made out of the time ("x_loop", the export's time over the loop's,
// the median of the iterations, with "export_ms" and "loop_ms"); and `cp -r` of the folder it wrote
// (the Copy benchmarks). The export ends with one sync of the file system, which the loop does not
// have; the sync of the loop's files after it is timed apart ("sync_ms", and "x_loop_synced", the
// export's time over the loop's and that sync together). Export and loop run in turns, so that
// neither meets what the other leaves behind more often. Time is real time: the user waits for the files to be on the disk, not for the
// processor.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchFiles.h"
#include "bench/FoldShapes.h"
#include "bench/Median.h"
#include "convert/CTreeHtmlExporter.h"
#include "convert/TextPages.h"
#include "model/ATREE.h"
#include "model/CTextOutputOptions.h"
#include "platform/desktop/MessageBox.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// A new empty folder of its own for each name.
std::string FreshFolder(const char* name) {
  const char* dir = std::getenv("TMPDIR");
  const std::string folder =
      std::string(dir && *dir ? dir : "/tmp") + "/bench-" + name + "-" + std::to_string(getpid());
  fs::remove_all(folder);
  fs::create_directories(folder);
  return folder;
}

std::unique_ptr<ATREE> MakeModel(int trees) {
  auto model = std::make_unique<ATREE>();
  model->AddDirData(std::make_unique<CDirData>("文書"));
  const std::string text = "日本語の本文です。http://example.com/ を見る。\r\n二行目\r\nfile:///./pic.gif\r\n";
  std::string paths[6] = {"文書"};
  for (int i = 1; i < trees; ++i) {
    // Blocks of a thousand siblings on level 2, each tenth of them opening a chain down to level 5.
    int level = i % 1000 == 1 ? 1 : 2;
    if (level == 2 && i % 10 >= 7) level = 2 + i % 10 - 6;
    paths[level] = paths[level - 1] + "\x01" + "見出し" + std::to_string(i);
    auto item = std::make_unique<CDirData>(paths[level].c_str());
    item->SetText(text.c_str());
    model->AddDirData(std::move(item));
  }
  model->MakeTreeData();
  model->EditProperties().m_nCssSet = 0;
  return model;
}

ATREE& Model(int trees) {
  static std::map<int, std::unique_ptr<ATREE>> models;
  auto& model = models[trees];
  if (!model) model = MakeModel(trees);
  return *model;
}

enum Kind { kPages, kFramed, kTextFiles, kTextFolders };

bool RunExport(ATREE& model, Kind kind, const std::string& folder) {
  switch (kind) {
    case kTextFolders: return ExportTextPages(model, 0, folder.c_str(), 1) == 1;
    case kTextFiles: return ExportTreeTextFiles(model, 0, (folder + "/tree.txt").c_str()) == model.GetDirDataCount();
    case kPages:
    case kFramed: break;
  }
  CTextOutputOptions options;
  CTreeHtmlExporter exporter(model, 0, "/nowhere/doc.kvn", options);
  return (kind == kFramed ? exporter.ExportWithFrames(folder.c_str(), "index.html", "main.html")
                          : exporter.ExportPages((folder + "/index.html").c_str())) != FALSE;
}

// What an export wrote, as the loop writes it again: its folders and its files, by their paths
// inside the export's folder.
struct Written {
  std::vector<std::string> folders;
  std::vector<std::pair<std::string, std::string>> files;
};

Written ReadWritten(const std::string& folder) {
  Written written;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    const std::string inside = fs::relative(entry.path(), folder).string();
    if (entry.is_directory()) {
      written.folders.push_back(inside);
    } else {
      written.files.emplace_back(inside, bench::ReadFile(entry.path().string()));
    }
  }
  return written;
}

// The files written each beside its place and renamed over it; false when one could not be.
bool WriteLoop(const Written& written, const std::string& folder) {
  for (const auto& [inside, bytes] : written.files) {
    const std::string path = folder + "/" + inside;
    const fs::path place(path);
    const std::string temp = (place.parent_path() / ("." + place.filename().string() + ".tmp")).string();
    const int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    const bool whole = write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    if (close(fd) != 0 || !whole || rename(temp.c_str(), path.c_str()) != 0) return false;
  }
  return true;
}

void SetPerTree(benchmark::State& state, int trees) {
  state.counters["trees"] = trees;
  state.counters["per_tree_us"] =
      benchmark::Counter(trees * 1e-6, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void ExportModel(benchmark::State& state, ATREE& model, Kind kind) {
  const std::string first = FreshFolder("first");
  if (!RunExport(model, kind, first)) {
    state.SkipWithError("the export failed");
    return;
  }
  const Written written = ReadWritten(first);
  fs::remove_all(first);
  std::map<std::string, std::vector<double>> figures;
  bool loopFirst = false;
  for (auto _ : state) {
    const std::string exported = FreshFolder("pages");
    const std::string looped = FreshFolder("loop");
    for (const std::string& inside : written.folders) fs::create_directories(looped + "/" + inside);
    double loop = 0;
    double sync = 0;
    const auto timeLoop = [&] {
      const double start = bench::Now();
      if (!WriteLoop(written, looped)) state.SkipWithError("the loop failed");
      loop = bench::Now() - start;
      const int folder = open(looped.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      if (folder < 0 || syncfs(folder) != 0) state.SkipWithError("the sync failed");
      if (folder >= 0) close(folder);
      sync = bench::Now() - start - loop;
    };
    if (loopFirst) timeLoop();
    const double start = bench::Now();
    if (!RunExport(model, kind, exported)) state.SkipWithError("the export failed");
    const double exporting = bench::Now() - start;
    if (!loopFirst) timeLoop();
    loopFirst = !loopFirst;
    state.SetIterationTime(exporting);
    figures["export_ms"].push_back(exporting * 1e3);
    figures["loop_ms"].push_back(loop * 1e3);
    figures["sync_ms"].push_back(sync * 1e3);
    figures["x_loop"].push_back(exporting / loop);
    figures["x_loop_synced"].push_back(exporting / (loop + sync));
    fs::remove_all(exported);
    fs::remove_all(looped);
  }
  for (const auto& [name, values] : figures) SetSpread(state, name, values);
  state.counters["files"] = static_cast<double>(written.files.size());
  SetPerTree(state, model.GetDirDataCount());
}

// The floor of an export: `cp -r` of the folder it wrote into a new folder beside it.
void CopyWritten(benchmark::State& state, Kind kind) {
  ATREE& model = Model(static_cast<int>(state.range(0)));
  const std::string written = FreshFolder("written");
  if (!RunExport(model, kind, written)) state.SkipWithError("the export failed");
  const std::string copy = written + "-copy";
  for (auto _ : state) {
    fs::remove_all(copy);
    const double start = bench::Now();
    const char* argv[] = {"cp", "-r", written.c_str(), copy.c_str(), nullptr};
    pid_t pid = 0;
    int status = 0;
    if (posix_spawnp(&pid, "cp", nullptr, nullptr, const_cast<char**>(argv), environ) != 0 ||
        waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("cp -r failed");
    }
    state.SetIterationTime(bench::Now() - start);
  }
  SetPerTree(state, model.GetDirDataCount());
  fs::remove_all(copy);
  fs::remove_all(written);
}

void Export(benchmark::State& state, Kind kind) { ExportModel(state, Model(static_cast<int>(state.range(0))), kind); }

// The outline of chapters folded into a shape (range 1), exported as range 2 names.
void BM_ExportFolded(benchmark::State& state) {
  static std::map<std::pair<int, int>, std::unique_ptr<ATREE>> models;
  auto& model = models[{static_cast<int>(state.range(0)), static_cast<int>(state.range(1))}];
  if (!model) {
    model = fold_shapes::MakeOutline(static_cast<int>(state.range(0)),
                                     "日本語の本文です。http://example.com/ を見る。\r\n二行目\r\n");
    fold_shapes::Fold(*model, static_cast<int>(state.range(1)));
    model->EditProperties().m_nCssSet = 0;
  }
  state.SetLabel(fold_shapes::Name(static_cast<int>(state.range(1))));
  ExportModel(state, *model, static_cast<Kind>(state.range(2)));
}

void BM_CopyTreePages(benchmark::State& state) { CopyWritten(state, kPages); }
void BM_ExportTreePages(benchmark::State& state) { Export(state, kPages); }
void BM_CopyFramedPages(benchmark::State& state) { CopyWritten(state, kFramed); }
void BM_ExportFramedPages(benchmark::State& state) { Export(state, kFramed); }
void BM_CopyTreeTextFiles(benchmark::State& state) { CopyWritten(state, kTextFiles); }
void BM_ExportTreeTextFiles(benchmark::State& state) { Export(state, kTextFiles); }
void BM_CopyTextFolders(benchmark::State& state) { CopyWritten(state, kTextFolders); }
void BM_ExportTextFolders(benchmark::State& state) { Export(state, kTextFolders); }

}  // namespace

#define SITE_BENCHMARK(name)                                                                               \
  BENCHMARK(name)->Arg(1000)->Arg(8000)->Iterations(5)->Unit(benchmark::kMillisecond)->UseManualTime();   \
  BENCHMARK(name)->Arg(20000)->Arg(100000)->Iterations(3)->Unit(benchmark::kMillisecond)->UseManualTime()
SITE_BENCHMARK(BM_CopyTreePages);
SITE_BENCHMARK(BM_ExportTreePages);
SITE_BENCHMARK(BM_CopyFramedPages);
SITE_BENCHMARK(BM_ExportFramedPages);
SITE_BENCHMARK(BM_CopyTreeTextFiles);
SITE_BENCHMARK(BM_ExportTreeTextFiles);
SITE_BENCHMARK(BM_CopyTextFolders);
SITE_BENCHMARK(BM_ExportTextFolders);
BENCHMARK(BM_ExportFolded)
    ->ArgsProduct({{20000}, {fold_shapes::kUnfolded, fold_shapes::kTop, fold_shapes::kFoldedChapters,
                             fold_shapes::kEveryOtherChapter, fold_shapes::kChain, fold_shapes::kNested},
                   {kPages, kTextFiles}})
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

int main(int argc, char** argv) {
  // No message box may wait for an answer during a run.
  ScopedMessageBoxHook hook;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
