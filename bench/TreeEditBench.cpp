// Tree commands that change many items at once, in an outline window with its text pane, run as the
// user runs them (commit, undo step, model change, mark list, refill, text pane): pasting 10,000
// copied items, deleting 10,000 ticked items and moving a 10,000-item subtree, in outlines of about
// 100,000 and 1,000,000 items; and the time until the move picker and the delete-several picker are
// up over the whole outline, filled and painted, which is what the user waits for before picking,
// and the same for the picker of the text pane's tree link command.
// The outline holds the 10,000-item subtree S and filler in the usual shape of a large document.
// Needs a display: run under xvfb-run.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>

#include "bench/OutlineWindow.h"
#include "resources/CommandIds.h"
#include "shell/TreeLinkPicker.h"
#include "textarea/CIEditView.h"
#include "treeview/CTreePickerDlg.h"
#include "treeview/TreeClipboard.h"

namespace {

using outline_window::Answers;
using outline_window::Window;

constexpr int kChange = 10000;
constexpr int kChapter = 10;

// The 10,000-item subtree S, then filler in the shape of a large document: every tenth item a
// chapter on level 1 with levels 2 and 3 below it, every seventh struck through, each with a text.
std::unique_ptr<ATREE> MakeOutline(int items) {
  auto tree = std::make_unique<ATREE>();
  tree->AddDirData(std::make_unique<CDirData>("Top"));
  tree->AddDirData(std::make_unique<CDirData>("Top\x01S"));
  for (int i = 1; i < kChange; ++i)
    tree->AddDirData(std::make_unique<CDirData>(CString("Top\x01S\x01s") + std::to_string(i).c_str()));
  const int filler = std::max(kChapter, items - kChange - 1) / kChapter * kChapter;
  std::string paths[4] = {"Top"};
  for (int i = 1; i <= filler; ++i) {
    // A grandchild never comes straight after its chapter.
    const int level = i % kChapter == 1 ? 1 : (i % 3 == 0 && i % kChapter != 2 ? 3 : 2);
    paths[level] = paths[level - 1] + "\x01" + (level == 1 ? "F" : "f") + std::to_string(i);
    auto item = std::make_unique<CDirData>(paths[level].c_str());
    item->SetText("本文\r\n");
    if (i % 7 == 0) item->m_nStatus |= 2;
    tree->AddDirData(std::move(item));
  }
  tree->MakeTreeData();
  return tree;
}

std::map<int, std::unique_ptr<Window>> g_windows;

Window* WindowOf(benchmark::State& state) {
  if (!gui_bench::HasDisplay(state)) return nullptr;
  const int items = static_cast<int>(state.range(0));
  std::unique_ptr<Window>& window = g_windows[items];
  if (!window) window = std::make_unique<Window>("edit" + std::to_string(items) + ".kvn", [items] { return MakeOutline(items); });
  if (!window->IsOpen()) {
    state.SkipWithError("the outline window did not open");
    return nullptr;
  }
  return window.get();
}

// The last filler chapter.
int LastChapter(Window& window) { return window.doc->GetTree().GetDirDataCount() - kChapter; }

void BM_Paste10000Items(benchmark::State& state) {
  Window* window = WindowOf(state);
  if (!window) return;
  const ATREE& tree = window->doc->GetTree();
  tree_clipboard::Put(tree.GetSubtreeRecords(1, FALSE), "S");
  outline_window::TimeWithUndo(state, *window, LastChapter(*window),
                               [window] { window->Command(ID_EDIT_PASTE_CHILD); });
}
BENCHMARK(BM_Paste10000Items)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_DeleteSeveral10000Items(benchmark::State& state) {
  Window* window = WindowOf(state);
  if (!window) return;
  const int count = window->doc->GetTree().GetDirDataCount();
  const int step = std::max(1, (count - 1) / kChange);
  Answers tick([&](wxDialog* dialog) {
    auto* multi = dynamic_cast<CTreeMultiDlg*>(dialog);
    for (int i = 1, n = 0; i < count && n < kChange; i += step, ++n) multi->m_checkArray.Add(static_cast<UINT>(i));
    return static_cast<int>(wxID_OK);
  });
  outline_window::TimeWithUndo(state, *window, 1, [window] { window->Command(ID_TREE_DELETE_SEVERAL); });
}
BENCHMARK(BM_DeleteSeveral10000Items)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_Move10000ItemSubtree(benchmark::State& state) {
  Window* window = WindowOf(state);
  if (!window) return;
  const int target = LastChapter(*window);
  Answers pick([target](wxDialog* dialog) {
    dynamic_cast<CTreeMoveDlg*>(dialog)->m_nIndex = target;
    return static_cast<int>(wxID_OK);
  });
  outline_window::TimeWithUndo(state, *window, 1, [window] { window->Command(ID_TREE_MOVE); });
}
BENCHMARK(BM_Move10000ItemSubtree)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// The picker comes up over the whole outline and is cancelled once it has painted.
void ShowPicker(benchmark::State& state, int command) {
  Window* window = WindowOf(state);
  if (!window) return;
  Answers show(outline_window::ShowThenCancel);
  window->Select(LastChapter(*window));
  for (auto _ : state) {
    window->Command(command);
    window->Settle();
  }
}

void BM_MovePickerShown(benchmark::State& state) { ShowPicker(state, ID_TREE_MOVE); }
BENCHMARK(BM_MovePickerShown)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_DeleteSeveralPickerShown(benchmark::State& state) { ShowPicker(state, ID_TREE_DELETE_SEVERAL); }
BENCHMARK(BM_DeleteSeveralPickerShown)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// The third picker: the tree link command's, from the text pane.
void BM_TreeLinkPickerShown(benchmark::State& state) {
  Window* window = WindowOf(state);
  if (!window) return;
  Installed<CTreePicker, ITreePicker> picker;
  Answers show(outline_window::ShowThenCancel);
  window->Select(LastChapter(*window));
  for (auto _ : state) {
    wxCommandEvent link(wxEVT_MENU, ID_EDIT_INSERT_TREE_LINK);
    window->text->GetEventHandler()->ProcessEvent(link);
    window->Settle();
  }
}
BENCHMARK(BM_TreeLinkPickerShown)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return gui_bench::RunBenchmarks(argc, argv, [] { g_windows.clear(); });
}
