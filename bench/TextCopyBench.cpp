// The tree pane's text copy (テキストコピー) of one chapter of ten items in an outline window of
// 100,000 items, through the command as the user runs it: the chapter's text made as the text
// output writes it and put on the clipboard. The outline is unfolded (first argument 0) or folded
// below its chapters (1), so that the chapter's items are hidden; the chapter is the first, the
// middle or the last one (second argument 0, 1, 2). Folded, the copy must cost what it costs
// unfolded: it writes the same ten items. The counter "grows_MB" is how far the process's peak
// rose above its size while one copy ran.
//
// BM_TextCopyOfTheOutline copies the whole outline from its top item, the outline of
// bench/FoldShapes.h at 10,000, 100,000 and 1,000,000 items, folded in the shape of the second
// argument: the folded copy must cost what the unfolded one costs. The process holds one outline
// window at a time, as the user's does: the unfolded outline is copied first in a window of its own,
// closed before the folded one opens. Its time is the folded copy's (real time), "grows_MB" how far
// the peak rose above the size before a copy; "unfolded_ms" and "unfolded_grows_MB" are the
// unfolded copy's, "folded_x" the folded time over the unfolded.
//
// BM_PasteOfTheOutlineCopy pastes the unfolded outline of 100,000 items (20 MB of text) copied from
// its top item. Argument 0: another program pastes it, served as the toolkit's selection handler
// serves a request, the size asked and then the bytes (the conversion to the desktop's UTF-8 is
// made here, at paste time). Argument 1: it is pasted into the program's own text pane, at the end
// of a short item's text, repainted (undone again after each round, untimed); "idle_ms" is one turn
// of the main loop's idle work with the pasted text in the pane and the caret at its end: what the
// pane costs while the user only reads. Needs a display (run under xvfb-run).
#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>

#include <time.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/FoldShapes.h"
#include "bench/Median.h"
#include "bench/OutlineWindow.h"
#include "bench/ProcessMemory.h"
#include "platform/com/WrilaControlIds.h"
#include "platform/desktop/EditCommandIds.h"
#include "platform/desktop/MessageBox.h"
#include "resources/CommandIds.h"
#include "shell/OutlineTextBuilder.h"

