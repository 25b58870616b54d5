// Searching a whole outline of 100,000 items holding 20 MB of text, as the search list does: every
// item holding a common word, or a regular expression, and replacing the word everywhere, plainly or
// by the expression. GNU grep over the same text written to one file runs beside them for scale.
// Then the byte spans of the regular-expression matches in one text of 565 KB (16,000 matches, as
// the tree pages take their image links from one long text) to 16 MB, the matches dense or sparse.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench/RunOnCopies.h"
#include "foundation/IMatch.h"
#include "foundation/IMatchCollection.h"
#include "foundation/IRegExp.h"
#include "model/ATREE.h"

namespace {

constexpr int kItems = 100000;
constexpr int kTextBytes = 200;
const char* const kWords[] = {"outline", "tree", "note", "plan", "draft", "idea", "memo", "list", "task", "page"};

// Each text a few lines of words; one item in ten holds "apple".
std::unique_ptr<ATREE> MakeOutline(std::string& all) {
  auto model = std::make_unique<ATREE>();
  model->AddDirData(std::make_unique<CDirData>("top"));
  unsigned seed = 4242;
  for (int i = 1; i < kItems; ++i) {
    std::string text;
    while (text.size() < kTextBytes) {
      seed = seed * 1103515245u + 12345u;
      text += (seed >> 8) % 97 == 0 ? "apple" : kWords[(seed >> 8) % 10];
      text += (seed >> 16) % 8 == 0 ? "\r\n" : " ";
    }
    const std::string path = "top\x01" "item" + std::to_string(i);
    auto item = std::make_unique<CDirData>(path.c_str());
    item->SetText(text.c_str());
    model->AddDirData(std::move(item));
    all += text + "\n";
  }
  model->MakeTreeData();
  return model;
}

struct Fixture {
  std::string all;
  std::unique_ptr<ATREE> outline = MakeOutline(all);
  std::string file = [this] {
    char name[] = "/tmp/outline-search-XXXXXX";
    const int fd = mkstemp(name);
    FILE* out = fdopen(fd, "w");
    fwrite(all.data(), 1, all.size(), out);
    fclose(out);
    return std::string(name);
  }();
  ~Fixture() { std::remove(file.c_str()); }
};

Fixture& Data() {
  static Fixture data;
  return data;
}

void FindAll(benchmark::State& state, const char* word, int regExp) {
  ATREE& model = *Data().outline;
  model.GetSearch().SetSearchText(word);
  model.GetSearch().SetRegExpSearch(regExp);
  model.GetSearch().SetSearchOptions(1, 1, 0);
  model.GetSearch().SetSearchTargets(1, 1, 0);
  size_t hits = 0;
  for (auto _ : state) {
    std::vector<const CDirData*> found;
    model.GetSearch().FindAllText(model, 0, found);
    hits = found.size();
  }
  state.counters["hits"] = static_cast<double>(hits);
}

void BM_FindAllWord(benchmark::State& state) { FindAll(state, "apple", 0); }
void BM_FindAllRegExp(benchmark::State& state) { FindAll(state, "ap+le\\b", 1); }

void BM_ReplaceAllWord(benchmark::State& state) {
  RunOnCopies(state, *Data().outline,
              [](ATREE& m) {
                benchmark::DoNotOptimize(m.GetSearch().ReplaceInTrees(m, 0, "apple", "pear", TRUE, FALSE));
              });
}

void BM_ReplaceAllRegExp(benchmark::State& state) {
  RunOnCopies(state, *Data().outline,
              [](ATREE& m) {
                benchmark::DoNotOptimize(m.GetSearch().ReplaceInTrees(m, 0, "ap+le\\b", "pear", TRUE, TRUE));
              });
}

// One text of about the given size: Japanese with an image link in every 40 bytes or so (the matches
// dense), Japanese prose with a word every kilobyte, or English words with one every kilobyte.
std::string MakeSearchedText(size_t bytes, int shape) {
  std::string text;
  for (int i = 0; text.size() < bytes; ++i) {
    if (shape == 0) {
      text += "画像 file:///./pic" + std::to_string(i) + ".gif を見る\r\n";
      continue;
    }
    text += shape == 1 ? "漢字かな交じりの文章です。" : "plain ascii words here ";
    if (i % 40 == 0) text += shape == 1 ? "file:///./pic.gif" : "file:///./" + std::to_string(i) + ".gif\r\n";
  }
  return text;
}

// Find-all over one text with each match's bytes, as the search list, the grep marks and the replace
// take them: the time per megabyte must not grow with the text.
void BM_RegExpMatchBytes(benchmark::State& state) {
  const std::string text = MakeSearchedText(static_cast<size_t>(state.range(0)) * 1024, static_cast<int>(state.range(1)));
  IRegExp re;
  re.CreateDispatch("VBScript.RegExp");
  re.SetPattern("file:///\\./(\\w*)\\.gif");
  re.SetGlobal(TRUE);
  long bytes = 0;
  LONG count = 0;
  for (auto _ : state) {
    IMatchCollection matches(re.Execute(text.c_str()));
    count = matches.GetCount();
    for (LONG i = 0; i < count; ++i) {
      IMatch match(matches.GetItem(i));
      bytes += match.GetByteIndex();
      bytes += match.GetValueByteLength();
    }
  }
  benchmark::DoNotOptimize(bytes);
  state.counters["matches"] = static_cast<double>(count);
  // Seconds per megabyte.
  state.counters["per_MB"] = benchmark::Counter(static_cast<double>(text.size()) / (1 << 20),
                                                benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void Grep(benchmark::State& state, const char* options) {
  const std::string command = std::string("LC_ALL=C grep ") + options + " '" +
                              (options[2] == 'P' ? "ap+le\\b" : "apple") + "' " + Data().file;
  long lines = 0;
  for (auto _ : state) {
    FILE* out = popen(command.c_str(), "r");
    if (out == nullptr || std::fscanf(out, "%ld", &lines) != 1) state.SkipWithError("grep did not run");
    if (out != nullptr) pclose(out);
  }
  state.counters["lines"] = static_cast<double>(lines);
  state.counters["bytes"] = static_cast<double>(Data().all.size());
}

void BM_GrepCountWord(benchmark::State& state) { Grep(state, "-c"); }
void BM_GrepCountRegExp(benchmark::State& state) { Grep(state, "-cP"); }

}  // namespace

BENCHMARK(BM_FindAllWord)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GrepCountWord)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindAllRegExp)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GrepCountRegExp)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReplaceAllWord)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReplaceAllRegExp)->Unit(benchmark::kMillisecond);
// 565 KB (16,000 links), then 1, 8 and 16 MB, of each shape.
BENCHMARK(BM_RegExpMatchBytes)
    ->Args({565, 0})
    ->ArgsProduct({{1024, 8 * 1024, 16 * 1024}, {0, 1, 2}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
