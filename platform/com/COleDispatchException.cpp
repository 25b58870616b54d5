/*
 * Builds the dispatch exception and gives statuses their texts. TextOfStatus looks a status up in
 * a fixed table and otherwise formats its number; both constructors use it when the object gave no
 * description. ThrowCallFailure turns E_OUTOFMEMORY into std::bad_alloc before any exception
 * object is made.
 */
#include "platform/com/COleDispatchException.h"

#include <new>

#include "platform/com/Bstr.h"
#include "platform/com/Dispatch.h"

namespace {

// The statuses the program's objects and the driver give, with the texts the system tells them by.
struct StatusText {
  HRESULT status;
  const char* text;
};
// Searched from the top, so the first entry with a status wins; two statuses may share one text.
constexpr StatusText kStatusTexts[] = {
    {E_FAIL, "エラーを特定できません"},
    {E_INVALIDARG, "引数が正しくありません"},
    {E_NOTIMPL, "実装されていません"},
    {E_NOINTERFACE, "インターフェイスがサポートされていません"},
    {E_POINTER, "ポインタが正しくありません"},
    {E_UNEXPECTED, "予期しないエラーです"},
    {E_ACCESSDENIED, "アクセスが拒否されました"},
    {E_OUTOFMEMORY, "メモリが不足しています"},
    {DISP_E_MEMBERNOTFOUND, "メンバが見つかりません"},
    {DISP_E_PARAMNOTFOUND, "パラメータが見つかりません"},
    {DISP_E_TYPEMISMATCH, "型が一致しません"},
    {DISP_E_UNKNOWNNAME, "名前が見つかりません"},
    {DISP_E_BADVARTYPE, "変数の型が正しくありません"},
    {DISP_E_EXCEPTION, "例外が発生しました"},
    {DISP_E_OVERFLOW, "オーバーフローしました"},
    {DISP_E_BADINDEX, "インデックスが範囲外です"},
    {DISP_E_BADPARAMCOUNT, "パラメータの数が正しくありません"},
    {DISP_E_PARAMNOTOPTIONAL, "パラメータは省略できません"},
    // The editing control's own automation statuses.
    {static_cast<HRESULT>(0x800A0005), "プロシージャの呼び出し、または引数が不正です"},
    {static_cast<HRESULT>(0x800A0007), "メモリが不足しています"},
    {static_cast<HRESULT>(0x800A0035), "ファイルが見つかりません"},
    {static_cast<HRESULT>(0x800A003D), "ディスクの容量が不足しています"},
    {static_cast<HRESULT>(0x800A004B), "パス名が無効です"},
    {static_cast<HRESULT>(0x800A017C), "プロパティの値が無効です"},
    {static_cast<HRESULT>(0x800A017F), "このプロパティは今は設定できません"},
    {static_cast<HRESULT>(0x800A018A), "このプロパティは今は読み取れません"},
};

}  // namespace

CString TextOfStatus(HRESULT status) {
  for (const StatusText& entry : kStatusTexts)
    if (entry.status == status) return entry.text;
  CString text;
  // A status missing from the table, such as 0x1234, reads with eight hex digits: (0x00001234).
  text.Format("エラーが発生しました (0x%08X)", static_cast<unsigned>(status));
  return text;
}

// Only the description falls back to the status text; an empty source stays empty.
COleDispatchException::COleDispatchException(SCODE error, const CString& description, const CString& source)
    : m_scError(error), m_strDescription(description.IsEmpty() ? TextOfStatus(error) : description),
      m_strSource(source) {}

COleDispatchException::COleDispatchException(const EXCEPINFO& info)
    : m_scError(info.scode),
      m_wCode(info.wCode),
      m_strDescription(CP932FromBstr(info.bstrDescription)),
      m_strSource(CP932FromBstr(info.bstrSource)),
      m_strHelpFile(CP932FromBstr(info.bstrHelpFile)),
      m_dwHelpContext(info.dwHelpContext) {
  // A record whose scode is 0 is reported as DISP_E_EXCEPTION, so that m_scError never reads as
  // success and the fallback text has a status to look up.
  if (m_scError == 0) m_scError = DISP_E_EXCEPTION;
  if (m_strDescription.IsEmpty()) m_strDescription = TextOfStatus(m_scError);
}

// The pointer stays valid for as long as the exception lives, since it points into
// m_strDescription.
const char* COleDispatchException::what() const noexcept { return m_strDescription.GetString(); }

void ThrowCallFailure(HRESULT status, const CString& description, const CString& source) {
  // The other binary turns a std::bad_alloc into E_OUTOFMEMORY; here it becomes std::bad_alloc
  // again.
  if (status == E_OUTOFMEMORY) throw std::bad_alloc();
  throw COleDispatchException(status, description, source);
}
