// The background dialog: the preview's colours (defaults for short fields), the colour buttons
// writing six digits, the image name, OK storing the fields and Cancel leaving the style alone.
#include <gtest/gtest.h>

#include <wx/bitmap.h>
#include <wx/checkbox.h>
#include <wx/dcmemory.h>
#include <wx/textctrl.h>

#include <memory>
#include <string>

#include "convert/CBackDlg.h"
#include "platform/base/CodePage.h"
#include "platform/base/ColorRef.h"
#include "platform/desktop/DlgItem.h"
#include "platform/desktop/MessageBox.h"
#include "tests/common/TestSupport.h"
#include "tests/convert/DialogDriving.h"

namespace {

// Overrides both pickers: the colour picker hands back m_chosen, which a test may set before
// showing, and the image picker a fixed full path; both report that a choice was made.
class TestDialog : public CBackDlg {
 public:
  TestDialog() : CBackDlg(nullptr) {}
  COLORREF m_chosen = RGB(255, 0, 0);

 protected:
  BOOL ChooseColor(COLORREF& color) override {
    color = m_chosen;
    return TRUE;
  }
  BOOL ChooseImage(CString& path) override {
    path = "/home/u/画像/bg.gif";
    return TRUE;
  }
};

// Reads an edit field and converts its text to CP932 bytes, so it compares directly with the
// narrow strings below.
std::string Field(wxWindow* d, int id) { return WxToCP932(DlgEdit(d, id)->GetValue()).str(); }

// Whether the preview, drawn into a bitmap, shows the colour anywhere.
bool PreviewShows(CBackPreview* preview, COLORREF color) {
  // Renders the preview off screen. Draw paints into a memory DC over a bitmap of the client size,
  // the bitmap is deselected before it is converted, and every pixel is then compared as an RGB
  // value.
  const wxSize size = preview->GetClientSize();
  wxBitmap bitmap(size.x, size.y);
  wxMemoryDC dc(bitmap);
  preview->Draw(dc);
  dc.SelectObject(wxNullBitmap);
  const wxImage image = bitmap.ConvertToImage();
  for (int y = 0; y < size.y; ++y) {
    for (int x = 0; x < size.x; ++x) {
      if (RGB(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)) == color) return true;
    }
  }
  return false;
}

class CBackDlgTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!kesta_test::HasGui()) GTEST_SKIP() << "needs a display";
    // Each test points the settings at a kesta32.ini in its own temporary folder.
    m_settings = std::make_unique<kesta_test::ScopedSettingsFile>(kesta_test::MakeTempDir("back") + "/kesta32.ini");
  }
  std::unique_ptr<kesta_test::ScopedSettingsFile> m_settings;
};

TEST_F(CBackDlgTest, AnEmptyBackgroundPreviewsGreyAndIsStoredEmpty) {
  TestDialog dialog;
  // Only the link colour is given. The preview must show the grey default for the empty background
  // and this red link, and the visited colour falls back to 800080.
  dialog.m_style.m_strLink = "FF0000";
  std::string backShown = "?";
  bool grey = false, red = false;
  // The callback runs against the shown dialog, and its OK click is what ends DoModal below.
  WhenShown run([&](wxDialog* d) {
    backShown = Field(d, CBackDlg::IDC_BACK_COLOR);
    auto* preview = static_cast<TestDialog*>(d)->GetPreview();
    grey = PreviewShows(preview, RGB(0xC0, 0xC0, 0xC0));
    red = PreviewShows(preview, RGB(255, 0, 0));
    Click(d, IDOK);
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(backShown, "");
  EXPECT_TRUE(grey);
  EXPECT_TRUE(red);
  EXPECT_EQ(dialog.GetPreview()->m_crVisited, RGB(0x80, 0x00, 0x80));
  EXPECT_EQ(dialog.m_style.m_strBgColor, "");
  EXPECT_EQ(dialog.m_style.m_strLink, "FF0000");
}

TEST_F(CBackDlgTest, ColourButtonsWriteSixDigitsAndOkStoresTheFields) {
  TestDialog dialog;
  // Blue 0F is a single digit, so the expected text 12AB0F shows each channel padded to two hex
  // digits.
  dialog.m_chosen = RGB(0x12, 0xAB, 0x0F);
  std::string textShown;
  COLORREF previewText = 0;
  WhenShown run([&](wxDialog* d) {
    Click(d, CBackDlg::IDC_TEXT_CHOOSE);
    textShown = Field(d, CBackDlg::IDC_TEXT_COLOR);
    previewText = static_cast<TestDialog*>(d)->GetPreview()->m_crText;
    // Browse takes the fixed path from ChooseImage, but the stored background is only its file
    // name, bg.gif.
    Click(d, CBackDlg::IDC_BROWSE);
    DlgCheck(d, CBackDlg::IDC_FIXED)->SetValue(true);
    Click(d, IDOK);
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(textShown, "12AB0F");
  EXPECT_EQ(previewText, RGB(0x12, 0xAB, 0x0F));
  EXPECT_EQ(dialog.m_style.m_strText, "12AB0F");
  EXPECT_EQ(dialog.m_style.m_strBackground, "bg.gif");
  EXPECT_EQ(dialog.m_style.m_bFixed, 1);
}

TEST_F(CBackDlgTest, CancelLeavesTheStyleAsItWas) {
  TestDialog dialog;
  dialog.m_style.m_strBgColor = "FFFFFF";
  // The style is copied before showing. The colour and browse buttons change the dialog, and
  // Cancel must leave m_style equal to this copy.
  const CBodyStyle before = dialog.m_style;
  WhenShown run([&](wxDialog* d) {
    Click(d, CBackDlg::IDC_BACK_CHOOSE);
    Click(d, CBackDlg::IDC_BROWSE);
    Click(d, IDCANCEL);
  });
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_TRUE(dialog.m_style == before);
}

}  // namespace

// The caller's tag: OK with nothing changed keeps it as it stands (none given to a document that
// had none, another program's form kept); a change writes the tag anew.
TEST_F(CBackDlgTest, OkWithNothingChangedKeepsTheCallersTag) {
  // Both an empty tag and a lowercase tag in another program's form must come back byte for byte,
  // with EditBodyTag returning false when OK changes nothing.
  for (const char* stored : {"", "<body bgcolor=#ff0000 text='#000000'>"}) {
    CString tag = stored;
    WhenShown run([&](wxDialog* d) { Click(d, IDOK); });
    EXPECT_FALSE(EditBodyTag(nullptr, tag)) << stored;
    EXPECT_EQ(tag, stored);
  }
  CString tag;
  // Ticking the fixed box alone is a change. The tag is rewritten from the record, so the empty
  // tag becomes a BODY tag holding only BGPROPERTIES.
  WhenShown run([&](wxDialog* d) {
    DlgCheck(d, CBackDlg::IDC_FIXED)->SetValue(true);
    Click(d, IDOK);
  });
  EXPECT_TRUE(EditBodyTag(nullptr, tag));
  EXPECT_EQ(tag, "<BODY BGPROPERTIES=\"FIXED\">");
}
