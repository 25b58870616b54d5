#include "platform/framework/DeferredCommands.h"

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/modalhook.h>

#include <algorithm>
#include <deque>
#include <utility>
#include <vector>

#include "platform/desktop/DialogOwner.h"
#include "platform/desktop/MainLoopExceptions.h"

namespace {

// Counts the modal dialogs shown now. Message boxes and some choosers run the toolkit's own loop
// and are no modal wx dialog that could be found among the windows, but every one passes here.
// Registered first, it is asked last: a hook that answers a dialog in its place (as tests do) is
// asked before it, and then neither Enter nor Exit comes here.
class ModalCounter : public wxModalDialogHook {
 public:
  ModalCounter() { Register(); }
  int Open() const { return m_open; }

 protected:
  int Enter(wxDialog*) override {
    ++m_open;
    return wxID_NONE;
  }
  void Exit(wxDialog*) override { m_open = std::max(0, m_open - 1); }

 private:
  int m_open = 0;
};

ModalCounter& Modals() {
  static ModalCounter counter;
  return counter;
}

// Made at start-up, before any dialog can be shown.
[[maybe_unused]] const ModalCounter& g_modals = Modals();

struct Transfer {
  unsigned token;
  std::function<void()> cancel;
};

std::vector<Transfer>& Transfers() {
  static std::vector<Transfer> transfers;
  return transfers;
}

struct Deferred {
  const void* owner;
  std::function<void()> action;
};

struct DeferredQueue {
  std::deque<Deferred> actions;
  wxAppConsole* boundTo = nullptr;  // the application whose idle time runs them
  bool running = false;
};

DeferredQueue& Queue() {
  static DeferredQueue queue;
  return queue;
}

void OnIdle(wxIdleEvent& event);

void Unbind() {
  DeferredQueue& queue = Queue();
  if (queue.boundTo) queue.boundTo->Unbind(wxEVT_IDLE, &OnIdle);
  queue.boundTo = nullptr;
}

void OnIdle(wxIdleEvent& event) {
  event.Skip();
  DeferredQueue& queue = Queue();
  if (queue.running) return;
  queue.running = true;
  // An action may show a dialog (a save question) or keep further actions: each runs only while
  // the program is quiet, and what an action keeps runs after the ones kept before it. One that
  // fails is told of as a command is, and the others still run.
  while (!queue.actions.empty() && !AfxIsBusy()) {
    const std::function<void()> action = std::move(queue.actions.front().action);
    queue.actions.pop_front();
    RunAsEventHandler(action);
  }
  queue.running = false;
  if (queue.actions.empty()) Unbind();
}

}  // namespace

bool AfxIsBusy() {
  if (Modals().Open() > 0 || !Transfers().empty() || NewestDialogOwner()) return true;
  const wxEventLoopBase* loop = wxEventLoopBase::GetActive();
  return loop && loop->IsYielding();
}

void AfxRunWhenQuiet(const void* owner, std::function<void()> action) {
  // Without an application there is no idle time, and no dialog or event loop to wait for.
  if (!wxTheApp) {
    action();
    return;
  }
  DeferredQueue& queue = Queue();
  queue.actions.push_back({owner, std::move(action)});
  if (!queue.boundTo) {
    queue.boundTo = wxTheApp;
    queue.boundTo->Bind(wxEVT_IDLE, &OnIdle);
  }
  wxWakeUpIdle();
}

void AfxForgetDeferred(const void* owner) {
  if (!owner) return;
  std::erase_if(Queue().actions, [owner](const Deferred& deferred) { return deferred.owner == owner; });
}

bool AfxDeferDestroyingCommand(std::function<void()> action) {
  if (!AfxIsBusy()) return false;
  // A cancel may end its transfer at once; the list must not change under the loop.
  std::vector<std::function<void()>> cancels;
  for (const Transfer& transfer : Transfers()) cancels.push_back(transfer.cancel);
  for (const auto& cancel : cancels) cancel();
  AfxRunWhenQuiet(nullptr, std::move(action));
  return true;
}

ScopedTransfer::ScopedTransfer(std::function<void()> cancel) {
  static unsigned s_next = 0;
  m_token = ++s_next;
  Transfers().push_back({m_token, std::move(cancel)});
}

ScopedTransfer::~ScopedTransfer() {
  std::erase_if(Transfers(), [this](const Transfer& transfer) { return transfer.token == m_token; });
}
