// The control called by a host while memory runs out: each allocation of a call fails in turn until
// the call completes. Nothing thrown comes out to the host, which gets E_OUTOFMEMORY instead, and
// after every failure the text is as before the call or as the call leaves it whole, and the control
// goes on: its next edit is an undo step of its own.
#include <functional>
#include <memory>
#include <string>

#include "control/component/WrilaInterfaces.h"
#include "platform/com/PropertyPage.h"
#include "tests/common/AllocationFailure.h"
#include "tests/component/ComponentSupport.h"

namespace component_test {
namespace {

using kesta_test::AllocationFailure;

constexpr LONG kUndo = 0xE12B;
constexpr LONG kReplaceAllQuietly = 0x30;

std::u16string TextOf(IEdit* edit) {
  BSTR text = nullptr;
  EXPECT_EQ(edit->get_Text(&text), S_OK);
  std::u16string value(BstrView(text));
  SysFreeString(text);
  return value;
}

HRESULT PutText(IEdit* edit, const char16_t* text) {
  BSTR value = SysAllocString(text);
  const HRESULT hr = edit->put_Text(value);
  SysFreeString(value);
  return hr;
}

HRESULT PutSelText(IEdit* edit, const char16_t* text) {
  BSTR value = SysAllocString(text);
  const HRESULT hr = edit->put_SelText(value);
  SysFreeString(value);
  return hr;
}

LONG ReplaceAll(IEdit* edit, const char16_t* find, const char16_t* by) {
  BSTR what = SysAllocString(find);
  BSTR with = SysAllocString(by);
  LONG count = 0;
  EXPECT_EQ(edit->Replace(what, with, kReplaceAllQuietly, &count), S_OK);
  SysFreeString(what);
  SysFreeString(with);
  return count;
}

class ComponentOutOfMemoryTest : public ComponentTest {
 protected:
  void SetUp() override {
    ComponentTest::SetUp();
    if (!kesta_test::HasGui()) GTEST_SKIP();
    m_dispatch = CreateEdit();
    ASSERT_TRUE(m_dispatch);
    ASSERT_EQ(m_dispatch->QueryInterface(WrilaId(0xE7EC5703), reinterpret_cast<void**>(&m_edit)), S_OK);
    m_active = std::make_unique<ActiveEdit>(m_dispatch);
  }
  void TearDown() override {
    m_active.reset();
    if (m_edit) m_edit->Release();
    if (m_dispatch) m_dispatch->Release();
  }
  // After a failed call the control takes a new edit as one undo step of its own, and undoing every
  // step leaves `first`: no flag of the failed call stayed set, and the undo list still tells the text.
  void ExpectGoesOn(const std::u16string& first, long nth) {
    const std::u16string now = TextOf(m_edit);
    ASSERT_EQ(PutSelText(m_edit, u"Q"), S_OK) << nth;
    EXPECT_NE(TextOf(m_edit), now) << nth;
    ASSERT_EQ(m_edit->ExecCommand(kUndo), S_OK) << nth;
    EXPECT_EQ(TextOf(m_edit), now) << nth;
    for (int i = 0; i < 20 && TextOf(m_edit) != first; ++i) ASSERT_EQ(m_edit->ExecCommand(kUndo), S_OK) << nth;
    EXPECT_EQ(TextOf(m_edit), first) << nth;
  }

