// The tree pane's text copy (テキストコピー) of one chapter of ten items in an outline window of
// 100,000 items, through the command as the user runs it: the chapter's text made as the text
// output writes it and put on the clipboard. The outline is unfolded (first argument 0) or folded
// below its chapters (1), so that the chapter's items are hidden; the chapter is the first, the
// middle or the last one (second argument 0, 1, 2). Folded, the copy must cost what it costs
// unfolded: it writes the same ten items. The counter "grows_MB" is how far the process's peak
// rose above its size while one copy ran. Needs a display (run under xvfb-run).
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>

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

}  // namespace

int main(int argc, char** argv) {
  // No message box may wait for an answer during a run.
  ScopedMessageBoxHook hook;
  return gui_bench::RunBenchmarks(argc, argv, [] { g_windows.clear(); });
}
