// Text this process put on the clipboard, asked for through the toolkit as another program asks for
// it (the request is served in the selection handler, outside the main loop's guard), and taken
// inside the process straight from the object that holds it.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>

#include <functional>
#include <new>
#include <string>

#include "platform/base/CodePage.h"
#include "platform/desktop/MainLoopExceptions.h"
#include "platform/desktop/ShiftJisClipboardText.h"
#include "tests/common/AllocationFailure.h"

namespace {

using kesta_test::AllocationFailure;

int g_outOfMemoryTold = 0;

bool CountOutOfMemory() {
  try {
    throw;
  } catch (const std::bad_alloc&) {
    ++g_outOfMemoryTold;
    return true;
  } catch (...) {
    return false;
  }
}

struct ScopedMainLoopHandler {
  ScopedMainLoopHandler() : before(SetMainLoopExceptionHandler(CountOutOfMemory)) { g_outOfMemoryTold = 0; }
  ~ScopedMainLoopHandler() { SetMainLoopExceptionHandler(before); }
  MainLoopExceptionHandler before;
};

// What a pasting program receives.
bool AskAsAnotherProgram(wxTextDataObject& received) {
  wxClipboardLocker lock;
  return !!lock && wxTheClipboard->GetData(received);
}

TEST(ShiftJisClipboardText, AConversionThatFailsRefusesTheRequestAndTellsTheMainLoop) {
  if (!wxTheClipboard->Open()) GTEST_SKIP() << "no clipboard";
  wxTheClipboard->Close();
  ScopedMainLoopHandler handler;
  // Long enough for the conversion to take several allocations.
  std::string text;
  for (int i = 0; i < 4000; ++i) text += "日本語のテキスト abc\r\n";
  {
    wxClipboardLocker lock;
    ASSERT_FALSE(!lock);
    wxTheClipboard->SetData(new CStringClipboardText(CString(text)));
  }
  const long completed = AllocationFailure::ForEachFrom(
      [&](const std::function<void()>& arm) {
        g_outOfMemoryTold = 0;
        wxTextDataObject received;
        arm();
        AskAsAnotherProgram(received);
        const bool failed = AllocationFailure::Disarm();
        // Nothing when refused (the toolkit hands the pasting program no text), else the whole text.
        EXPECT_EQ(WxToCP932(received.GetText()).str(), failed ? std::string() : text);
        wxTheApp->ProcessPendingEvents();
      },
      [&](const AllocationFailure::Failure& failure) {
        ASSERT_FALSE(failure.escaped) << failure.nth << " went out into the toolkit";
        EXPECT_EQ(g_outOfMemoryTold, 1) << failure.nth << " told once, by the main loop";
        // The owner serves the next request anew.
        wxTextDataObject again;
        ASSERT_TRUE(AskAsAnotherProgram(again)) << failure.nth;
        EXPECT_EQ(WxToCP932(again.GetText()).str(), text) << failure.nth;
      });
  EXPECT_GT(completed, 1);
  EXPECT_EQ(g_outOfMemoryTold, 0);
}

TEST(ShiftJisClipboardText, OwnTextIsTheObjectWhileTheClipboardIsOurs) {
  if (!wxTheClipboard->Open()) GTEST_SKIP() << "no clipboard";
  wxTheClipboard->Close();
  {
    wxClipboardLocker lock;
    auto* both = new wxDataObjectComposite;
    both->Add(new CStringClipboardText(CString("箱")), true);
    both->Add(new wxCustomDataObject(wxDataFormat("kesta-test-box")));
    wxTheClipboard->SetData(both);
  }
  ASSERT_NE(OwnClipboardText(), nullptr);
  EXPECT_EQ(OwnClipboardText()->Bytes(), "箱");
  EXPECT_NE(OwnClipboardPart(wxDataFormat("kesta-test-box")), nullptr);
  EXPECT_EQ(OwnClipboardPart(wxDataFormat("kesta-test-other")), nullptr);
  // Text put there in another form is asked for through the toolkit.
  {
    wxClipboardLocker lock;
    wxTheClipboard->SetData(new wxTextDataObject("plain"));
  }
  EXPECT_EQ(OwnClipboardText(), nullptr);
  EXPECT_EQ(OwnClipboardPart(wxDataFormat("kesta-test-box")), nullptr);
}

}  // namespace