namespace {

using outline_window::Window;

constexpr int kItems = 100000;

std::map<bool, std::unique_ptr<Window>> g_windows;

Window* WindowOf(benchmark::State& state, bool folded) {
  if (!gui_bench::HasDisplay(state)) return nullptr;
  // Only the window asked for is kept: the process holds one outline, as the user's does.
  std::erase_if(g_windows, [folded](const auto& entry) { return entry.first != folded; });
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

// One copy through the command as the user runs it, in seconds, and how far the process's peak
// rose above its size before it, in MB.
struct CopyCost {
  double seconds = 0;
  double growsMB = 0;
};

CopyCost CopyOnce(Window& window) {
  window.Settle();
  bench::ResetPeak();
  const long before = bench::StatusKb("VmRSS");
  const double start = Now();
  window.Command(ID_FILE_TEXT_COPY);
  window.Settle();
  CopyCost cost;
  cost.seconds = Now() - start;
  cost.growsMB = static_cast<double>(bench::StatusKb("VmHWM") - before) / 1024;
  return cost;
}

std::unique_ptr<Window> OpenShaped(int items, int shape) {
  return std::make_unique<Window>(std::string("copy-") + fold_shapes::Name(shape) + ".kvn", [items, shape] {
    const std::string line(outline_window::kTextBytes / 4 - 2, 'x');
    auto model = fold_shapes::MakeOutline(items, line + "\r\n" + line + "\r\n" + line + "\r\n" + line + "\r\n");
    fold_shapes::Fold(*model, shape);
    return model;
  });
}

// The unfolded outline's copy at each size, timed in a window of its own that is closed again, so
// that the folded one is timed in a process that holds one outline, as the user's does.
std::map<int, CopyCost> g_unfolded;

const CopyCost* UnfoldedCopy(int items) {
  auto found = g_unfolded.find(items);
  if (found != g_unfolded.end()) return &found->second;
  const std::unique_ptr<Window> window = OpenShaped(items, fold_shapes::kUnfolded);
  if (!window->IsOpen()) return nullptr;
  window->Select(0);
  std::vector<double> seconds;
  CopyCost cost;
  for (int k = 0; k < 3; ++k) {
    const CopyCost one = CopyOnce(*window);
    seconds.push_back(one.seconds);
    cost.growsMB = std::max(cost.growsMB, one.growsMB);
  }
  cost.seconds = Median(seconds);
  return &g_unfolded.emplace(items, cost).first->second;
}

void BM_TextCopyOfTheOutline(benchmark::State& state) {
  if (!gui_bench::HasDisplay(state)) return;
  const int items = static_cast<int>(state.range(0));
  const int shape = static_cast<int>(state.range(1));
  Installed<OutlineTextBuilder, IOutlineTextOutput> output;
  const CopyCost* unfolded = UnfoldedCopy(items);
  const std::unique_ptr<Window> window = unfolded ? OpenShaped(items, shape) : nullptr;
  if (!window || !window->IsOpen()) {
    state.SkipWithError("the outline window did not open");
    return;
  }
  state.SetLabel(fold_shapes::Name(shape));
  window->Select(0);
  double seconds = 0, grows = 0;
  for (auto _ : state) {
    const CopyCost cost = CopyOnce(*window);
    state.SetIterationTime(cost.seconds);
    seconds += cost.seconds;
    grows = std::max(grows, cost.growsMB);
  }
  state.counters["grows_MB"] = grows;
  state.counters["unfolded_ms"] = unfolded->seconds * 1e3;
  state.counters["unfolded_grows_MB"] = unfolded->growsMB;
  state.counters["folded_x"] = seconds / static_cast<double>(state.iterations()) / unfolded->seconds;
}
BENCHMARK(BM_TextCopyOfTheOutline)
    ->ArgsProduct({{10000, 100000, 1000000},
                   {fold_shapes::kTop, fold_shapes::kFoldedChapters, fold_shapes::kEveryOtherChapter, fold_shapes::kChain,
                    fold_shapes::kNested}})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

void BM_PasteOfTheOutlineCopy(benchmark::State& state) {
  Window* window = WindowOf(state, false);
  if (!window) return;
  Installed<OutlineTextBuilder, IOutlineTextOutput> output;
  window->Select(0);
  window->Command(ID_FILE_TEXT_COPY);
  window->Settle();
  wxDataObject* copied = wxTheClipboard->GTKGetDataObject(wxTheClipboard->GTKGetClipboardAtom());
  if (!copied) {
    state.SkipWithError("the copy is not on the clipboard");
    return;
  }
  const bool intoThePane = state.range(0) != 0;
  CWrilaCtrl& edit = window->text->GetEditCtrl();
  constexpr int kShortItem = 3;
  if (intoThePane) window->Select(kShortItem);
  std::vector<double> idle;
  size_t served = 0;
  for (auto _ : state) {
    if (!intoThePane) {
      const double start = Now();
      const size_t size = copied->GetDataSize(wxDF_UNICODETEXT);
      const std::unique_ptr<char[]> bytes(new char[size + 1]);
      copied->GetDataHere(wxDF_UNICODETEXT, bytes.get());
      state.SetIterationTime(Now() - start);
      served = size;
      continue;
    }
    edit.ExecCommand(ID_WRILA_TEXTEND);
    window->Settle();
    const double start = Now();
    wxCommandEvent paste(wxEVT_MENU, ID_EDIT_PASTE);
    window->text->ProcessWindowEvent(paste);
    window->Settle();
    state.SetIterationTime(Now() - start);
    const double idleStart = Now();
    wxTheApp->ProcessIdle();
    idle.push_back(Now() - idleStart);
    edit.ExecCommand(ID_EDIT_UNDO);
    window->Settle();
  }
  if (intoThePane) {
    state.counters["idle_ms"] = Median(idle) * 1e3;
    window->Select(0);
  } else {
    state.counters["served_MB"] = static_cast<double>(served) / (1024 * 1024);
  }
}
BENCHMARK(BM_PasteOfTheOutlineCopy)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
  // No message box may wait for an answer during a run.
  ScopedMessageBoxHook hook;
  return gui_bench::RunBenchmarks(argc, argv, [] { g_windows.clear(); });
}
