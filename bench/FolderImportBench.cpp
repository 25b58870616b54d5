// The folder import on the two shapes that grow faster than the folder when each entry costs what
// came before it: one folder holding many outline documents (each taken over below the folder's
// item, whose subtree grows with every outline), and a chain of folders, each holding a file that
// is read once the folder below is done (deeper than the walk keeps folders open). Run at three
// sizes: an import linear in what it reads takes about as much longer as the folder is larger.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "model/KvnFile.h"
#include "bench/BenchFolder.h"
#include "bench/LargeOutline.h"
#include "convert/FolderImport.h"
#include "model/ATREE.h"
#include "platform/base/PrivateProfile.h"
#include "platform/framework/CWinApp.h"
#include "tests/common/DeepFolders.h"

namespace {

constexpr int kOutlineItems = 100;

// The import reads its options from the settings file: a private one for the run.
class ImportSettings {
 public:
  ImportSettings(const bench::BenchFolder& folder, const char* extensions)
      : m_conf((folder.Path() / "kesta32.conf").string()) {
    WritePrivateProfileString("FolderImport", "Ext", extensions, m_conf.c_str());
    m_app.m_pszProfileName = m_conf.c_str();
  }

 private:
  struct App : CWinApp {};
  std::string m_conf;
  App m_app;
};

// The import as the open command runs it: the walk, then the rows (which the walk alone leaves out).
void ImportFolderOnce(benchmark::State& state, const std::filesystem::path& top, int items, bool rows = true) {
  for (auto _ : state) {
    ATREE tree;
    OpenFolder(tree, top.string().c_str());
    if (rows) tree.MakeTreeData();
    if (tree.GetDirDataCount() != items) state.SkipWithError("the folder was not imported whole");
  }
}

void BM_FolderOfOutlines(benchmark::State& state) {
  const int outlines = static_cast<int>(state.range(0));
  bench::BenchFolder folder("bench-folder-outlines");
  const ImportSettings settings(folder, "kvn");
  const std::filesystem::path top = folder.Path() / "outlines";
  std::filesystem::create_directory(top);
  const std::filesystem::path first = top / "outline00000.kvn";
  KvnFile::Write(*bench::MakeLargeOutline(kOutlineItems), first.string().c_str());
  for (int i = 1; i < outlines; ++i) {
    const std::string name = std::to_string(100000 + i).substr(1);
    std::filesystem::copy_file(first, top / ("outline" + name + ".kvn"));
  }
  ImportFolderOnce(state, top, 1 + outlines * kOutlineItems);
  state.SetComplexityN(outlines);
}

// The rows of a chain carry line art for every level above them, so they grow with the square of
// its depth as its paths do; the walk alone shows what the import itself adds.
void BM_FolderChainOfFiles(benchmark::State& state, bool rows) {
  const int depth = static_cast<int>(state.range(0));
  bench::BenchFolder folder("bench-folder-files");
  const ImportSettings settings(folder, "txt");
  const std::filesystem::path top = folder.Path() / "top";
  std::filesystem::create_directory(top);
  kesta_test::MakeFolderChain(top.string(), depth, "d", [](int fd, int level) {
    kesta_test::WriteBytesAt(fd, "y.txt", "level " + std::to_string(level) + "\r\n");
  });
  // The top item, a folder item and a file item for each level, the deepest folder's file.
  ImportFolderOnce(state, top, 1 + 2 * depth + 1, rows);
  state.SetComplexityN(depth);
}

}  // namespace

BENCHMARK(BM_FolderOfOutlines)->Arg(250)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK_CAPTURE(BM_FolderChainOfFiles, open, true)
    ->Arg(2000)
    ->Arg(5000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
BENCHMARK_CAPTURE(BM_FolderChainOfFiles, walk, false)
    ->Arg(2000)
    ->Arg(5000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

BENCHMARK_MAIN();
