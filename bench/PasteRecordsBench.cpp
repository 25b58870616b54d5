// The same records pasted under one item again and again, as a user pastes a copied tree of 100
// items many times below one item: 256 pastes and 2,048 (the item then holds 204,800 items below
// it). Each paste goes to the end of the item's subtree, which every paste lengthens; what one
// paste costs should not grow with what the pastes before it put there. The outline also holds
// 1,000 items after the item, which every paste must keep behind its subtree. The model alone is
// timed (the tree pane's rows and list come on top of it); "s_per_paste" is the figure to compare
// between the two counts.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "model/ATREE.h"
#include "model/CDirData.h"

namespace {

constexpr int kRecordItems = 100;
constexpr int kItemsAfter = 1000;

// Root, the item pasted under (1), and a chapter of items after it.
std::unique_ptr<ATREE> MakeOutline() {
  auto model = std::make_unique<ATREE>();
  model->AddDirData(std::make_unique<CDirData>("文書"));
  model->AddDirData(std::make_unique<CDirData>("文書\x01貼り付け先"));
  const std::string after = "文書\x01後の章";
  model->AddDirData(std::make_unique<CDirData>(after.c_str()));
  for (int i = 1; i < kItemsAfter; ++i) {
    model->AddDirData(std::make_unique<CDirData>((after + "\x01" + "節" + std::to_string(i)).c_str()));
  }
  return model;
}

// A copied tree of 100 items on three levels, with short texts, as the clipboard holds it.
CString CopiedTree() {
  ATREE source;
  source.AddDirData(std::make_unique<CDirData>("元"));
  std::string paths[4] = {"元"};
  for (int i = 1; i <= kRecordItems; ++i) {
    const int level = i == 1 ? 1 : (i % 3 == 0 ? 3 : 2);
    paths[level] = paths[level - 1] + "\x01" + "項目" + std::to_string(i);
    auto item = std::make_unique<CDirData>(paths[level].c_str());
    item->SetText(("本文" + std::to_string(i) + "\r\n二行目\r\n").c_str());
    source.AddDirData(std::move(item));
  }
  return source.GetSubtreeRecords(1, TRUE);
}

void BM_PasteUnderOneItem(benchmark::State& state) {
  const int pastes = static_cast<int>(state.range(0));
  const CString records = CopiedTree();
  for (auto _ : state) {
    state.PauseTiming();
    std::unique_ptr<ATREE> model = MakeOutline();
    state.ResumeTiming();
    for (int k = 0; k < pastes; ++k) {
      CString text = records;
      benchmark::DoNotOptimize(model->PasteTreeRecords(1, text, FALSE));
    }
    state.PauseTiming();
    if (model->GetDirDataCount() != 2 + kItemsAfter + pastes * kRecordItems) state.SkipWithError("lost items");
    model.reset();
    state.ResumeTiming();
  }
  // Seconds of one paste, shown with its SI prefix ("65u" is 65 microseconds).
  state.counters["s_per_paste"] = benchmark::Counter(static_cast<double>(pastes) * static_cast<double>(state.iterations()),
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PasteUnderOneItem)->Arg(256)->Arg(2048)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
