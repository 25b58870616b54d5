/*
 * Drives the list-based pages, the keyboard page and the display page through the property frame,
 * so that each test acts like a user and then checks what reached the control. A test creates a
 * control and writes starting values to it through dispatch puts. It runs the frame with one or
 * more page classes, works the page's controls inside the driver callback, and presses OK or
 * Cancel. Afterwards it reads the properties back. The helpers reach the shared list by its id and
 * produce its selections, keys and label edits. FaceWords and Bound walk a collection property by
 * its count and its 1-based item calls.
 */
#include <gtest/gtest.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/statbox.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/base/CodePage.h"
#include "platform/com/Bstr.h"
#include "platform/com/SafeArray.h"
#include "control/component/WrilaInterfaces.h"
#include "tests/component/PageDriving.h"

using namespace component_test;

namespace {

const CLSID kKinsokuPage = WrilaId(0xE7EC5711);
const CLSID kFaceWrapPage = WrilaId(0xE7EC5712);
const CLSID kHilitePage = WrilaId(0xE7EC5713);
const CLSID kShowMarkPage = WrilaId(0xE7EC5717);
const CLSID kLinkPage = WrilaId(0xE7EC5718);

// The word page and the highlight page both use these ids for their list and their Add and Delete
// controls, so the helpers below work on either page.
constexpr int kList = 119, kAdd = 123, kDelete = 121;

// Returns null when the page has no list control under kList, so the helpers below may only be
// used on a page that has one.
wxListCtrl* ListOf(wxWindow* page) { return dynamic_cast<wxListCtrl*>(page->FindWindow(kList)); }

void Select(wxWindow* page, int row) {
  // Passing the flag as both state and mask changes only the selected bit and leaves any other
  // selection alone.
  ListOf(page)->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
}
void PressKey(wxWindow* page, int keyCode) {
  // The key-down goes straight to the list's handler with no modifiers set; the tests use it for
  // F9, which acts on the selected row.
  wxKeyEvent key(wxEVT_KEY_DOWN);
  key.m_keyCode = keyCode;
  ListOf(page)->GetEventHandler()->ProcessEvent(key);
}
// The end of a label edit with the text the user typed: in the list's own editor when it is open.
void EndEdit(wxWindow* page, int row, const char* typed) {
  // After Add, an editor may be open; setting its text and ending without cancelling makes the
  // list raise its own end-edit event carrying that text.
  if (wxTextCtrl* editor = ListOf(page)->GetEditControl()) {
    editor->SetValue(CP932ToWx(typed));
    ListOf(page)->EndEditLabel(false);
    return;
  }
  // With no editor open, the event is built by hand; the row goes into both the event index and
  // the item id, so a handler reading either one sees it.
  wxListEvent event(wxEVT_LIST_END_LABEL_EDIT, kList);
  event.m_itemIndex = row;
  event.m_item.SetId(row);
  event.m_item.SetText(CP932ToWx(typed));
  ListOf(page)->GetEventHandler()->ProcessEvent(event);
}
// Converts the row text to CP932 bytes so it compares directly with the literals in this file.
std::string RowText(wxWindow* page, int row) { return WxToCP932(ListOf(page)->GetItemText(row)).GetString(); }

// The items of a collection property, as "text" or "text:flag" per item.
std::vector<std::string> FaceWords(IDispatch* edit) {
  std::vector<std::string> words;
  // Property 0x54 comes back as an IUnknown and is queried for IDispatch so that its members can
  // be called.
  CComVariant list = Get(edit, 0x54);
  IDispatch* dispatch = nullptr;
  EXPECT_EQ(list.punkVal->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&dispatch)), S_OK);
  // Member 2 gives the count, and items are fetched through member 0 with indices 1 to count.
  const LONG count = Get(dispatch, 2).lVal;
  for (LONG i = 1; i <= count; ++i) {
    CComVariant item;
    EXPECT_EQ(Call(dispatch, 0, {Long(i)}, &item), S_OK);
    std::string word = CP932FromBstr(Get(item.pdispVal, 1).bstrVal).GetString();
    // Member 1 of an item is its text and member 2 its flag; joining them as "word:on" lets one
    // string check both the text and the state.
    word += Get(item.pdispVal, 2).boolVal ? ":on" : ":off";
    words.push_back(word);
  }
  // Releases only the reference that QueryInterface added; the variant drops its own reference
  // when it goes out of scope.
  dispatch->Release();
  return words;
}

}  // namespace

