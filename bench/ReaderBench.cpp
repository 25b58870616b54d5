// Readers of other sources on inputs shaped to find work that grows faster than the input: a JSON
// outline whose top item holds N children, a ".mem" outline whose headings keep going back up to
// the top, and a web service reply of N nested elements, each run at two sizes ten times apart,
// where linear readers take about ten times as long for the larger.
// (Outlines that go one level deeper at each item are DeepChainBench's.)
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include <unistd.h>

#include "convert/ATREEJsonRead.h"
#include "convert/WzOutline.h"
#include "foundation/CDXMLDocument.h"
#include "model/ATREE.h"

namespace {

// A file of this process's own in the temporary folder.
std::string TempPath(const char* name, int size, const char* extension) {
  const char* dir = std::getenv("TMPDIR");
  return std::string(dir && *dir ? dir : "/tmp") + "/" + name + "-" + std::to_string(size) + "-" +
         std::to_string(getpid()) + extension;
}

void WriteFile(const std::string& path, const std::string& bytes) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
}

std::string JsonFile(int siblings) {
  const std::string path = TempPath("bench-json", siblings, ".json");
  std::string json = R"({"body":{"title":"top","text":"","child":[)";
  for (int i = 0; i < siblings; ++i) {
    if (i > 0) json += ',';
    json += R"({"title":"item )" + std::to_string(i) + R"(","text":"body text","mdate":"2024/01/02 03:04:05"})";
  }
  json += "]}}";
  WriteFile(path, json);
  return path;
}

void BM_JsonSiblings(benchmark::State& state) {
  const int siblings = static_cast<int>(state.range(0));
  const std::string path = JsonFile(siblings);
  for (auto _ : state) {
    ATREE tree;
    benchmark::DoNotOptimize(ReadJsonFile(tree, path.c_str()));
    if (tree.GetDirDataCount() != siblings + 1) state.SkipWithError("wrong item count");
  }
  std::remove(path.c_str());
  state.SetComplexityN(siblings);
}
BENCHMARK(BM_JsonSiblings)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();

// A ".mem" file of top-level headings that each hold one sub-heading: every top-level heading
// goes back up to the top item, the first item of the file.
void BM_WzBackToTheTop(benchmark::State& state) {
  const int pairs = static_cast<int>(state.range(0));
  std::string text;
  for (int i = 0; i < pairs; ++i) text += ".part\r\n..detail\r\nbody\r\n";
  const std::string path = TempPath("bench-back", pairs, ".mem");
  WriteFile(path, text);
  for (auto _ : state) {
    ATREE tree;
    ReadWzFile(tree, path.c_str(), true);
    if (tree.GetDirDataCount() != 2 * pairs + 1 || tree.GetLevel(2 * pairs - 1) != 1) state.SkipWithError("wrong outline");
  }
  std::remove(path.c_str());
  state.SetComplexityN(pairs);
}
BENCHMARK(BM_WzBackToTheTop)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond)->Complexity();

void BM_XmlNestedElements(benchmark::State& state) {
  const int depth = static_cast<int>(state.range(0));
  std::string xml;
  for (int i = 0; i < depth; ++i) xml += "<item>";
  xml += "leaf";
  for (int i = 0; i < depth; ++i) xml += "</item>";
  const CString text(std::move(xml));
  for (auto _ : state) {
    CDXMLDocument document;
    document.LoadXmlText(text, 0);
    if (document.GetDocumentElement()->GetText() != "leaf") state.SkipWithError("wrong text");
  }
  state.SetComplexityN(depth);
}
BENCHMARK(BM_XmlNestedElements)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace

BENCHMARK_MAIN();
