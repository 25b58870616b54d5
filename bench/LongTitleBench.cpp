// An outline window over 100,000 items of the usual shape in which one item near the top has a
// title of 10 MB, against the same outline with a short title there: opening the file until its
// first screen of rows is painted, clicking that item's row (selection, status bar, text pane and
// repaint), and scrolling the screen that shows it. A row whose title is long must cost no more than
// a short one beyond reading the title once. Needs a display: run under xvfb-run.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>

#include "bench/OutlineWindow.h"

namespace {

using outline_window::Window;

constexpr int kItems = 100000;
constexpr size_t kLongTitle = 10 * 1024 * 1024;
// A leaf on level 2 on the first screen; items 3 and 5 are the rows around it.
constexpr int kTitled = 4;

std::unique_ptr<ATREE> MakeOutline(bool longTitle) {
  auto model = outline_window::MakeOutline(kItems);
  std::string title = "長い見出し";
  if (longTitle) {
    const std::string words = "吾輩は猫である。名前はまだ無い。abc 123 ";
    title.reserve(kLongTitle + words.size());
    while (title.size() < kLongTitle) title += words;
  }
  CDirData* item = model->EditDirData(kTitled);
  const std::string_view path = item->m_strPath.str();
  item->m_strPath = std::string(path.substr(0, path.rfind('\x01') + 1)) + title;
  model->MakeTreeData();
  return model;
}

std::map<bool, std::unique_ptr<Window>> g_windows;

// Argument 1: the item has the long title; 0: a short one.
Window* WindowOf(benchmark::State& state) {
  if (!gui_bench::HasDisplay(state)) return nullptr;
  const bool longTitle = state.range(0) != 0;
  std::unique_ptr<Window>& window = g_windows[longTitle];
  if (!window) {
    window = std::make_unique<Window>(longTitle ? "longtitle.kvn" : "shorttitle.kvn",
                                      [longTitle] { return MakeOutline(longTitle); });
  }
  if (!window->IsOpen()) {
    state.SkipWithError("the outline window did not open");
    return nullptr;
  }
  return window.get();
}

void BM_OpenToRows(benchmark::State& state) {
  Window* window = WindowOf(state);
  if (!window) return;
  for (auto _ : state) {
    window->Reopen();
    if (!window->IsOpen()) {
      state.SkipWithError("the outline did not open again");
      return;
    }
  }
  const ATREE& tree = window->doc->GetTree();
  state.counters["items"] = tree.GetDirDataCount();
  state.counters["title_bytes"] = static_cast<double>(tree.GetDirData(kTitled)->m_strPath.GetLength());
}
BENCHMARK(BM_OpenToRows)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A press and release on the row's title, from the row before it, with the repaint.
void BM_ClickRow(benchmark::State& state) {
  Window* window = WindowOf(state);
  if (!window) return;
  COwnerListBox* list = window->list;
  list->SetTopIndex(0);
  const int row = window->doc->GetTree().GetRows().GetRowIndex(kTitled);
  RECT rect;
  list->GetItemRect(row, &rect);
  const int x = rect.left + 120;
  const int y = (rect.top + rect.bottom) / 2;
  auto press = [list, x, y](wxEventType type) {
    wxMouseEvent event(type);
    event.m_x = x;
    event.m_y = y;
    event.m_leftDown = type == wxEVT_LEFT_DOWN;
    event.SetEventObject(list);
    list->GetEventHandler()->ProcessEvent(event);
  };
  for (auto _ : state) {
    state.PauseTiming();
    window->Select(kTitled - 1);
    window->Settle();
    state.ResumeTiming();
    press(wxEVT_LEFT_DOWN);
    press(wxEVT_LEFT_UP);
    window->Settle();
  }
  if (list->GetCurTree() != kTitled) state.SkipWithError("the click did not select the row");
}
BENCHMARK(BM_ClickRow)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The wheel's three rows down and back up, with the repaints, the row staying on screen.
void BM_ScrollOverRow(benchmark::State& state) {
  Window* window = WindowOf(state);
  if (!window) return;
  COwnerListBox* list = window->list;
  list->SetTopIndex(0);
  for (auto _ : state) {
    for (int rotation : {-120, 120}) {
      wxMouseEvent wheel(wxEVT_MOUSEWHEEL);
      wheel.m_wheelRotation = rotation;
      wheel.m_wheelDelta = 120;
      list->GetEventHandler()->ProcessEvent(wheel);
      window->PaintList();
    }
  }
}
BENCHMARK(BM_ScrollOverRow)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return gui_bench::RunBenchmarks(argc, argv, [] { g_windows.clear(); });
}
