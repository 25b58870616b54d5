// The account settings and the web search setting, driven inside their modal loops: what each
// writes to the settings and what the running program keeps.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <wx/checkbox.h>
#include <wx/textctrl.h>

#include "app/CKestavonApp.h"
#include "foundation/PasswordScramble.h"
#include "foundation/SettingsTable.h"
#include "online/CNetSearchDlg.h"
#include "online/CWebAcountDlg.h"
#include "platform/framework/CWinApp.h"
#include "platform/base/CodePage.h"
#include "tests/common/TestSupport.h"
#include "tests/model/ModelTestSupport.h"

using kesta_test::HasGui;
using kesta_test::MakeTempDir;
using model_test::DialogDriver;
using model_test::PressButton;
using model_test::Steps;
using model_test::Type;

namespace {

// Used as the default for reads, so a key never written differs from one written as an empty
// string.
constexpr char kUnset[] = "<unset>";

class OnlineDialogsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Skipped before the profile is set, so a test without a display touches no settings.
    if (!HasGui()) GTEST_SKIP() << "needs a display";
    m_app.m_pszProfileName = (m_dir + "/kesta32.conf").c_str();
  }
  static CString Stored(const char* key) { return AfxGetProfileString("System", key, kUnset); }
  // The cast holds only for ids that name text controls, such as the password and URL boxes.
  static CString Shown(wxDialog* dialog, int id) {
    return WxToCP932(static_cast<wxTextCtrl*>(dialog->FindWindow(id))->GetValue());
  }

  std::string m_dir = MakeTempDir("onlinedlg");
  CKestavonApp m_app;
};

}  // namespace

TEST_F(OnlineDialogsTest, AnUntouchedPasswordBoxWritesNothingAndKeepsThePassword) {
  m_app.GetWebAccount().SetId("a@example.jp");
  m_app.GetWebAccount().SetPassword("secret");
  CString shown;
  {
    // Only the mail changes: the running program takes it, the settings do not.
    DialogDriver driver({Steps({[&](wxDialog* d) { shown = Shown(d, CWebAcountDlg::IDC_PASSWORD); },
                                Type(CWebAcountDlg::IDC_MAIL, "b@example.jp"), PressButton(IDOK)})});
    EditWebAccount();
  }
  // The box shows the placeholder instead of the stored password. Because the box was left as it
  // was, the in-memory password keeps its old value.
  EXPECT_EQ(shown, CWebAcountDlg::kPlaceholder);
  EXPECT_EQ(m_app.GetWebAccount().GetId(), "b@example.jp");
  EXPECT_EQ(m_app.GetWebAccount().GetPassword(), "secret");
  EXPECT_EQ(Stored("WebID"), kUnset);
  EXPECT_EQ(Stored("WP"), kUnset);
}

TEST_F(OnlineDialogsTest, ClearingThePlaceholderWritesAnEmptyPasswordAndAnEmptyBoxFromTheStartWritesNothing) {
  m_app.GetWebAccount().SetId("a@example.jp");
  m_app.GetWebAccount().SetPassword("secret");
  {
    // Clearing the placeholder counts as a change, so OK writes an empty password and, with it,
    // the mail.
    DialogDriver driver({Steps({Type(CWebAcountDlg::IDC_PASSWORD, ""), PressButton(IDOK)})});
    EditWebAccount();
  }
  EXPECT_EQ(Stored("WP"), "");
  EXPECT_EQ(Stored("WebID"), "a@example.jp");
  EXPECT_EQ(m_app.GetWebAccount().GetPassword(), "");
  // The file that held a password is its owner's alone.
  struct stat st {};
  ASSERT_EQ(stat((m_dir + "/kesta32.conf").c_str(), &st), 0);
  // Masking with 077 keeps the group and other permission bits, which must all be zero.
  EXPECT_EQ(st.st_mode & 077, 0u);

  // Without a password the box starts empty; OK on it writes nothing.
  AfxWriteProfileString("System", "WP", nullptr);
  CString shown = kUnset;
  {
    DialogDriver driver({Steps({[&](wxDialog* d) { shown = Shown(d, CWebAcountDlg::IDC_PASSWORD); }, PressButton(IDOK)})});
    EditWebAccount();
  }
  EXPECT_EQ(shown, "");
  EXPECT_EQ(Stored("WP"), kUnset);
}

TEST_F(OnlineDialogsTest, ANewPasswordIsStoredScrambledWithItsMail) {
  {
    DialogDriver driver({Steps({Type(CWebAcountDlg::IDC_MAIL, "c@example.jp"), Type(CWebAcountDlg::IDC_PASSWORD, "pw1"),
                                PressButton(IDOK)})});
    EditWebAccount();
  }
  EXPECT_EQ(m_app.GetWebAccount().GetPassword(), "pw1");
  EXPECT_EQ(Stored("WebID"), "c@example.jp");
  const CString stored = Stored("WP");
  // The stored value unscrambles with the web key and 8 back to the typed password. The next check
  // shows the plain text appears nowhere in the file.
  EXPECT_EQ(UnscramblePassword(stored, kWebPasswordKey, 8), "pw1");
  EXPECT_EQ(kesta_test::ReadBytes(m_dir + "/kesta32.conf").find("pw1"), std::string::npos);
}

// Cancel writes nothing, even after the URL was typed. The dialog first shows the default URL with
// UTF-8 on.
TEST_F(OnlineDialogsTest, WebSearchSettingStartsFromItsDefaultsAndIsWrittenOnlyOnOk) {
  CString url;
  bool utf8 = false;
  {
    DialogDriver driver({Steps({[&](wxDialog* d) {
                                  url = Shown(d, CNetSearchDlg::IDC_URL);
                                  utf8 = static_cast<wxCheckBox*>(d->FindWindow(CNetSearchDlg::IDC_UTF8))->GetValue();
                                },
                                Type(CNetSearchDlg::IDC_URL, "http://x/?q=%s"), PressButton(IDCANCEL)})});
    EditNetSearchSettings();
  }
  EXPECT_EQ(url, Settings::System::NetSearch.def);
  EXPECT_TRUE(url.Right(11) == "search?q=%s");
  EXPECT_TRUE(utf8);
  EXPECT_EQ(Stored("NetSearch"), kUnset);
  EXPECT_EQ(Stored("NetSearchUni"), kUnset);
  {
    DialogDriver driver({Steps({Type(CNetSearchDlg::IDC_URL, "http://x/?q=%s&t=%t"),
                                [](wxDialog* d) { static_cast<wxCheckBox*>(d->FindWindow(CNetSearchDlg::IDC_UTF8))->SetValue(false); },
                                PressButton(IDOK)})});
    EditNetSearchSettings();
  }
  EXPECT_EQ(Stored("NetSearch"), "http://x/?q=%s&t=%t");
  // Read with default 1, so the 0 proves that the unticked box was written.
  EXPECT_EQ(AfxGetProfileInt("System", "NetSearchUni", 1), 0);
}
