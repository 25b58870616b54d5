// The text pane in the program's outline window, with the work the main loop does after every key
// and at every idle turn: the update handlers of the menus and bars ask the pane and the control
// what they may do (is there a selection, what is on the caret's line), and those answers must not
// grow with the text. The item holds a short text (argument 0) or a text of 600,000 lines, 22 MB
// (1: the caret at its end; 2: the whole text selected).
//
// BM_TypeAtTheEnd: a character typed at the caret, the idle turn after it and the repaint.
// BM_IdleTurn: one idle turn with nothing typed, what the pane costs while the user only reads.
// Needs a display (run under xvfb-run).
#include <benchmark/benchmark.h>
#include <wx/app.h>

#include <map>
#include <memory>
#include <string>

#include "bench/OutlineWindow.h"
#include "bench/TypedChar.h"
#include "platform/com/WrilaControlIds.h"
#include "platform/desktop/EditCommandIds.h"
#include "platform/desktop/MessageBox.h"

namespace {

using outline_window::Window;

constexpr int kLongLines = 600000;
constexpr int kShortItem = 3;
constexpr int kLongItem = 2;

std::unique_ptr<Window> g_window;

Window* TheWindow(benchmark::State& state) {
  if (!gui_bench::HasDisplay(state)) return nullptr;
  if (!g_window) {
    g_window = std::make_unique<Window>("pane-update.kvn", [] {
      auto model = outline_window::MakeOutline(100);
      // Lines of 36 bytes: 22 MB in all.
      const std::string line = "吾輩は猫である。名前はまだ無い。\r\n";
      std::string text;
      text.reserve(line.size() * kLongLines);
      for (int i = 0; i < kLongLines; ++i) text += line;
      model->EditDirData(kLongItem)->SetText(text.c_str());
      return model;
    });
  }
  if (!g_window->IsOpen()) {
    state.SkipWithError("the outline window did not open");
    return nullptr;
  }
  return g_window.get();
}

// The item shown with the caret at its text's end, or the whole text selected, and the control
// holding the focus, as after the user's click into the pane.
wxWindow* Prepare(Window& window, int shape) {
  window.Select(shape == 0 ? kShortItem : kLongItem);
  window.Settle();
  CWrilaCtrl& edit = window.text->GetEditCtrl();
  edit.ExecCommand(ID_WRILA_TEXTEND);
  if (shape == 2) edit.ExecCommand(ID_EDIT_SELECT_ALL);
  wxWindow* control = edit.GetControlWindow();
  control->SetFocus();
  wxTheApp->ProcessIdle();
  window.Settle();
  return control;
}

void BM_TypeAtTheEnd(benchmark::State& state) {
  Window* window = TheWindow(state);
  if (!window) return;
  wxWindow* control = Prepare(*window, static_cast<int>(state.range(0)));
  for (auto _ : state) {
    bench::TypeChar(control);
    wxTheApp->ProcessIdle();
    window->Settle();
  }
  window->Select(0);
}
BENCHMARK(BM_TypeAtTheEnd)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Repetitions(5)->DisplayAggregatesOnly(true);

void BM_IdleTurn(benchmark::State& state) {
  Window* window = TheWindow(state);
  if (!window) return;
  Prepare(*window, static_cast<int>(state.range(0)));
  for (auto _ : state) wxTheApp->ProcessIdle();
  window->Select(0);
}
BENCHMARK(BM_IdleTurn)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->DisplayAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
  // No message box may wait for an answer during a run.
  ScopedMessageBoxHook hook;
  return gui_bench::RunBenchmarks(argc, argv, [] { g_window.reset(); });
}
