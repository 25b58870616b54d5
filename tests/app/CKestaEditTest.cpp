/*
 * Tests that the edit control opens the input method with its own font while focused when the view
 * option is on, and leaves the open state alone when it is off. Focus events go straight to the
 * control's event handler, so no real window focus is needed.
 */
#include <gtest/gtest.h>
#include <wx/frame.h>

#include "app/CKestaEdit.h"
#include "app/CKestavonApp.h"
#include "foundation/SettingAccess.h"
#include "foundation/SettingsTable.h"
#include "platform/desktop/InputMethod.h"
#include "tests/common/TestSupport.h"

namespace {

class KestaEditTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!kesta_test::HasGui()) GTEST_SKIP() << "no display";
    // The app's profile points at a temporary file, so the settings the tests write never touch
    // the user's.
    m_app.m_pszProfileName = (kesta_test::MakeTempDir("kestaedit") + "/kesta32.conf").c_str();
    m_frame = new wxFrame(nullptr, wxID_ANY, "edit");
    m_edit = new CKestaEdit(m_frame, 103);
    m_edit->SetFont(wxFontInfo(13).FaceName("Noto Sans CJK JP"));
    m_context = ImmGetContext(m_edit);
    // Every test starts with the input method closed.
    ImmSetOpenStatus(m_context, FALSE);
  }
  void TearDown() override {
    // Destroying the frame also destroys its child edit control.
    if (m_frame) m_frame->Destroy();
    // Closed again, so one test's state cannot leak into the next.
    if (m_context) ImmSetOpenStatus(m_context, FALSE);
  }
  void Focus(wxEventType type) {
    wxFocusEvent event(type, m_edit->GetId());
    event.SetEventObject(m_edit);
    m_edit->GetEventHandler()->ProcessEvent(event);
  }
  CKestavonApp m_app;
  wxFrame* m_frame = nullptr;
  CKestaEdit* m_edit = nullptr;
  HIMC m_context = nullptr;
};

TEST_F(KestaEditTest, OpensTheInputMethodWithItsFontWhileFocusedWhenTheOptionIsOn) {
  WriteSetting(Settings::View::Ime, 1);
  Focus(wxEVT_SET_FOCUS);
  EXPECT_TRUE(ImmGetOpenStatus(m_context));
  LOGFONT font{};
  ASSERT_TRUE(ImmGetCompositionFont(m_context, &font));
  EXPECT_STREQ(font.lfFaceName, "Noto Sans CJK JP");
  Focus(wxEVT_KILL_FOCUS);
  EXPECT_FALSE(ImmGetOpenStatus(m_context));
}

TEST_F(KestaEditTest, LeavesTheUsersInputMethodStateAloneWhenTheOptionIsOff) {
  WriteSetting(Settings::View::Ime, 0);
  ImmSetOpenStatus(m_context, TRUE);
  Focus(wxEVT_KILL_FOCUS);
  EXPECT_TRUE(ImmGetOpenStatus(m_context));
  ImmSetOpenStatus(m_context, FALSE);
  Focus(wxEVT_SET_FOCUS);
  EXPECT_FALSE(ImmGetOpenStatus(m_context));
}

}  // namespace