TEST_F(ComponentTest, KinsokuAndMarkPagesResetToTheDefaultsOnlyOnApply) {
  if (!kesta_test::HasGui()) GTEST_SKIP();
  IDispatch* edit = CreateEdit();
  ASSERT_TRUE(edit);
  // Non-default values are written first so that a reset back to the defaults can be seen in the
  // results.
  ASSERT_EQ(Put(edit, 0x1F, Text(u"x")), S_OK);  // KinsokuBegin
  ASSERT_EQ(Put(edit, 0x09, Bool(false)), S_OK);  // KinsokuWrap
  ASSERT_EQ(Put(edit, 0x04, Bool(true)), S_OK);   // ShowTab
  // The expected begin set is read from a fresh control, so the check follows whatever the control
  // starts with.
  const std::string defaults = [] {
    IDispatch* fresh = CreateEdit();
    const std::string text = TextOf(fresh, 0x1F);
    fresh->Release();
    return text;
  }();
  RunFrame({edit}, {kKinsokuPage, kShowMarkPage}, [&](wxDialog& frame, wxNotebook& pages) {
    EXPECT_FALSE(pages.GetPage(0)->FindWindow(358)->IsEnabled());  // the set follows the rules box
    // The same id is clicked on both pages, and both clicks must take effect before OK: after it,
    // the begin set, KinsokuWrap and ShowTab all hold the values of a fresh control.
    Click(pages.GetPage(0), 360);
    Click(pages.GetPage(1), 360);
    EXPECT_TRUE(pages.GetPage(0)->FindWindow(358)->IsEnabled());
    EXPECT_TRUE(frame.FindWindow(ID_PROPERTYFRAME_APPLY)->IsEnabled());
    EXPECT_EQ(TextOf(edit, 0x1F), "x");  // nothing reaches the control before Apply
    PressButton(frame, wxID_OK);
  });
  EXPECT_EQ(TextOf(edit, 0x1F), defaults);
  EXPECT_FALSE(defaults.empty());
  // KinsokuWrap is back on, ShowTab back off, and ShowCR on, although this test never wrote
  // ShowCR.
  EXPECT_TRUE(Get(edit, 0x09).boolVal);
  EXPECT_FALSE(Get(edit, 0x04).boolVal);
  EXPECT_TRUE(Get(edit, 0x03).boolVal);  // ShowCR
  edit->Release();
}

TEST_F(ComponentTest, LinkPageSetKeepsTheSingleByteCharactersOfItsText) {
  if (!kesta_test::HasGui()) GTEST_SKIP();
  IDispatch* edit = CreateEdit();
  ASSERT_TRUE(edit);
  {
    // The control has a window only while this object lives; the last frame runs after it is gone
    // and shows an empty set.
    ActiveEdit active(edit);
    RunFrame({edit}, {kLinkPage}, [](wxDialog& frame, wxNotebook& pages) {
      wxWindow* page = pages.GetPage(0);
      // While the control has a window, the link page starts with a set that is not empty.
      EXPECT_FALSE(GetEditTextOf(page, 670).empty());
      // The typed text mixes single-byte letters with one double-byte character; after OK, the
      // second frame shows only "ab".
      Type(page, 670, "a亜b");
      Click(page, 675);  // DBCharUrl
      PressButton(frame, wxID_OK);
    });
    // The DBCharUrl click reaches the control as property 0x92 turned on.
    EXPECT_TRUE(Get(edit, 0x92).boolVal);
    RunFrame({edit}, {kLinkPage}, [](wxDialog& frame, wxNotebook& pages) {
      EXPECT_EQ(GetEditTextOf(pages.GetPage(0), 670), "ab");
      PressButton(frame, wxID_CANCEL);
    });
  }
  // Without a window the control has no set to show.
  RunFrame({edit}, {kLinkPage}, [](wxDialog&, wxNotebook& pages) { EXPECT_EQ(GetEditTextOf(pages.GetPage(0), 670), ""); });
  edit->Release();
}