  IDispatch* m_dispatch = nullptr;
  IEdit* m_edit = nullptr;
  std::unique_ptr<ActiveEdit> m_active;
};

// Text put by the table: the text is the old one or the new one whole, never empty or cut.
TEST_F(ComponentOutOfMemoryTest, APutOfTheTextLeavesTheOldTextOrTheNewWhole) {
  const std::u16string before = u"old line\r\nsecond";
  const std::u16string after = u"new\r\ntext of\r\nthree lines, longer than the old";
  HRESULT hr = S_OK;
  const long completed = AllocationFailure::ForEachFrom(
      [&](const std::function<void()>& arm) {
        ASSERT_EQ(PutText(m_edit, before.c_str()), S_OK);
        const BstrPtr text(SysAllocString(after.c_str()));
        arm();
        hr = m_edit->put_Text(text.get());
        AllocationFailure::Disarm();
      },
      [&](const AllocationFailure::Failure& failure) {
        EXPECT_FALSE(failure.escaped) << failure.nth;
        const std::u16string text = TextOf(m_edit);
        if (hr == S_OK) {
          EXPECT_EQ(text, after) << failure.nth;
        } else {
          EXPECT_EQ(hr, E_OUTOFMEMORY) << failure.nth;
          EXPECT_EQ(text, before) << failure.nth;
        }
        VARIANT_BOOL modified = VARIANT_TRUE;
        EXPECT_EQ(m_edit->get_Modified(&modified), S_OK);
        EXPECT_EQ(modified, VARIANT_FALSE) << failure.nth;
      });
  EXPECT_GT(completed, 1);
  EXPECT_EQ(TextOf(m_edit), after);
}

// An undo of a grouped step (a replace of every match) by the table's command: a failure leaves the
// steps that were not undone on the list, and the control's flags as they were.
TEST_F(ComponentOutOfMemoryTest, AnUndoThatFailsLeavesTheStepsAndTheFlagsWhole) {
  const std::u16string first = u"a-a-a\r\na-a";
  std::u16string replaced;
  HRESULT hr = S_OK;
  const long completed = AllocationFailure::ForEachFrom(
      [&](const std::function<void()>& arm) {
        ASSERT_EQ(PutText(m_edit, first.c_str()), S_OK);
        ASSERT_EQ(ReplaceAll(m_edit, u"a", u"bcd"), 1);  // whether any was replaced
        replaced = TextOf(m_edit);
        arm();
        hr = m_edit->ExecCommand(kUndo);
        AllocationFailure::Disarm();
      },
      [&](const AllocationFailure::Failure& failure) {
        EXPECT_FALSE(failure.escaped) << failure.nth;
        if (hr != S_OK) {
          EXPECT_EQ(hr, E_OUTOFMEMORY) << failure.nth;
        }
        ExpectGoesOn(first, failure.nth);
      });
  EXPECT_GT(completed, 1);
  EXPECT_EQ(TextOf(m_edit), first);
}

// Methods whose arguments the table gathers: a failure anywhere comes back as a status.
TEST_F(ComponentOutOfMemoryTest, TheTablesMethodsGiveAStatusForAFailure) {
  ASSERT_EQ(PutText(m_edit, u"one\r\ntwo"), S_OK);
  HRESULT hr = S_OK;
  LONG count = -1;
  const long completed = AllocationFailure::ForEachFrom(
      [&](const std::function<void()>& arm) {
        BSTR what = SysAllocString(u"zz");
        BSTR with = SysAllocString(u"y");
        arm();
        hr = m_edit->Replace(what, with, kReplaceAllQuietly, &count);
        AllocationFailure::Disarm();
        SysFreeString(what);
        SysFreeString(with);
      },
      [&](const AllocationFailure::Failure& failure) {
        EXPECT_FALSE(failure.escaped) << failure.nth;
        if (hr != S_OK) {
          EXPECT_EQ(hr, E_OUTOFMEMORY) << failure.nth;
        }
        EXPECT_EQ(TextOf(m_edit), u"one\r\ntwo") << failure.nth;
      });
  EXPECT_GT(completed, 1);
  EXPECT_EQ(count, 0);
}


// Every string a host reads of the control (the table calls its dispatch), with each allocation of
// the read failing in turn: the read gives the whole string or E_OUTOFMEMORY, never "" with S_OK.
TEST_F(ComponentOutOfMemoryTest, AStringReadIsWholeOrAStatus) {
  ASSERT_EQ(PutText(m_edit, u"first line\r\nsecond"), S_OK);
  ASSERT_EQ(m_edit->put_SelStart(2), S_OK);
  ASSERT_EQ(m_edit->put_SelLength(3), S_OK);
  IFaceItem* item = nullptr;
  ASSERT_EQ(CoCreateInstance(WrilaId(0xE7EC570F), nullptr, CLSCTX_INPROC_SERVER, WrilaId(0xE7EC5706),
                             reinterpret_cast<void**>(&item)), S_OK);
  BSTR word = SysAllocString(u"語句");
  ASSERT_EQ(item->put_String(word), S_OK);
  SysFreeString(word);
  const struct {
    const char* name;
    std::function<HRESULT(BSTR*)> read;
    std::u16string expected;
  } reads[] = {
      {"Text", [&](BSTR* out) { return m_edit->get_Text(out); }, u"first line\r\nsecond"},
      {"SelText", [&](BSTR* out) { return m_edit->get_SelText(out); }, u"rst"},
      {"GetLineText", [&](BSTR* out) { return m_edit->GetLineText(VARIANT_TRUE, 1, VARIANT_FALSE, out); }, u"second"},
      {"AppName", [&](BSTR* out) { return m_edit->get_AppName(out); }, u"Wrila"},
      {"item String", [&](BSTR* out) { return item->get_String(out); }, u"語句"},
  };
  for (const auto& r : reads) {
    HRESULT hr = S_OK;
    BSTR value = nullptr;
    const long completed = AllocationFailure::ForEachFrom(
        [&](const std::function<void()>& arm) {
          SysFreeString(value);
          value = nullptr;
          arm();
          hr = r.read(&value);
          AllocationFailure::Disarm();
        },
        [&](const AllocationFailure::Failure& failure) {
          EXPECT_FALSE(failure.escaped) << r.name << " " << failure.nth;
          if (hr == S_OK) {
            EXPECT_EQ(BstrView(value), r.expected) << r.name << " " << failure.nth;
          } else {
            EXPECT_EQ(hr, E_OUTOFMEMORY) << r.name << " " << failure.nth;
          }
        });
    EXPECT_GT(completed, 1) << r.name;
    EXPECT_EQ(BstrView(value), r.expected) << r.name;
    SysFreeString(value);
  }
  item->Release();
}

// The edits that take a range out and put a text in: a put over a selection and a replace of every
// match by lines. A failure leaves the text as it was or each replacement whole, never a range
// deleted without its text.
TEST_F(ComponentOutOfMemoryTest, AnEditThatReplacesARangeIsWholeOrNotMade) {
  const std::u16string first = u"one a two\r\nthree a";
  const BstrPtr lines(SysAllocString(u"X\r\nY\r\nZ"));
  const BstrPtr what(SysAllocString(u"a"));
  const BstrPtr with(SysAllocString(u"1\r\n2"));
  const struct {
    const char* name;
    std::function<HRESULT()> edit;
    std::u16string made;
    LONG selStart = 0, selLength = 0;
  } cases[] = {
      {"put over a selection", [&] { return m_edit->put_SelText(lines.get()); }, u"onX\r\nY\r\nZee a", 2, 12},
      {"replace all by lines",
       [&] {
         LONG count = 0;
         return m_edit->Replace(what.get(), with.get(), kReplaceAllQuietly, &count);
       },
       u"one 1\r\n2 two\r\nthree 1\r\n2"},
  };
  for (const auto& c : cases) {
    HRESULT hr = S_OK;
    const long completed = AllocationFailure::ForEachFrom(
        [&](const std::function<void()>& arm) {
          ASSERT_EQ(PutText(m_edit, first.c_str()), S_OK);
          ASSERT_EQ(m_edit->put_SelStart(c.selStart), S_OK);
          ASSERT_EQ(m_edit->put_SelLength(c.selLength), S_OK);
          arm();
          hr = c.edit();
          AllocationFailure::Disarm();
        },
        [&](const AllocationFailure::Failure& failure) {
          EXPECT_FALSE(failure.escaped) << c.name << " " << failure.nth;
          if (hr != S_OK) {
            EXPECT_EQ(hr, E_OUTOFMEMORY) << c.name << " " << failure.nth;
          }
          std::u16string back = TextOf(m_edit);
          for (size_t at; (at = back.find(u"1\r\n2")) != std::u16string::npos;) back.replace(at, 4, u"a");
          const std::u16string now = TextOf(m_edit);
          EXPECT_TRUE(now == first || now == c.made || back == first) << c.name << " " << failure.nth;
          ExpectGoesOn(first, failure.nth);
        });
    EXPECT_GT(completed, 1) << c.name;
    EXPECT_EQ(TextOf(m_edit), c.made) << c.name;
  }
}


// A property page's members while memory runs out: each gives the whole result or E_OUTOFMEMORY,
// nothing thrown comes out, and a page that failed to take its objects holds no reference to them.
TEST_F(ComponentOutOfMemoryTest, APropertyPageGivesAStatusAndHoldsNothingItFailedToTake) {
  IPropertyPage* page = nullptr;
  ASSERT_EQ(CoCreateInstance(WrilaId(0xE7EC5711), nullptr, CLSCTX_INPROC_SERVER, IID_IPropertyPage,
                             reinterpret_cast<void**>(&page)), S_OK);
  const auto refs = [&] {
    m_dispatch->AddRef();
    return m_dispatch->Release();
  };
  const ULONG before = refs();
  IUnknown* objects[] = {m_dispatch};
  PROPPAGEINFO info{};
  const struct {
    const char* name;
    std::function<HRESULT()> call;
    std::function<void()> undo;
  } calls[] = {
      {"SetObjects", [&] { return page->SetObjects(1, objects); }, [&] { page->SetObjects(0, nullptr); }},
      {"GetPageInfo", [&] { return page->GetPageInfo(&info); },
       [&] {
         // Read once the failure is disarmed.
         if (info.pszTitle) {
           EXPECT_EQ(CP932FromBstr(info.pszTitle), CString("禁則文字"));
         }
         SysFreeString(info.pszTitle);
         SysFreeString(info.pszDocString);
         SysFreeString(info.pszHelpFile);
         info = PROPPAGEINFO{};
       }},
  };
  for (const auto& c : calls) {
    HRESULT hr = S_OK;
    const long completed = AllocationFailure::ForEachFrom(
        [&](const std::function<void()>& arm) {
          arm();
          hr = c.call();
          AllocationFailure::Disarm();
        },
        [&](const AllocationFailure::Failure& failure) {
          EXPECT_FALSE(failure.escaped) << c.name << " " << failure.nth;
          if (hr != S_OK) {
            EXPECT_EQ(hr, E_OUTOFMEMORY) << c.name << " " << failure.nth;
          }
          c.undo();
          EXPECT_EQ(refs(), before) << c.name << " " << failure.nth;
        });
    EXPECT_GT(completed, 1) << c.name;
    EXPECT_EQ(hr, S_OK) << c.name;
    c.undo();
  }
  page->Release();
}

}  // namespace
}  // namespace component_test
