/*
 * Gives the automation object's dispatch a typed table of functions for IEdit. Each accessor or
 * method of the table packs its arguments into variants, calls the outer IDispatch::Invoke with a
 * fixed dispatch id, and turns the returned variant back into the type it declares. Get and Put
 * handle property access, while Run and Result handle methods, with InvokeMethod and the Argument
 * helpers building the parameter block in the reversed order the dispatch expects. The table keeps
 * no state but the outer pointer. Its IUnknown and IDispatch members forward there, so reference
 * counts and interface queries belong to the outer object. EditDual owns the table, and Interface
 * hands out its address.
 */
#include "control/component/EditDual.h"

#include <array>
#include <concepts>
#include <cstddef>

#include "platform/com/ComObject.h"

namespace {

// A member's value taken out of the variant the dispatch gave, in the type the table declares.
template <VARTYPE vt, class T>
HRESULT TakeValue(VARIANT& given, T* out) {
  if (!out) return E_POINTER;
  // For a VT_VARIANT member the whole variant moves to the caller unconverted, whatever type the
  // dispatch returned. In Run it lands in a CComVariant, which clears it.
  if constexpr (vt == VT_VARIANT) {
    *out = given;  // the caller owns what the variant holds
    return S_OK;
  } else {
    VARIANT value;
    VariantInit(&value);
    // A VT_DISPATCH result is accepted as it stands for an IUnknown member, since an IDispatch
    // pointer is also an IUnknown pointer and punkVal and pdispVal share the union's storage.
    const bool same = given.vt == vt || (vt == VT_UNKNOWN && given.vt == VT_DISPATCH);
    // A matching type is copied bit for bit, so ownership of a BSTR or interface pointer passes
    // from given to value without a copy. Otherwise VariantChangeType makes a converted copy; for
    // example, a VT_I4 of 5 returned for a short member becomes a VT_I2 of 5.
    const HRESULT hr = same ? (value = given, S_OK) : VariantChangeType(&value, &given, 0, vt);
    // After a conversion the original is cleared here, before the result is checked, so its BSTR
    // or reference is released on success and on failure alike. In the matching case it must not
    // be cleared, because value still points at the same data.
    if (!same) VariantClear(&given);
    if (FAILED(hr)) return hr;
    // Exactly one of these assignments is compiled for each vt the table uses, picking the union
    // field that matches the tag.
    if constexpr (vt == VT_BOOL) *out = value.boolVal;
    if constexpr (vt == VT_I2) *out = value.iVal;
    if constexpr (vt == VT_I4) *out = value.lVal;
    if constexpr (vt == VT_CY) *out = value.cyVal;
    if constexpr (vt == VT_BSTR) *out = value.bstrVal;     // the caller frees it
    if constexpr (vt == VT_UNKNOWN) *out = value.punkVal;  // the caller releases it
    return S_OK;
  }
}

// The variant a put hands the dispatch; what it points to stays the caller's.
template <VARTYPE vt, class T>
VARIANT PutVariant(T value) {
  if constexpr (vt == VT_VARIANT) {
    // The VARIANT a put received is passed on as it came, so a put of TextColors hands the
    // dispatch the caller's own array or value.
    return value;
  } else {
    VARIANT v;
    VariantInit(&v);
    // Only the tag and one union field are written. Put never clears this variant, so nothing
    // borrowed here is freed.
    v.vt = vt;
    if constexpr (vt == VT_BOOL) v.boolVal = value;
    if constexpr (vt == VT_I2) v.iVal = value;
    if constexpr (vt == VT_I4) v.lVal = value;
    if constexpr (vt == VT_CY) v.cyVal = value;
    if constexpr (vt == VT_BSTR) v.bstrVal = value;
    if constexpr (vt == VT_UNKNOWN) v.punkVal = value;
    return v;
  }
}

// One argument of a method call, as the dispatch takes it: a value the member reads, or the
// address of one of the caller's numbers, which the member writes through.
struct Argument {
  VARIANT value;
  // Set only by Out when it was given a null pointer, so the call fails with E_POINTER before
  // anything is invoked, instead of the member writing through null.
  bool missingOut = false;
};

// These wrap in-values through PutVariant, so a String argument borrows the caller's BSTR for the
// length of the call and nothing frees it afterwards.
Argument Bool(VARIANT_BOOL value) { return {PutVariant<VT_BOOL>(value)}; }
Argument Long(LONG value) { return {PutVariant<VT_I4>(value)}; }
Argument String(BSTR value) { return {PutVariant<VT_BSTR>(value)}; }
// GetScrollPos(&v, &h) passes two such reference variants, and the member's writes land directly
// in v and h, so nothing has to be read back from the result.
Argument Out(LONG* value) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_BYREF | VT_I4;
  v.plVal = value;
  return {v, value == nullptr};
}

