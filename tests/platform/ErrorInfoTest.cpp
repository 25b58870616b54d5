#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>

#include "platform/base/CArchive.h"
#include "platform/com/Bstr.h"
#include "platform/com/COleDispatchDriver.h"
#include "platform/com/COleDispatchException.h"
#include "platform/com/ComObject.h"
#include "platform/com/ErrorInfo.h"

namespace {

// An object whose one member does what the case asks: throws, or fails with a status of its own.
class BoundaryObject : public DispatchObject<IDispatch> {
 public:
  using Member = std::function<HRESULT(EXCEPINFO*)>;
  explicit BoundaryObject(Member member) : m_member(std::move(member)) {}
  HRESULT QueryInterface(REFIID iid, void** object) override {
    if (!object) return E_POINTER;
    *object = nullptr;
    if (IsEqualIID(iid, IID_IUnknown)) return Answer(iid, iid, this, object);
    return Answer(iid, IID_IDispatch, this, object);
  }

 protected:
  std::span<const DispatchName> Names() const override { return {}; }
  HRESULT InvokeMember(DISPID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO* info, UINT*) override { return m_member(info); }

 private:
  Member m_member;
};

// Fails every call with a plain status, leaving its text as the thread's error object.
HRESULT FailWithThreadError(EXCEPINFO*) {
  ICreateErrorInfo* create = nullptr;
  CreateErrorInfo(&create);
  create->SetDescription(const_cast<LPOLESTR>(u"値が範囲外です"));
  IErrorInfo* info = nullptr;
  create->QueryInterface(IID_IErrorInfo, reinterpret_cast<void**>(&info));
  SetErrorInfo(0, info);
  info->Release();
  create->Release();
  return E_INVALIDARG;
}

}  // namespace

TEST(ErrorInfo, IsHandedOutOnce) {
  ICreateErrorInfo* create = nullptr;
  ASSERT_EQ(CreateErrorInfo(&create), S_OK);
  create->SetSource(const_cast<LPOLESTR>(u"Wrila"));
  IErrorInfo* info = nullptr;
  ASSERT_EQ(create->QueryInterface(IID_IErrorInfo, reinterpret_cast<void**>(&info)), S_OK);
  SetErrorInfo(0, info);
  info->Release();
  create->Release();

  IErrorInfo* got = nullptr;
  ASSERT_EQ(GetErrorInfo(0, &got), S_OK);
  BSTR source = nullptr;
  got->GetSource(&source);
  EXPECT_EQ(BstrView(source), u"Wrila");
  SysFreeString(source);
  got->Release();
  EXPECT_EQ(GetErrorInfo(0, &got), S_FALSE);
  EXPECT_EQ(got, nullptr);
}

TEST(ErrorInfo, DriverReportsTheThreadsErrorText) {
  COleDispatchDriver driver(new BoundaryObject(FailWithThreadError));
  try {
    driver.InvokeHelper(1, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, reinterpret_cast<const BYTE*>(VTS_I4), LONG{5});
    ADD_FAILURE() << "no error";
  } catch (const COleDispatchException& e) {
    EXPECT_EQ(e.m_scError, E_INVALIDARG);
    EXPECT_EQ(e.m_strDescription, "値が範囲外です");
  }
}

// Nothing thrown inside an object reaches its caller as such: it travels as a status, and the caller's
// driver raises it again, a failed allocation as std::bad_alloc, anything else as the dispatch error
// with a text the user can be shown, even where the object gave none.
TEST(COleDispatchDriver, FailuresCrossTheBoundaryAsStatusesAndComeBackWithTheirMeaning) {
  const struct {
    const char* name;
    BoundaryObject::Member member;
    bool outOfMemory;      // the caller meets std::bad_alloc
    const char* text;      // else the dispatch error's text
  } cases[] = {
      {"allocation", [](EXCEPINFO*) -> HRESULT { throw std::bad_alloc(); }, true, nullptr},
      {"out of memory status", [](EXCEPINFO*) { return E_OUTOFMEMORY; }, true, nullptr},
      {"out of memory record",
       [](EXCEPINFO* info) { return FillExcepInfo(info, "Wrila", "", E_OUTOFMEMORY); }, true, nullptr},
      {"dispatch error out of memory",
       [](EXCEPINFO*) -> HRESULT { throw COleDispatchException(E_OUTOFMEMORY, CString()); }, true, nullptr},
      {"own exception", [](EXCEPINFO*) -> HRESULT { throw CArchiveException(CArchiveException::endOfFile); }, false,
       "データの終わりを越えて読み込もうとしました"},
      {"dispatch error with text",
       [](EXCEPINFO*) -> HRESULT { throw COleDispatchException(0x800A139A, "構文エラーです"); }, false,
       "構文エラーです"},
      {"status without text", [](EXCEPINFO*) { return E_FAIL; }, false, "エラーを特定できません"},
      {"record without text", [](EXCEPINFO* info) { return FillExcepInfo(info, "Wrila", "", 0); }, false,
       "例外が発生しました"},
      {"unknown status", [](EXCEPINFO*) { return static_cast<HRESULT>(0x80041234); }, false,
       "エラーが発生しました (0x80041234)"},
      {"foreign exception", [](EXCEPINFO*) -> HRESULT { throw std::runtime_error("x"); }, false,
       "エラーを特定できません"},
  };
  for (const auto& c : cases) {
    COleDispatchDriver driver(new BoundaryObject(c.member));
    try {
      driver.InvokeHelper(1, DISPATCH_METHOD, VT_EMPTY, nullptr, nullptr);
      ADD_FAILURE() << c.name << ": no error";
    } catch (const std::bad_alloc&) {
      EXPECT_TRUE(c.outOfMemory) << c.name;
    } catch (const COleDispatchException& e) {
      EXPECT_FALSE(c.outOfMemory) << c.name;
      EXPECT_EQ(e.m_strDescription, CString(c.text ? c.text : "")) << c.name;
      EXPECT_EQ(e.GetErrorMessage(), e.m_strDescription) << c.name;
    }
  }
}
