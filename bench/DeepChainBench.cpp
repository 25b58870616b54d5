// Outlines that go one level deeper at each item, a chain as deep as it is long: built by appending
// items, and read as the open command reads them (the reader, then the rows) from a ".mem" file
// whose headings take one more period each, from a text whose heading marks take one more
// separator each, and from a folder nested in the one before. Run at two depths four times apart
// (the folders at 2,000, 5,000 and 10,000, past the longest path the system takes): building linear in the items takes
// about four times as long for the deeper chain, growing as the bytes of its paths and of its rows' line art do, which
// grow with the depth (and so the chain's bytes with the square of its length).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "bench/BenchFolder.h"
#include "convert/FolderImport.h"
#include "convert/TextImport.h"
#include "convert/WzOutline.h"
#include "model/ATREE.h"

namespace {

void CheckChain(benchmark::State& state, const ATREE& tree, int depth) {
  if (tree.GetDirDataCount() != depth + 1 || tree.GetRows().GetTreeDataCount() != depth + 1 ||
      tree.GetLevel(depth) != depth) {
    state.SkipWithError("not a chain of the asked depth");
  }
}

void BM_AppendTreeChain(benchmark::State& state) {
  const int depth = static_cast<int>(state.range(0));
  for (auto _ : state) {
    ATREE tree;
    CString path("top");
    tree.AppendTree(path);
    for (int i = 0; i < depth; ++i) {
      path += "\x01item";
      tree.AppendTree(path);
    }
    CheckChain(state, tree, depth);
  }
  state.SetComplexityN(depth);
}

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

template <typename Read>
void ReadChain(benchmark::State& state, const std::string& path, Read read) {
  const int depth = static_cast<int>(state.range(0));
  for (auto _ : state) {
    ATREE tree;
    read(tree, path.c_str());
    tree.MakeTreeData();
    CheckChain(state, tree, depth);
  }
  state.SetComplexityN(depth);
}

void BM_WzChain(benchmark::State& state) {
  const int depth = static_cast<int>(state.range(0));
  bench::BenchFolder folder("bench-wz-chain");
  const std::filesystem::path file = folder.Path() / "chain.mem";
  std::string text;
  for (int i = 1; i <= depth; ++i) text += std::string(static_cast<size_t>(i), '.') + "item\r\nbody\r\n";
  WriteFile(file, text);
  ReadChain(state, file.string(), [](ATREE& tree, const char* path) { ReadWzFile(tree, path, true); });
}

// "1 ", "1.1 ", "1.1.1 ", ...: each mark has one separator more, a style not seen before, which
// goes one level below the item before it.
void BM_TextChain(benchmark::State& state) {
  const int depth = static_cast<int>(state.range(0));
  bench::BenchFolder folder("bench-text-chain");
  const std::filesystem::path file = folder.Path() / "chain.txt";
  std::string text = "top\r\n";
  std::string mark = "1";
  for (int i = 1; i <= depth; ++i) {
    text += mark + " item\r\nbody\r\n";
    mark += ".1";
  }
  WriteFile(file, text);
  ReadChain(state, file.string(), [](ATREE& tree, const char* path) { ImportTextFile(tree, path); });
}

// Deeper than the longest path the system takes from 2,000 folders on: the walk goes down by
// descriptor, as the chain is made.
void BM_FolderChain(benchmark::State& state) {
  const int depth = static_cast<int>(state.range(0));
  bench::BenchFolder folder("bench-folder-chain");
  std::filesystem::create_directory(folder.Path() / "top");
  kesta_test::MakeFolderChain((folder.Path() / "top").string(), depth, "d", [](int, int) {});
  ReadChain(state, (folder.Path() / "top").string(), [](ATREE& tree, const char* path) { OpenFolder(tree, path); });
}

}  // namespace

BENCHMARK(BM_AppendTreeChain)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_WzChain)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_TextChain)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_FolderChain)->Arg(2000)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();

BENCHMARK_MAIN();
