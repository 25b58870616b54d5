// A copied tree of 100 items pasted below an item with the paste-below command, in an outline window
// as the program opens one, timed as the user waits for it: the undo step, the items put in, the rows
// of their place, the item's children shown, the mark list, the list refilled and the window
// repainted.
// - BM_PasteAgainAndAgain: the same tree pasted below one chapter of a 10,000-item outline 256 times
//   and 2,048 times (the chapter then holds 204,800 items). Each paste goes to the end of the
//   chapter's subtree, which every paste lengthens; what one paste costs should not grow with what
//   the pastes before it put there: "s_per_paste" is the figure to compare between the two counts.
// - BM_PasteBelow: one paste, undone untimed after each, below the top item of an outline of
//   100,000 or 1,000,000 items, whose subtree is the whole outline, and below a chapter of ten
//   items in its middle; the outline unfolded, or with every chapter folded (the top item open, the
//   small chapter folded, so that the paste unfolds it). A paste should cost what it pastes, not
//   what lies below its place nor how that is folded: the undo leaves the items changed, so that
//   each paste is a first one.
// Needs a display: run under xvfb-run.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "bench/OutlineWindow.h"
#include "resources/CommandIds.h"
#include "treeview/TreeClipboard.h"

namespace {

using outline_window::Window;

constexpr int kRecordItems = 100;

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

std::map<std::pair<int, bool>, std::unique_ptr<Window>> g_windows;

// The outline window of an outline of that many items, with every chapter folded or none, and
// the copied tree on the clipboard; the window asked for last is the only one kept open.
Window* WindowOf(benchmark::State& state, int items, bool folded) {
  if (!gui_bench::HasDisplay(state)) return nullptr;
  const std::pair<int, bool> key(items, folded);
  if (!g_windows.contains(key)) g_windows.clear();
  std::unique_ptr<Window>& window = g_windows[key];
  if (!window) {
    window = std::make_unique<Window>("paste" + std::to_string(items) + (folded ? "-folded" : "") + ".kvn",
                                      [items, folded] {
                                        auto model = outline_window::MakeOutline(items);
                                        for (int i = 1; folded && i < items; ++i) {
                                          if (model->GetLevel(i) > 1) model->EditDirData(i)->m_nView = 0;
                                        }
                                        model->MakeTreeData();
                                        return model;
                                      });
  }
  if (!window->IsOpen() || !tree_clipboard::Put(CopiedTree(), "項目1")) {
    state.SkipWithError("the outline window did not open");
    return nullptr;
  }
  return window.get();
}

void BM_PasteAgainAndAgain(benchmark::State& state) {
  const int pastes = static_cast<int>(state.range(0));
  if (!gui_bench::HasDisplay(state)) return;
  constexpr int kItems = 10000;
  constexpr int kChapter = 11;  // the second chapter: the rest of the outline follows its subtree
  int paints = 0;
  for (auto _ : state) {
    // Every round pastes into a window of its own, opened as the user opens the outline.
    state.PauseTiming();
    auto window = std::make_unique<Window>("again.kvn", [] { return outline_window::MakeOutline(kItems); });
    if (!window->IsOpen() || !tree_clipboard::Put(CopiedTree(), "項目1")) {
      state.SkipWithError("the outline window did not open");
      break;
    }
    const int before = window->doc->GetTree().GetDirDataCount();
    window->Select(kChapter);
    window->Settle();
    window->TakePaints();
    state.ResumeTiming();
    for (int k = 0; k < pastes; ++k) {
      window->Command(ID_EDIT_PASTE_CHILD);
      window->Settle();
    }
    state.PauseTiming();
    paints += window->TakePaints();
    if (window->doc->GetTree().GetDirDataCount() != before + pastes * kRecordItems) state.SkipWithError("lost items");
    window->doc->SetModifiedFlag(FALSE);
    window.reset();
    state.ResumeTiming();
  }
  // Seconds of one paste, shown with its SI prefix ("5m" is 5 milliseconds).
  state.counters["s_per_paste"] = benchmark::Counter(static_cast<double>(pastes) * static_cast<double>(state.iterations()),
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["paints_per_paste"] = static_cast<double>(paints) / pastes / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PasteAgainAndAgain)->Arg(256)->Arg(2048)->Iterations(1)->Unit(benchmark::kMillisecond);

// Below the top item (third argument 0), or below a chapter of ten items in the middle of the
// outline (1).
void BM_PasteBelow(benchmark::State& state) {
  const int items = static_cast<int>(state.range(0));
  Window* window = WindowOf(state, items, state.range(1) != 0);
  if (!window) return;
  const int target = state.range(2) == 0 ? 0 : items / 2 + 1;
  outline_window::TimeWithUndo(state, *window, target, [window] { window->Command(ID_EDIT_PASTE_CHILD); });
}
BENCHMARK(BM_PasteBelow)
    ->ArgNames({"items", "folded", "small_subtree"})
    ->ArgsProduct({{100000, 1000000}, {0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return gui_bench::RunBenchmarks(argc, argv, [] { g_windows.clear(); });
}