TEST_F(ComponentTest, WordPageEditsTogglesAddsAndDeletesWords) {
  if (!kesta_test::HasGui()) GTEST_SKIP();
  IDispatch* edit = CreateEdit();
  ASSERT_TRUE(edit);
  // FaceWrap is on so that the list and its buttons start enabled.
  ASSERT_EQ(Put(edit, 0x08, Bool(true)), S_OK);  // FaceWrap
  const size_t before = FaceWords(edit).size();
  RunFrame({edit}, {kFaceWrapPage}, [&](wxDialog& frame, wxNotebook& pages) {
    wxWindow* page = pages.GetPage(0);
    ASSERT_EQ(static_cast<size_t>(ListOf(page)->GetItemCount()), before);
    Click(page, kAdd);
    // Add appends, so the new word is the last row.
    const int row = ListOf(page)->GetItemCount() - 1;
    EXPECT_EQ(RowText(page, row), "新しい単語");
    EndEdit(page, row, "abcdefghijklmnopqrst");
    // Of the 20 characters typed, the first 15 are kept.
    EXPECT_EQ(RowText(page, row), "abcdefghijklmno");
    PressKey(page, WXK_F9);  // the new word is selected: now off
    // A second word is added, selected and deleted, which leaves row + 1 items: the original words
    // and the first new one.
    Click(page, kAdd);
    EndEdit(page, row + 1, "zz");
    Select(page, row + 1);
    Click(page, kDelete);
    EXPECT_EQ(ListOf(page)->GetItemCount(), row + 1);
    // With the box off the list cannot be changed.
    Click(page, 211);
    EXPECT_FALSE(page->FindWindow(kList)->IsEnabled());
    EXPECT_FALSE(page->FindWindow(kAdd)->IsEnabled());
    EXPECT_FALSE(page->FindWindow(kDelete)->IsEnabled());
    Click(page, 211);
    PressButton(frame, wxID_OK);
  });
  const std::vector<std::string> words = FaceWords(edit);
  EXPECT_EQ(words.size(), before + 1);
  // The stored list has exactly one more word than before, holding the shortened text with its
  // flag off.
  EXPECT_NE(std::find(words.begin(), words.end(), "abcdefghijklmno:off"), words.end());
  edit->Release();
}

// A page speaks to the control in the form the control's host asked for: words that hold a stray
// byte or a second form go back as they were when the page applies.
TEST_F(ComponentTest, WordPageKeepsTheBytesOfAnExactHostsWords) {
  if (!kesta_test::HasGui()) GTEST_SKIP();
  IDispatch* edit = CreateEdit();
  ASSERT_TRUE(edit);
  // The control is put into the exact-string form, and every string below converts with the Exact
  // variants to match.
  ASSERT_EQ(Put(edit, kExactStrings, Bool(true)), S_OK);
  ASSERT_EQ(Put(edit, 0x08, Bool(true)), S_OK);  // FaceWrap
  // Two words whose bytes must come back unchanged after the page applies.
  const std::string words[] = {"a\x81", "\x87\x90\xED\x40"};
  IFaceList* list = nullptr;
  // The list and its items are created directly by class id, filled, and then put to the control
  // as a whole.
  ASSERT_EQ(CoCreateInstance(WrilaId(0xE7EC5710), nullptr, CLSCTX_INPROC_SERVER, WrilaId(0xE7EC5707),
                             reinterpret_cast<void**>(&list)), S_OK);
  for (const std::string& word : words) {
    IFaceItem* item = nullptr;
    ASSERT_EQ(CoCreateInstance(WrilaId(0xE7EC570F), nullptr, CLSCTX_INPROC_SERVER, WrilaId(0xE7EC5706),
                               reinterpret_cast<void**>(&item)), S_OK);
    // The exact conversion carries each word's bytes into the BSTR, so the control receives the
    // same bytes.
    const BstrPtr text(BstrFromUTF16(CP932ToUTF16Exact(word)));
    item->put_String(text.get());
    item->put_Enable(VARIANT_TRUE);
    list->Add(item);
    item->Release();
  }
  CComVariant value;
  value.vt = VT_UNKNOWN;
  value.punkVal = list;
  // The list is handed to 0x54 as an IUnknown variant.
  ASSERT_EQ(Put(edit, 0x54, value), S_OK);
  RunFrame({edit}, {kFaceWrapPage}, [&](wxDialog& frame, wxNotebook& pages) {
    Click(pages.GetPage(0), 211);  // the box off and on again: the page has changed
    Click(pages.GetPage(0), 211);
    PressButton(frame, wxID_OK);
  });
  CComVariant back = Get(edit, 0x54);
  IDispatch* dispatch = nullptr;
  ASSERT_EQ(back.punkVal->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&dispatch)), S_OK);
  std::vector<std::string> kept;
  // The count is read again on each pass, and each item's text goes back through the exact
  // conversion for a byte comparison.
  for (LONG i = 1; i <= Get(dispatch, 2).lVal; ++i) {
    CComVariant item;
    ASSERT_EQ(Call(dispatch, 0, {Long(i)}, &item), S_OK);
    kept.push_back(UTF16ToCP932Exact(BstrView(Get(item.pdispVal, 1).bstrVal)).str());
  }
  dispatch->Release();
  // Each original word must appear among the stored words, compared byte for byte.
  for (const std::string& word : words) EXPECT_NE(std::find(kept.begin(), kept.end(), word), kept.end()) << word;
  edit->Release();
}

