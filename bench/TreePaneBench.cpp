// The tree pane of an outline window over a large outline of the usual shape (every tenth item a
// chapter on level 1, some struck through): refilling the list from the model's rows with the row
// measuring, painting one screen at scattered top rows (the cost must not grow with the outline),
// scrolling by the wheel's three rows with the repaint, and tree commands while the text pane shows
// an item of 11 MB against the same commands with a short item shown (the shown item's size must
// not count). Needs a display (run under xvfb-run) and the editing control's library.
#include <benchmark/benchmark.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>

#include <map>
#include <memory>
#include <string>

#include "bench/OutlineWindow.h"
#include "platform/desktop/MessageBox.h"
#include "resources/CommandIds.h"

namespace {

using outline_window::Window;

constexpr size_t kLongText = 11 * 1024 * 1024;
constexpr int kLongTextItems = 100000;

std::map<int, std::unique_ptr<Window>> g_windows;

// Outlines by item count; the one of kLongTextItems holds the long text in item 2.
Window* WindowOf(benchmark::State& state, int items) {
  if (!gui_bench::HasDisplay(state)) return nullptr;
  std::unique_ptr<Window>& window = g_windows[items];
  if (!window) {
    const size_t big = items == kLongTextItems ? kLongText : 0;
    window = std::make_unique<Window>("pane" + std::to_string(items) + ".kvn",
                                      [items, big] { return outline_window::MakeOutline(items, big); });
  }
  if (!window->IsOpen()) {
    state.SkipWithError("the outline window did not open");
    return nullptr;
  }
  return window.get();
}

void BM_RefillList(benchmark::State& state) {
  Window* window = WindowOf(state, static_cast<int>(state.range(0)));
  if (!window) return;
  window->Select(3);
  for (auto _ : state) window->tree->RefillList(-1);
  state.counters["rows"] = window->list->GetCount();
}
BENCHMARK(BM_RefillList)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_PaintScreen(benchmark::State& state) {
  Window* window = WindowOf(state, static_cast<int>(state.range(0)));
  if (!window) return;
  COwnerListBox* list = window->list;
  const wxSize size = list->GetClientSize();
  wxBitmap bitmap(size);
  wxMemoryDC dc(bitmap);
  int top = 0;
  for (auto _ : state) {
    list->SetTopIndex(top);
    list->PaintRows(dc, wxRect(size));
    top = (top + 7919) % list->GetCount();
  }
  list->SetTopIndex(0);
}
BENCHMARK(BM_PaintScreen)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMicrosecond);

void BM_WheelScroll(benchmark::State& state) {
  Window* window = WindowOf(state, static_cast<int>(state.range(0)));
  if (!window) return;
  COwnerListBox* list = window->list;
  const wxSize size = list->GetClientSize();
  wxBitmap bitmap(size);
  wxMemoryDC dc(bitmap);
  list->SetTopIndex(0);
  for (auto _ : state) {
    wxMouseEvent wheel(wxEVT_MOUSEWHEEL);
    wheel.m_wheelRotation = list->GetTopIndex() + 3 < list->GetCount() ? -120 : 120;
    wheel.m_wheelDelta = 120;
    if (wheel.m_wheelRotation > 0) list->SetTopIndex(0);
    list->GetEventHandler()->ProcessEvent(wheel);
    list->PaintRows(dc, wxRect(size));
  }
  list->SetTopIndex(0);
}
BENCHMARK(BM_WheelScroll)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMicrosecond);

// Argument 1: the item of 11 MB is shown; 0: a short item is. Both are sections with one subsection.
// Between rounds nothing shows the item again: a reload of 11 MB would leave the caches and the heap
// as no command of the user finds them, and is not what these commands cost.
int ShownItem(const benchmark::State& state) { return state.range(0) ? 2 : 5; }

// The window with the item shown in its text pane, or nullptr (skipped) where the pane has no
// editing control: without its library beside the program the pane shows nothing, and the item's
// size could not count.
Window* ShowingItem(benchmark::State& state) {
  Window* window = WindowOf(state, kLongTextItems);
  if (!window) return nullptr;
  if (!window->text->GetEditCtrl().HasControl()) {
    state.SkipWithError("the text pane has no editing control (build the Wrila12 library)");
    return nullptr;
  }
  if (window->doc->GetCurrentTree() != ShownItem(state)) window->Select(ShownItem(state));
  return window;
}

// Each round ticks the item or takes its tick away again, as a user who checks and unchecks does.
void BM_CheckWhileShown(benchmark::State& state) {
  Window* window = ShowingItem(state);
  if (!window) return;
  ScopedMessageBoxHook onlyTheItem(IDNO);  // the subsection keeps its own check
  for (auto _ : state) {
    window->Command(ID_TREE_CHECK);
    window->Settle();
  }
}
BENCHMARK(BM_CheckWhileShown)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Adding shows the new item, so the shown text is dropped: that is timed. The undo after it (not
// timed) shows the item again.
void BM_AddSiblingWhileShown(benchmark::State& state) {
  Window* window = ShowingItem(state);
  if (!window) return;
  for (auto _ : state) {
    window->Command(ID_TREE_ADD_SIBLING);
    window->Settle();
    state.PauseTiming();
    window->Command(ID_EDIT_UNDO);
    window->Settle();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_AddSiblingWhileShown)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_FoldWhileShown(benchmark::State& state) {
  Window* window = ShowingItem(state);
  if (!window) return;
  for (auto _ : state) {
    window->Command(ID_TREE_HIDE_OR_UP);  // the item's subsection folds; the item stays current
    window->Settle();
    state.PauseTiming();
    window->Command(ID_TREE_SHOW_ALL_BELOW);
    window->Settle();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_FoldWhileShown)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Undoing a command that left the shown item's text as it was (a check).
void BM_UndoWhileShown(benchmark::State& state) {
  Window* window = ShowingItem(state);
  if (!window) return;
  ScopedMessageBoxHook onlyTheItem(IDNO);
  for (auto _ : state) {
    state.PauseTiming();
    window->Command(ID_TREE_CHECK);
    window->Settle();
    state.ResumeTiming();
    window->Command(ID_EDIT_UNDO);
    window->Settle();
  }
}
BENCHMARK(BM_UndoWhileShown)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return gui_bench::RunBenchmarks(argc, argv, [] { g_windows.clear(); });
}