// A method call by dispatch id with its arguments in declared order. They are held in an array of
// exactly their number, which the call's own list fixes where it is written: no count to outgrow,
// and gathering them cannot fail.
template <std::size_t N>
HRESULT InvokeMethod(IDispatch* outer, DISPID id, const std::array<Argument, N>& args, VARIANT* result) {
  // Any null out pointer stops the call as a whole: GetScrollPos(nullptr, &h) returns E_POINTER
  // and runs nothing, leaving h as it was.
  for (const Argument& arg : args)
    if (arg.missingOut) return E_POINTER;
  std::array<VARIANT, N> lastFirst;  // as the dispatch takes them
  // IDispatch takes positional arguments last first, so index i receives argument N-1-i;
  // SetCaretPos(bLogical, PosV, PosH) becomes {PosH, PosV, bLogical}. The copies are shallow and
  // none is cleared afterwards, so borrowed strings and out addresses stay valid and stay the
  // caller's.
  for (std::size_t i = 0; i < N; ++i) lastFirst[i] = args[N - 1 - i].value;
  // No named arguments are passed. With N of zero the pointer is null rather than the data of an
  // empty array, in keeping with a count of zero.
  DISPPARAMS params = {N ? lastFirst.data() : nullptr, nullptr, static_cast<UINT>(N), 0};
  // The IID is IID_NULL and the locale is 0. No EXCEPINFO or argument-error slot is passed, so
  // only the HRESULT carries a failure back.
  return outer->Invoke(id, IID_NULL, 0, DISPATCH_METHOD, &params, result, nullptr, nullptr);
}

}  // namespace

// The function table behind IEdit. It has no state of its own beyond the outer dispatch, and no
// reference count of its own.
struct EditDual::Table final : IEdit {
  // The outer pointer is stored without a reference, so the table must not be used once the outer
  // object is gone.
  explicit Table(IDispatch* outer) : m_outer(outer) {}
  ~Table() = default;