// What the user leaves of a field that the box cannot show as it is (a stray byte, a character of
// which the code page has two forms) goes back to an exact host as it was.
TEST_F(ComponentTest, KinsokuPageKeepsTheBytesOfAnExactHostsMarks) {
  if (!kesta_test::HasGui()) GTEST_SKIP();
  IDispatch* edit = CreateEdit();
  ASSERT_TRUE(edit);
  ASSERT_EQ(Put(edit, kExactStrings, Bool(true)), S_OK);
  ASSERT_EQ(Put(edit, 0x09, Bool(true)), S_OK);  // KinsokuWrap
  // Both fields mix ordinary marks with bytes the box cannot show as they are.
  const std::string begin = "\x81!、\xEE\xEF", end = "「\xFD";
  ASSERT_EQ(Put(edit, 0x1F, Text(CP932ToUTF16Exact(begin).c_str())), S_OK);  // KinsokuBegin
  ASSERT_EQ(Put(edit, 0x20, Text(CP932ToUTF16Exact(end).c_str())), S_OK);    // KinsokuEnd
  // Reads a property back as exact bytes so that it compares with the strings above.
  const auto bytesOf = [&](DISPID id) { return UTF16ToCP932Exact(BstrView(Get(edit, id).bstrVal)).str(); };
  RunFrame({edit}, {kKinsokuPage}, [&](wxDialog& frame, wxNotebook& pages) {
    auto* field = dynamic_cast<wxTextCtrl*>(pages.GetPage(0)->FindWindow(358));
    ASSERT_TRUE(field);
    // Appending one mark changes only the begin field; after OK, begin is its original bytes
    // followed by the new mark, and end is untouched.
    field->SetValue(field->GetValue() + CP932ToWx("。"));
    PressButton(frame, wxID_OK);
  });
  EXPECT_EQ(bytesOf(0x1F), begin + "。");
  EXPECT_EQ(bytesOf(0x20), end);
  // A mark typed over is the user's own; those around it stay.
  RunFrame({edit}, {kKinsokuPage}, [&](wxDialog& frame, wxNotebook& pages) {
    auto* field = dynamic_cast<wxTextCtrl*>(pages.GetPage(0)->FindWindow(359));
    // Replacing the whole end field leaves only the typed marks in it, while begin keeps what the
    // first frame stored.
    field->SetValue(CP932ToWx("「」"));
    PressButton(frame, wxID_OK);
  });
  EXPECT_EQ(bytesOf(0x20), "「」");
  EXPECT_EQ(bytesOf(0x1F), begin + "。");
  edit->Release();
}

