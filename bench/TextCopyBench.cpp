// The tree pane's text copy (テキストコピー) of one chapter of ten items in an outline window of
// 100,000 items, through the command as the user runs it: the chapter's text made as the text
// output writes it and put on the clipboard. The outline is unfolded (first argument 0) or folded
// below its chapters (1), so that the chapter's items are hidden; the chapter is the first, the
// middle or the last one (second argument 0, 1, 2). Folded, the copy must cost what it costs
// unfolded: it writes the same ten items. The counter "grows_MB" is how far the process's peak
// rose above its size while one copy ran.
//
// BM_TextCopyOfTheOutline copies the whole outline from its top item, the outline of
// bench/FoldShapes.h at 10,000, 100,000 and 1,000,000 items, in one window unfolded and in another
// folded in the shape of the second argument, one after the other in each iteration: the folded copy
// must cost what the unfolded one costs. Its time is the folded copy's (real time); "unfolded_ms" is
// the unfolded one's, "folded_x" the folded over the unfolded. Needs a display (run under xvfb-run).
#include <benchmark/benchmark.h>

#include <time.h>

#include <map>
#include <memory>
#include <string>

#include "bench/FoldShapes.h"
#include "bench/OutlineWindow.h"
#include "bench/ProcessMemory.h"
#include "platform/desktop/MessageBox.h"
#include "resources/CommandIds.h"
#include "shell/OutlineTextBuilder.h"

namespace {

using outline_window::Window;

constexpr int kItems = 100000;

std::map<bool, std::unique_ptr<Window>> g_windows;

Window* WindowOf(benchmark::State& state, bool folded) {
  if (!gui_bench::HasDisplay(state)) return nullptr;
  std::unique_ptr<Window>& window = g_windows[folded];
  if (!window) {
    window = std::make_unique<Window>(folded ? "copy-folded.kvn" : "copy.kvn", [folded] {
      auto model = outline_window::MakeOutline(kItems);
      if (folded) {
        for (int i = 1; i < model->GetDirDataCount(); ++i) {
          if (model->GetLevel(i) > 1) model->EditDirData(i)->m_nView = 0;
        }
        model->MakeTreeData();
      }
      return model;
    });
  }
  if (!window->IsOpen()) {
    state.SkipWithError("the outline window did not open");
    return nullptr;
  }
  return window.get();
}

void BM_TextCopyOfAChapter(benchmark::State& state) {
  Window* window = WindowOf(state, state.range(0) != 0);
  if (!window) return;
  // Chapters are every tenth item from item 1 on.
  const int chapters = (kItems - 1) / 10;
  const int chapter = 1 + 10 * (state.range(1) == 0 ? 0 : state.range(1) == 1 ? chapters / 2 : chapters - 1);
  Installed<OutlineTextBuilder, IOutlineTextOutput> output;
  window->Select(chapter);
  window->Settle();
  // One copy, its peak above the size before it.
  bench::ResetPeak();
  const long before = bench::StatusKb("VmRSS");
  window->Command(ID_FILE_TEXT_COPY);
  window->Settle();
  const long peak = bench::StatusKb("VmHWM");
  for (auto _ : state) {
    window->Command(ID_FILE_TEXT_COPY);
    window->Settle();
  }
  state.counters["grows_MB"] = static_cast<double>(peak - before) / 1024;
}
BENCHMARK(BM_TextCopyOfAChapter)->ArgsProduct({{0, 1}, {0, 1, 2}})->Unit(benchmark::kMillisecond);

// Seconds on the monotonic clock (<chrono> does not build with the program's narrow code page).
double Now() {
  timespec now {};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The windows of the fold shapes' outline at one size, unfolded and in one folded shape; only the
// last asked for are kept, so that a million items fit twice.
struct ShapedWindows {
  int items = 0;
  int shape = fold_shapes::kUnfolded;
  std::unique_ptr<Window> unfolded;
  std::unique_ptr<Window> folded;
};

std::unique_ptr<Window> OpenShaped(int items, int shape) {
  return std::make_unique<Window>(std::string("copy-") + fold_shapes::Name(shape) + ".kvn", [items, shape] {
    const std::string line(outline_window::kTextBytes / 4 - 2, 'x');
    auto model = fold_shapes::MakeOutline(items, line + "\r\n" + line + "\r\n" + line + "\r\n" + line + "\r\n");
    fold_shapes::Fold(*model, shape);
    return model;
  });
}

ShapedWindows g_shaped;

void BM_TextCopyOfTheOutline(benchmark::State& state) {
  if (!gui_bench::HasDisplay(state)) return;
  const int items = static_cast<int>(state.range(0));
  const int shape = static_cast<int>(state.range(1));
  if (g_shaped.items != items) {
    g_shaped = {};
    g_shaped.unfolded = OpenShaped(items, fold_shapes::kUnfolded);
    g_shaped.items = items;
  }
  if (!g_shaped.folded || g_shaped.shape != shape) {
    g_shaped.folded.reset();
    g_shaped.folded = OpenShaped(items, shape);
    g_shaped.shape = shape;
  }
  state.SetLabel(fold_shapes::Name(shape));
  Window* windows[] = {g_shaped.unfolded.get(), g_shaped.folded.get()};
  for (Window* window : windows) {
    if (!window->IsOpen()) {
      state.SkipWithError("the outline window did not open");
      return;
    }
    window->Select(0);
    window->Settle();
  }
  Installed<OutlineTextBuilder, IOutlineTextOutput> output;
  double times[2] = {};
  for (auto _ : state) {
    double took = 0;
    for (int k = 0; k < 2; ++k) {
      const double start = Now();
      windows[k]->Command(ID_FILE_TEXT_COPY);
      windows[k]->Settle();
      took = Now() - start;
      times[k] += took;
    }
    state.SetIterationTime(took);
  }
  state.counters["unfolded_ms"] = times[0] / static_cast<double>(state.iterations()) * 1e3;
  state.counters["folded_x"] = times[1] / times[0];
}
BENCHMARK(BM_TextCopyOfTheOutline)
    ->ArgsProduct({{10000, 100000, 1000000},
                   {fold_shapes::kTop, fold_shapes::kFoldedChapters, fold_shapes::kEveryOtherChapter, fold_shapes::kChain,
                    fold_shapes::kNested}})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

}  // namespace

int main(int argc, char** argv) {
  // No message box may wait for an answer during a run.
  ScopedMessageBoxHook hook;
  return gui_bench::RunBenchmarks(argc, argv, [] {
    g_windows.clear();
    g_shaped = {};
  });
}