  // IUnknown belongs to the outer object: a QueryInterface through the table reaches the same
  // identity, and AddRef or Release on the IEdit pointer count the outer object.
  HRESULT QueryInterface(REFIID iid, void** object) override { return m_outer->QueryInterface(iid, object); }
  ULONG AddRef() override { return m_outer->AddRef(); }
  ULONG Release() override { return m_outer->Release(); }
  // The IDispatch half of the dual interface forwards too, so a late-bound caller holding this
  // pointer goes through the same Invoke as the typed members below.
  HRESULT GetTypeInfoCount(UINT* count) override { return m_outer->GetTypeInfoCount(count); }
  HRESULT GetTypeInfo(UINT index, LCID lcid, ITypeInfo** info) override {
    return m_outer->GetTypeInfo(index, lcid, info);
  }
  HRESULT GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID lcid, DISPID* ids) override {
    return m_outer->GetIDsOfNames(iid, names, count, lcid, ids);
  }
  HRESULT Invoke(DISPID id, REFIID iid, LCID lcid, WORD flags, DISPPARAMS* params, VARIANT* result,
                 EXCEPINFO* excepInfo, UINT* argErr) override {
    return m_outer->Invoke(id, iid, lcid, flags, params, result, excepInfo, argErr);
  }

  // Each typed member names its dispatch id and the variant type that carries its value. The id
  // must be the one the outer dispatch answers for that member, or the call reaches a different
  // member or none.
  HRESULT put_BorderStyle(LONG value) override { return Put<VT_I4>(DISPID_BORDERSTYLE, value); }
  HRESULT get_BorderStyle(LONG* value) override { return Get<VT_I4>(DISPID_BORDERSTYLE, value); }
  HRESULT put_Text(BSTR value) override { return Put<VT_BSTR>(DISPID_TEXT, value); }
  HRESULT get_Text(BSTR* value) override { return Get<VT_BSTR>(DISPID_TEXT, value); }
  HRESULT put_Appearance(short value) override { return Put<VT_I2>(DISPID_APPEARANCE, value); }
  HRESULT get_Appearance(short* value) override { return Get<VT_I2>(DISPID_APPEARANCE, value); }
  // From here the ids are plain numbers rather than standard DISPID constants. A property's get
  // and put share one id and are told apart by the DISPATCH_PROPERTYGET or DISPATCH_PROPERTYPUT
  // flag.
  HRESULT get_ReadOnly(VARIANT_BOOL* value) override { return Get<VT_BOOL>(0x01, value); }
  HRESULT put_ReadOnly(VARIANT_BOOL value) override { return Put<VT_BOOL>(0x01, value); }
  HRESULT get_ShowEOF(VARIANT_BOOL* value) override { return Get<VT_BOOL>(0x02, value); }
  HRESULT put_ShowEOF(VARIANT_BOOL value) override { return Put<VT_BOOL>(0x02, value); }
  HRESULT get_ShowCR(VARIANT_BOOL* value) override { return Get<VT_BOOL>(0x03, value); }
  HRESULT put_ShowCR(VARIANT_BOOL value) override { return Put<VT_BOOL>(0x03, value); }
  HRESULT get_ShowTab(VARIANT_BOOL* value) override { return Get<VT_BOOL>(0x04, value); }
  HRESULT put_ShowTab(VARIANT_BOOL value) override { return Put<VT_BOOL>(0x04, value); }
  HRESULT get_ShowLineNumber(VARIANT_BOOL* value) override { return Get<VT_BOOL>(0x05, value); }
  HRESULT put_ShowLineNumber(VARIANT_BOOL value) override { return Put<VT_BOOL>(0x05, value); }
  HRESULT get_ShowLogicalLine(VARIANT_BOOL* value) override { return Get<VT_BOOL>(0x06, value); }
  HRESULT put_ShowLogicalLine(VARIANT_BOOL value) override { return Put<VT_BOOL>(0x06, value); }
  HRESULT get_WordWrap(VARIANT_BOOL* value) override { return Get<VT_BOOL>(0x07, value); }
  HRESULT put_WordWrap(VARIANT_BOOL value) override { return Put<VT_BOOL>(0x07, value); }
  HRESULT get_FaceWrap(VARIANT_BOOL* value) override { return Get<VT_BOOL>(0x08, value); }
  HRESULT put_FaceWrap(VARIANT_BOOL value) override { return Put<VT_BOOL>(0x08, value); }
  HRESULT get_KinsokuWrap(VARIANT_BOOL* value) override { return Get<VT_BOOL>(0x09, value); }
  HRESULT put_KinsokuWrap(VARIANT_BOOL value) override { return Put<VT_BOOL>(0x09, value); }
  HRESULT get_AutoIndent(VARIANT_BOOL* value) override { return Get<VT_BOOL>(0x0A, value); }
  HRESULT put_AutoIndent(VARIANT_BOOL value) override { return Put<VT_BOOL>(0x0A, value); }
  HRESULT get_Overwrite(VARIANT_BOOL* value) override { return Get<VT_BOOL>(0x0B, value); }
  HRESULT put_Overwrite(VARIANT_BOOL value) override { return Put<VT_BOOL>(0x0B, value); }
  HRESULT get_Hilite(VARIANT_BOOL* value) override { return Get<VT_BOOL>(0x0C, value); }
  HRESULT put_Hilite(VARIANT_BOOL value) override { return Put<VT_BOOL>(0x0C, value); }
  HRESULT get_LinkURL(VARIANT_BOOL* value) override { return Get<VT_BOOL>(0x0D, value); }
  HRESULT put_LinkURL(VARIANT_BOOL value) override { return Put<VT_BOOL>(0x0D, value); }
  HRESULT get_LinkMailTo(VARIANT_BOOL* value) override { return Get<VT_BOOL>(0x0E, value); }
  HRESULT put_LinkMailTo(VARIANT_BOOL value) override { return Put<VT_BOOL>(0x0E, value); }
  HRESULT get_LinkDoubleClick(VARIANT_BOOL* value) override { return Get<VT_BOOL>(0x0F, value); }
  HRESULT put_LinkDoubleClick(VARIANT_BOOL value) override { return Put<VT_BOOL>(0x0F, value); }
  HRESULT get_CrLfSeparateMark(VARIANT_BOOL* value) override { return Get<VT_BOOL>(0x10, value); }
  HRESULT put_CrLfSeparateMark(VARIANT_BOOL value) override { return Put<VT_BOOL>(0x10, value); }
  HRESULT get_ShowRuler(VARIANT_BOOL* value) override { return Get<VT_BOOL>(0x11, value); }
  HRESULT put_ShowRuler(VARIANT_BOOL value) override { return Put<VT_BOOL>(0x11, value); }
  HRESULT get_ControlIME(VARIANT_BOOL* value) override { return Get<VT_BOOL>(0x12, value); }
  HRESULT put_ControlIME(VARIANT_BOOL value) override { return Put<VT_BOOL>(0x12, value); }
  HRESULT get_ShowDbSpace(VARIANT_BOOL* value) override { return Get<VT_BOOL>(0x13, value); }
  HRESULT put_ShowDbSpace(VARIANT_BOOL value) override { return Put<VT_BOOL>(0x13, value); }
  HRESULT get_WrapMode(short* value) override { return Get<VT_I2>(0x16, value); }
  HRESULT put_WrapMode(short value) override { return Put<VT_I2>(0x16, value); }
  HRESULT get_MarginNormal(LONG* value) override { return Get<VT_I4>(0x17, value); }
  HRESULT put_MarginNormal(LONG value) override { return Put<VT_I4>(0x17, value); }
  HRESULT get_MarginQuote(LONG* value) override { return Get<VT_I4>(0x18, value); }
  HRESULT put_MarginQuote(LONG value) override { return Put<VT_I4>(0x18, value); }
  HRESULT get_TabSpace(short* value) override { return Get<VT_I2>(0x19, value); }
  HRESULT put_TabSpace(short value) override { return Put<VT_I2>(0x19, value); }
  HRESULT get_LineSpace(short* value) override { return Get<VT_I2>(0x1A, value); }
  HRESULT put_LineSpace(short value) override { return Put<VT_I2>(0x1A, value); }
  HRESULT get_HiliteTag(short* value) override { return Get<VT_I2>(0x1B, value); }
  HRESULT put_HiliteTag(short value) override { return Put<VT_I2>(0x1B, value); }
  HRESULT get_TagLeft(BSTR* value) override { return Get<VT_BSTR>(0x1C, value); }
  HRESULT put_TagLeft(BSTR value) override { return Put<VT_BSTR>(0x1C, value); }
  HRESULT get_TagRight(BSTR* value) override { return Get<VT_BSTR>(0x1D, value); }
  HRESULT put_TagRight(BSTR value) override { return Put<VT_BSTR>(0x1D, value); }
  HRESULT get_Prefix(BSTR* value) override { return Get<VT_BSTR>(0x1E, value); }
  HRESULT put_Prefix(BSTR value) override { return Put<VT_BSTR>(0x1E, value); }
  HRESULT get_KinsokuBegin(BSTR* value) override { return Get<VT_BSTR>(0x1F, value); }
  HRESULT put_KinsokuBegin(BSTR value) override { return Put<VT_BSTR>(0x1F, value); }
  HRESULT get_KinsokuEnd(BSTR* value) override { return Get<VT_BSTR>(0x20, value); }
  HRESULT put_KinsokuEnd(BSTR value) override { return Put<VT_BSTR>(0x20, value); }
  HRESULT get_PrefixList(BSTR* value) override { return Get<VT_BSTR>(0x21, value); }
  HRESULT put_PrefixList(BSTR value) override { return Put<VT_BSTR>(0x21, value); }
  // The color and underline lists travel as whole VARIANTs with no conversion either way, and what
  // a get returns is the caller's to clear.
  HRESULT get_TextColors(VARIANT* value) override { return Get<VT_VARIANT>(0x51, value); }
  HRESULT put_TextColors(VARIANT value) override { return Put<VT_VARIANT>(0x51, value); }
  HRESULT get_BackColors(VARIANT* value) override { return Get<VT_VARIANT>(0x52, value); }
  HRESULT put_BackColors(VARIANT value) override { return Put<VT_VARIANT>(0x52, value); }
  HRESULT get_Underlines(VARIANT* value) override { return Get<VT_VARIANT>(0x53, value); }
  HRESULT put_Underlines(VARIANT value) override { return Put<VT_VARIANT>(0x53, value); }
  // The list objects pass as IUnknown, and a get that yields VT_DISPATCH is taken as it stands.
  HRESULT get_FaceList(IUnknown** value) override { return Get<VT_UNKNOWN>(0x54, value); }
  HRESULT put_FaceList(IUnknown* value) override { return Put<VT_UNKNOWN>(0x54, value); }
  HRESULT get_HiliteList(IUnknown** value) override { return Get<VT_UNKNOWN>(0x55, value); }
  HRESULT put_HiliteList(IUnknown* value) override { return Put<VT_UNKNOWN>(0x55, value); }
  HRESULT get_AccelList(IUnknown** value) override { return Get<VT_UNKNOWN>(0x56, value); }
  HRESULT put_AccelList(IUnknown* value) override { return Put<VT_UNKNOWN>(0x56, value); }
  HRESULT get_Modified(VARIANT_BOOL* value) override { return Get<VT_BOOL>(0x57, value); }
  HRESULT put_Modified(VARIANT_BOOL value) override { return Put<VT_BOOL>(0x57, value); }
  // Methods with no out value go through Run, whose discarded result is still cleared.
  HRESULT NeedEvents(LONG Flags) override { return Run(0x5A, Long(Flags)); }
  HRESULT LoadProperties() override { return Run(0x5B); }
  HRESULT SaveProperties() override { return Run(0x5C); }
  HRESULT LoadFile(BSTR FileName) override { return Run(0x5D, String(FileName)); }
  HRESULT SaveFile(BSTR FileName) override { return Run(0x5E, String(FileName)); }
  HRESULT get_KanjiRead(short* value) override { return Get<VT_I2>(0x60, value); }
  HRESULT put_KanjiRead(short value) override { return Put<VT_I2>(0x60, value); }
  HRESULT get_KanjiWrite(short* value) override { return Get<VT_I2>(0x61, value); }
  HRESULT put_KanjiWrite(short value) override { return Put<VT_I2>(0x61, value); }
  HRESULT get_SaveCrLf(short* value) override { return Get<VT_I2>(0x62, value); }
  HRESULT put_SaveCrLf(short value) override { return Put<VT_I2>(0x62, value); }
  HRESULT get_SaveTabToSpace(VARIANT_BOOL* value) override { return Get<VT_BOOL>(0x63, value); }
  HRESULT put_SaveTabToSpace(VARIANT_BOOL value) override { return Put<VT_BOOL>(0x63, value); }
  HRESULT get_SaveInsertCR(VARIANT_BOOL* value) override { return Get<VT_BOOL>(0x64, value); }
  HRESULT put_SaveInsertCR(VARIANT_BOOL value) override { return Put<VT_BOOL>(0x64, value); }
  HRESULT get_SevenBitKanji(VARIANT_BOOL* value) override { return Get<VT_BOOL>(0x65, value); }
  HRESULT put_SevenBitKanji(VARIANT_BOOL value) override { return Put<VT_BOOL>(0x65, value); }
  HRESULT get_KanjiInChar(BSTR* value) override { return Get<VT_BSTR>(0x66, value); }
  HRESULT put_KanjiInChar(BSTR value) override { return Put<VT_BSTR>(0x66, value); }
  HRESULT get_KanjiOutChar(BSTR* value) override { return Get<VT_BSTR>(0x67, value); }
  HRESULT put_KanjiOutChar(BSTR value) override { return Put<VT_BSTR>(0x67, value); }
  HRESULT get_DeleteEmpty(VARIANT_BOOL* value) override { return Get<VT_BOOL>(0x68, value); }
  HRESULT put_DeleteEmpty(VARIANT_BOOL value) override { return Put<VT_BOOL>(0x68, value); }
  HRESULT ExecCommand(LONG cmdID) override { return Run(0x69, Long(cmdID)); }
  HRESULT get_AppName(BSTR* value) override { return Get<VT_BSTR>(0x6A, value); }
  HRESULT put_AppName(BSTR value) override { return Put<VT_BSTR>(0x6A, value); }
  HRESULT get_PropTitle(BSTR* value) override { return Get<VT_BSTR>(0x6B, value); }
  HRESULT put_PropTitle(BSTR value) override { return Put<VT_BSTR>(0x6B, value); }
  HRESULT get_PropPages(LONG* value) override { return Get<VT_I4>(0x6C, value); }
  HRESULT put_PropPages(LONG value) override { return Put<VT_I4>(0x6C, value); }
  HRESULT get_RegKey(BSTR* value) override { return Get<VT_BSTR>(0x6D, value); }
  HRESULT put_RegKey(BSTR value) override { return Put<VT_BSTR>(0x6D, value); }
  // The status is the member's return value converted to a short. A VT_I4 status is narrowed by
  // VariantChangeType, and a value outside the short range fails with the conversion's error.
  HRESULT QueryStatus(LONG cmdID, short* status) override { return Result<VT_I2>(0x6E, status, Long(cmdID)); }
  // The answers come back through the reference variants rather than the result, so Run suffices.
  // A null PosV or PosH gives E_POINTER before the call.
  HRESULT GetCaretPos(VARIANT_BOOL bLogical, LONG* PosV, LONG* PosH) override {
    return Run(0x6F, Bool(bLogical), Out(PosV), Out(PosH));
  }
  HRESULT SetCaretPos(VARIANT_BOOL bLogical, LONG PosV, LONG PosH) override {
    return Run(0x70, Bool(bLogical), Long(PosV), Long(PosH));
  }
  HRESULT GetScrollPos(LONG* PosV, LONG* PosH) override { return Run(0x71, Out(PosV), Out(PosH)); }
  HRESULT SetScrollPos(LONG PosV, LONG PosH) override { return Run(0x72, Long(PosV), Long(PosH)); }
  HRESULT get_SelText(BSTR* value) override { return Get<VT_BSTR>(0x73, value); }
  HRESULT put_SelText(BSTR value) override { return Put<VT_BSTR>(0x73, value); }
  HRESULT get_SelStart(LONG* value) override { return Get<VT_I4>(0x74, value); }
  HRESULT put_SelStart(LONG value) override { return Put<VT_I4>(0x74, value); }
  HRESULT get_SelLength(LONG* value) override { return Get<VT_I4>(0x75, value); }
  HRESULT put_SelLength(LONG value) override { return Put<VT_I4>(0x75, value); }
  HRESULT get_ScrollBars(short* value) override { return Get<VT_I2>(0x76, value); }
  HRESULT put_ScrollBars(short value) override { return Put<VT_I2>(0x76, value); }
  HRESULT SetLineColor(LONG yLogicalTop, LONG yLogicalBottom, LONG TextColor, LONG BackColor,
                       VARIANT_BOOL bUnderline) override {
    return Run(0x77, Long(yLogicalTop), Long(yLogicalBottom), Long(TextColor), Long(BackColor), Bool(bUnderline));
  }
  // The line's text is the returned variant converted to a BSTR, which the caller then owns and
  // frees.
  HRESULT GetLineText(VARIANT_BOOL bLogical, LONG y, VARIANT_BOOL bCrLf, BSTR* text) override {
    return Result<VT_BSTR>(0x78, text, Bool(bLogical), Long(y), Bool(bCrLf));
  }
  HRESULT EraseLineColor(LONG yLogicalTop, LONG yLogicalBottom) override {
    return Run(0x79, Long(yLogicalTop), Long(yLogicalBottom));
  }
  HRESULT GetLines(VARIANT_BOOL bLogical, LONG* lines) override {
    return Result<VT_I4>(0x7A, lines, Bool(bLogical));
  }
  // Margin has only a getter in the table, as do screenTop, screenLeft and hWnd below.
  HRESULT get_Margin(LONG* value) override { return Get<VT_I4>(0x7B, value); }
  HRESULT get_AllowCtrlChars(VARIANT_BOOL* value) override { return Get<VT_BOOL>(0x7C, value); }
  HRESULT put_AllowCtrlChars(VARIANT_BOOL value) override { return Put<VT_BOOL>(0x7C, value); }
  HRESULT GetPageSize(LONG* SizeV, LONG* SizeH) override { return Run(0x7D, Out(SizeV), Out(SizeH)); }
  HRESULT LineFromChar(VARIANT_BOOL bLogical, LONG nIndex, LONG* line) override {
    return Result<VT_I4>(0x7E, line, Bool(bLogical), Long(nIndex));
  }
  HRESULT LineIndex(VARIANT_BOOL bLogical, LONG nLine, LONG* index) override {
    return Result<VT_I4>(0x7F, index, Bool(bLogical), Long(nLine));
  }
  HRESULT LogicalToView(LONG LogicalV, LONG LogicalH, LONG* ViewV, LONG* ViewH) override {
    return Run(0x80, Long(LogicalV), Long(LogicalH), Out(ViewV), Out(ViewH));
  }
  HRESULT ViewToLogical(LONG ViewV, LONG ViewH, LONG* LogicalV, LONG* LogicalH) override {
    return Run(0x81, Long(ViewV), Long(ViewH), Out(LogicalV), Out(LogicalH));
  }
  HRESULT LogicalToSerial(LONG LogicalV, LONG LogicalH, LONG* serial) override {
    return Result<VT_I4>(0x82, serial, Long(LogicalV), Long(LogicalH));
  }
  HRESULT SerialToLogical(LONG Serial, LONG* LogicalV, LONG* LogicalH) override {
    return Run(0x83, Long(Serial), Out(LogicalV), Out(LogicalH));
  }
  HRESULT get_FontSize(CY* value) override { return Get<VT_CY>(0x84, value); }
  HRESULT put_FontSize(CY value) override { return Put<VT_CY>(0x84, value); }
  HRESULT get_FontCharset(short* value) override { return Get<VT_I2>(0x85, value); }
  HRESULT put_FontCharset(short value) override { return Put<VT_I2>(0x85, value); }
  HRESULT get_FontName(BSTR* value) override { return Get<VT_BSTR>(0x86, value); }
  HRESULT put_FontName(BSTR value) override { return Put<VT_BSTR>(0x86, value); }
  HRESULT get_SelLinkContextMenu(VARIANT_BOOL* value) override { return Get<VT_BOOL>(0x87, value); }
  HRESULT put_SelLinkContextMenu(VARIANT_BOOL value) override { return Put<VT_BOOL>(0x87, value); }
  HRESULT DevToView(LONG DevV, LONG DevH, LONG* ViewV, LONG* ViewH) override {
    return Run(0x88, Long(DevV), Long(DevH), Out(ViewV), Out(ViewH));
  }
  HRESULT ViewToDev(LONG ViewV, LONG ViewH, LONG* DevV, LONG* DevH) override {
    return Run(0x89, Long(ViewV), Long(ViewH), Out(DevV), Out(DevH));
  }
  HRESULT get_screenTop(LONG* value) override { return Get<VT_I4>(0x8A, value); }
  HRESULT get_screenLeft(LONG* value) override { return Get<VT_I4>(0x8B, value); }
  HRESULT get_hWnd(LONG* value) override { return Get<VT_I4>(0x8C, value); }
  HRESULT Find(BSTR strFind, LONG nFlags, LONG* result) override {
    return Result<VT_I4>(0x8D, result, String(strFind), Long(nFlags));
  }
  HRESULT Replace(BSTR strFind, BSTR strReplace, LONG nFlags, LONG* result) override {
    return Result<VT_I4>(0x8E, result, String(strFind), String(strReplace), Long(nFlags));
  }
  HRESULT get_HiliteComment(short* value) override { return Get<VT_I2>(0x8F, value); }
  HRESULT put_HiliteComment(short value) override { return Put<VT_I2>(0x8F, value); }
  HRESULT get_CommentBegin(BSTR* value) override { return Get<VT_BSTR>(0x90, value); }
  HRESULT put_CommentBegin(BSTR value) override { return Put<VT_BSTR>(0x90, value); }
  HRESULT get_CommentEnd(BSTR* value) override { return Get<VT_BSTR>(0x91, value); }
  HRESULT put_CommentEnd(BSTR value) override { return Put<VT_BSTR>(0x91, value); }
  HRESULT get_DBCharUrl(VARIANT_BOOL* value) override { return Get<VT_BOOL>(0x92, value); }
  HRESULT put_DBCharUrl(VARIANT_BOOL value) override { return Put<VT_BOOL>(0x92, value); }
  HRESULT get_KanaUrl(VARIANT_BOOL* value) override { return Get<VT_BOOL>(0x93, value); }
  HRESULT put_KanaUrl(VARIANT_BOOL value) override { return Put<VT_BOOL>(0x93, value); }

 private:
  // Every member ends in Get, Put, Run or Result, which give a status for whatever they throw:
  // nothing thrown crosses to the caller, which may be the other binary.
  template <VARTYPE vt, class T>
  HRESULT Get(DISPID id, T* out) noexcept {
    // The null check comes first, so nothing is invoked when there is nowhere to put the answer.
    if (!out) return E_POINTER;
    return CallGuarded([&] {
      VARIANT result;
      VariantInit(&result);
      DISPPARAMS none = {nullptr, nullptr, 0, 0};
      // A property get passes no arguments at all, and the value comes back in result.
      const HRESULT hr = m_outer->Invoke(id, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, &result, nullptr, nullptr);
      // Clearing on failure releases anything the dispatch may have left in result, so a failed
      // get does not leak it.
      if (FAILED(hr)) {
        VariantClear(&result);
        return hr;
      }
      // On success TakeValue takes over result's content, either moving it to out or clearing it
      // after a conversion.
      return TakeValue<vt>(result, out);
    });
  }
  template <VARTYPE vt, class T>
  HRESULT Put(DISPID id, T value) noexcept {
    return CallGuarded([&] {
      // The argument is borrowed, not owned, and so is not cleared after the Invoke.
      VARIANT arg = PutVariant<vt>(value);
      // IDispatch requires a property put to mark its one argument with the named id
      // DISPID_PROPERTYPUT, hence one argument and one named argument in params.
      DISPID named = DISPID_PROPERTYPUT;
      DISPPARAMS params = {&arg, &named, 1, 1};
      // No result variant is requested, since a put returns only its status.
      return m_outer->Invoke(id, IID_NULL, 0, DISPATCH_PROPERTYPUT, &params, nullptr, nullptr, nullptr);
    });
  }
  // A method whose result, if any, is not the caller's.
  template <std::same_as<Argument>... Args>
  HRESULT Run(DISPID id, Args... args) noexcept {
    // CComVariant's destructor clears whatever the method returned, so a string or object result
    // of a method called only for its effect is freed rather than leaked.
    CComVariant discard;
    // Run reuses Result with VT_VARIANT, so the null check and the argument handling are shared,
    // and the return value is kept in discard unconverted.
    return Result<VT_VARIANT>(id, static_cast<VARIANT*>(&discard), args...);
  }
  template <VARTYPE vt, class T, std::same_as<Argument>... Args>
  HRESULT Result(DISPID id, T* out, Args... args) noexcept {
    // Checked before the out arguments, so a null here fails without the Argument list being
    // looked at.
    if (!out) return E_POINTER;
    return CallGuarded([&] {
      VARIANT result;
      VariantInit(&result);
      // The pack of Argument values becomes an array sized to their count at compile time, which
      // InvokeMethod then reverses.
      const HRESULT hr = InvokeMethod(m_outer, id, std::array<Argument, sizeof...(Args)>{args...}, &result);
      if (FAILED(hr)) {
        VariantClear(&result);
        return hr;
      }
      // A failed conversion, such as a string result that is not a number for a LONG member, turns
      // a successful call into that conversion's error.
      const HRESULT taken = TakeValue<vt>(result, out);
      return FAILED(taken) ? taken : hr;  // S_FALSE of a member stays its answer
    });
  }

  // Borrowed pointer to the outer dispatch; every call of the table goes through it.
  IDispatch* m_outer;
};

// The table is created once, with the outer pointer, and lives exactly as long as this EditDual.
EditDual::EditDual(IDispatch* outer) : m_table(std::make_unique<Table>(outer)) {}

EditDual::~EditDual() = default;

// The address is returned without an AddRef. A caller that hands it to a client must add the
// reference itself, which through the table lands on the outer object.
IEdit* EditDual::Interface() const { return m_table.get(); }