TEST_F(ComponentTest, HilitePageKeepsItsTagRowAndAddsRulesWithTheBoxesShown) {
  if (!kesta_test::HasGui()) GTEST_SKIP();
  IDispatch* edit = CreateEdit();
  ASSERT_TRUE(edit);
  // Hilite is on and the tag colour starts at 4, so the page shows a tag row at the top.
  ASSERT_EQ(Put(edit, 0x0C, Bool(true)), S_OK);   // Hilite
  ASSERT_EQ(Put(edit, 0x1B, Short(4)), S_OK);    // HiliteTag
  RunFrame({edit}, {kHilitePage}, [&](wxDialog& frame, wxNotebook& pages) {
    wxWindow* page = pages.GetPage(0);
    EXPECT_EQ(RowText(page, 0), "<タグ>");
    Select(page, 0);
    // The tag row is neither edited nor deleted, and its options are not offered.
    EndEdit(page, 0, "changed");
    EXPECT_EQ(RowText(page, 0), "<タグ>");
    // With the tag row selected, Delete is disabled and pressing it leaves the row count
    // unchanged; option 1047 is not offered either.
    EXPECT_FALSE(page->FindWindow(kDelete)->IsEnabled());
    const int rows = ListOf(page)->GetItemCount();
    Click(page, kDelete);
    EXPECT_EQ(ListOf(page)->GetItemCount(), rows);
    EXPECT_FALSE(page->FindWindow(1047)->IsEnabled());
    PressKey(page, WXK_F9);  // the tag colour steps from 4 to none
    // A rule added with only "行の右を強調" shown.
    Click(page, kAdd);
    EXPECT_TRUE(page->FindWindow(1047)->IsEnabled());
    Click(page, 1047);
    EndEdit(page, rows, "TODO");
    PressButton(frame, wxID_OK);
  });
  // After F9, the tag colour reads back as -1.
  EXPECT_EQ(Get(edit, 0x1B).iVal, -1);
  CComVariant list = Get(edit, 0x55);
  IDispatch* rules = nullptr;
  ASSERT_EQ(list.punkVal->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&rules)), S_OK);
  CComVariant rule;
  // The rules collection is looked up by name: member 0 is called with a text key rather than an
  // index.
  ASSERT_EQ(Call(rules, 0, {Text(u"TODO")}, &rule), S_OK);
  EXPECT_TRUE(Get(rule.pdispVal, 4).boolVal);   // RightAll
  EXPECT_FALSE(Get(rule.pdispVal, 5).boolVal);  // Word
  EXPECT_EQ(Get(rule.pdispVal, 6).iVal, 0);     // the tag row had no colour: 0
  rules->Release();
  edit->Release();
}

namespace {

const CLSID kKeyboardPage = WrilaId(0xE7EC571B);

// Builds a key-down with the given modifiers and sends it to field 376 as the event's object, as a
// key pressed in that field would be.
void PressInField(wxWindow* page, int keyCode, bool shift, bool control, bool alt) {
  wxKeyEvent key(wxEVT_KEY_DOWN);
  key.m_keyCode = keyCode;
  key.m_shiftDown = shift;
  key.m_controlDown = control;
  key.m_altDown = alt;
  wxWindow* field = page->FindWindow(376);
  key.SetEventObject(field);
  field->GetEventHandler()->ProcessEvent(key);
}

// Whether the control's key table binds flags and key to the command.
bool Bound(IDispatch* edit, short flags, short key, WORD command) {
  // Property 0x56 holds the key table; its items are read through the same count-and-index members
  // as the word list.
  CComVariant list = Get(edit, 0x56);
  IDispatch* keys = nullptr;
  EXPECT_EQ(list.punkVal->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&keys)), S_OK);
  bool found = false;
  const LONG count = Get(keys, 2).lVal;
  // The loop stops at the first item that matches.
  for (LONG i = 1; i <= count && !found; ++i) {
    CComVariant item;
    EXPECT_EQ(Call(keys, 0, {Long(i)}, &item), S_OK);
    // iVal is a signed short, so a command such as 0xE12B reads back negative; casting it to WORD
    // makes it compare equal to the command.
    found = Get(item.pdispVal, 1).iVal == flags && Get(item.pdispVal, 2).iVal == key &&
            static_cast<WORD>(Get(item.pdispVal, 3).iVal) == command;
  }
  keys->Release();
  return found;
}

}  // namespace

TEST_F(ComponentTest, KeyPageCapturesAssignsAndDeletesKeys) {
  if (!kesta_test::HasGui()) GTEST_SKIP();
  IDispatch* edit = CreateEdit();
  ASSERT_TRUE(edit);
  constexpr WORD kUndo = 0xE12B;  // the first command of the first category
  RunFrame({edit}, {kKeyboardPage}, [](wxDialog& frame, wxNotebook& pages) {
    wxWindow* page = pages.GetPage(0);
    // Keys that stay the dialog's: Alt+F4 and F10 capture nothing.
    PressInField(page, WXK_F4, false, false, true);
    EXPECT_EQ(GetEditTextOf(page, 376), "");
    PressInField(page, WXK_F10, false, false, false);
    EXPECT_EQ(GetEditTextOf(page, 376), "");
    // Shift+F4 is captured, so only the Alt and bare forms of these keys are kept by the dialog.
    PressInField(page, WXK_F4, true, false, false);
    EXPECT_EQ(GetEditTextOf(page, 376), "Shift+F4");
    // A later key replaces the earlier capture in the field.
    PressInField(page, 'A', true, true, false);
    EXPECT_EQ(GetEditTextOf(page, 376), "Ctrl+Shift+A");
    // Button 378 is enabled once a key is captured; clicking it clears the field, and after OK the
    // key is bound.
    EXPECT_TRUE(page->FindWindow(378)->IsEnabled());
    Click(page, 378);
    EXPECT_EQ(GetEditTextOf(page, 376), "");
    PressButton(frame, wxID_OK);
  });
  // 0x41 is the key code of 'A' from the capture above, bound here to kUndo.
  EXPECT_TRUE(Bound(edit, 0x0F, 0x41, kUndo));

  RunFrame({edit}, {kKeyboardPage}, [](wxDialog& frame, wxNotebook& pages) {
    wxWindow* page = pages.GetPage(0);
    auto* keys = dynamic_cast<wxListBox*>(page->FindWindow(377));
    // The assigned key is found in list 377 by its shown text.
    const int line = keys->FindString("Ctrl+Shift+A");
    ASSERT_GE(line, 0);
    keys->SetSelection(line);
    // SetSelection raises no event, so the selection event the page waits for is sent by hand.
    wxCommandEvent selected(wxEVT_LISTBOX, 377);
    selected.SetEventObject(keys);
    keys->GetEventHandler()->ProcessEvent(selected);
    // Button 379 removes the selected key from the list, and after OK it is gone from the
    // control's table.
    Click(page, 379);
    EXPECT_EQ(keys->FindString("Ctrl+Shift+A"), wxNOT_FOUND);
    PressButton(frame, wxID_OK);
  });
  EXPECT_FALSE(Bound(edit, 0x0F, 0x41, kUndo));
  edit->Release();
}

TEST_F(ComponentTest, KeyPageLaysOutTheAssignmentLabelWhenAKeyIsPressed) {
  if (!kesta_test::HasGui()) GTEST_SKIP();
  IDispatch* edit = CreateEdit();
  ASSERT_TRUE(edit);
  RunFrame({edit}, {kKeyboardPage}, [](wxDialog& frame, wxNotebook& pages) {
    wxWindow* page = pages.GetPage(0);
    page->SetSize(page->GetBestSize());  // as showing the frame sizes and lays it out
    page->Layout();
    PressInField(page, WXK_F4, true, false, false);
    // The label's position is read after the key press that shows it.
    const wxRect label = page->FindWindow(383)->GetRect();
    const wxRect field = page->FindWindow(376)->GetRect();
    ASSERT_TRUE(page->FindWindow(383)->IsShown());
    // Below the key field, beside the name it introduces, over no other control.
    EXPECT_GE(label.GetTop(), field.GetBottom());
    EXPECT_LE(label.GetRight(), page->FindWindow(382)->GetRect().GetLeft());
    for (wxWindow* other : page->GetChildren()) {
      // Controls that are not shown are skipped; the label and 382 are also left out, since their
      // placement is checked above.
      if (other->GetId() != 383 && other->IsShown() && other->GetId() != 382) {
        EXPECT_FALSE(label.Intersects(other->GetRect())) << other->GetId();
      }
    }
    PressButton(frame, wxID_CANCEL);
  });
  edit->Release();
}

TEST_F(ComponentTest, KeyPageDescriptionStandsClearOfItsBoxBorder) {
  if (!kesta_test::HasGui()) GTEST_SKIP();
  IDispatch* edit = CreateEdit();
  ASSERT_TRUE(edit);
  RunFrame({edit}, {kKeyboardPage}, [](wxDialog& frame, wxNotebook& pages) {
    wxWindow* page = pages.GetPage(0);
    page->SetSize(page->GetBestSize());  // as showing the frame sizes and lays it out
    page->Layout();
    wxWindow* text = page->FindWindow(381);
    ASSERT_TRUE(text);
    const wxStaticBox* box = nullptr;
    for (wxWindow* child : page->GetChildren()) {
      auto* found = dynamic_cast<wxStaticBox*>(child);
      // The box is found by its label, because the check needs the one box around text 381.
      if (found && found->GetLabel() == CP932ToWx("説明")) box = found;
    }
    ASSERT_TRUE(box);
    const wxRect inner = text->GetRect();
    const wxRect outer = box->GetRect();
    // Inside the box, with room to its left, right and bottom borders.
    EXPECT_TRUE(outer.Contains(inner));
    // At least 3 pixels must separate the text from the box's left, right and bottom borders; the
    // top is not checked.
    EXPECT_GE(inner.GetLeft() - outer.GetLeft(), 3);
    EXPECT_GE(outer.GetRight() - inner.GetRight(), 3);
    EXPECT_GE(outer.GetBottom() - inner.GetBottom(), 3);
    PressButton(frame, wxID_CANCEL);
  });
  edit->Release();
}

TEST_F(ComponentTest, DisplayPageAppliesColoursSpacingAndFontToEveryControl) {
  if (!kesta_test::HasGui()) GTEST_SKIP();
  const CLSID kShowPage = WrilaId(0xE7EC5716);
  IDispatch* first = CreateEdit();
  IDispatch* second = CreateEdit();
  ASSERT_TRUE(first && second);
  // The default colour is read from a control that has not been changed; slot 5 is the one the
  // test later compares.
  const LONG defaultColour = [&] {
    CComVariant colours = Get(first, 0x51);
    LONG index = 5, colour = 0;
    SafeArrayGetElement(colours.parray, &index, &colour);
    return colour;
  }();
  // The first control's colours and font are what the page shows and writes to both.
  ASSERT_EQ(Put(first, 0x86, Text(u"Noto Sans Mono CJK JP")), S_OK);
  ASSERT_EQ(Put(second, 0x86, Text(u"DejaVu Sans Mono")), S_OK);
  CComVariant changed;
  changed.vt = VT_ARRAY | VT_I4;
  // A vector of one element with a lower bound of 5, so index 5 is its only slot.
  changed.parray = SafeArrayCreateVector(VT_I4, 5, 1);
  LONG index = 5, red = 0x0000FF;
  SafeArrayPutElement(changed.parray, &index, &red);
  // Only the second control gets the changed colour, which the page should overwrite with the
  // first control's value.
  ASSERT_EQ(Put(second, 0x51, changed), S_OK);
  RunFrame({first, second}, {kShowPage}, [](wxDialog& frame, wxNotebook& pages) {
    wxWindow* page = pages.GetPage(0);
    // Id 533 takes the line spacing, checked as LineSpace 0x1A.
    Type(page, 533, "3");
    PressButton(frame, wxID_OK);
  });
  // `index` is still 5. Both controls end up with spacing 3, the first control's font, and the
  // first control's default colour.
  for (IDispatch* edit : {first, second}) {
    EXPECT_EQ(Get(edit, 0x1A).iVal, 3);  // LineSpace
    EXPECT_EQ(TextOf(edit, 0x86), "Noto Sans Mono CJK JP");
    CComVariant colours = Get(edit, 0x51);
    LONG colour = 0;
    SafeArrayGetElement(colours.parray, &index, &colour);
    EXPECT_EQ(colour, defaultColour);
  }
  first->Release();
  second->Release();
}
