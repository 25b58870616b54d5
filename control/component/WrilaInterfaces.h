/*
 * Declares the ids defined in WrilaIds.cpp, the dispatch ids the collection members answer to, and
 * abstract structs whose order of declaration is the table of functions a caller binds to. IEdit
 * carries the control's properties and methods, while three item interfaces and the IWrilaList
 * template describe the collections. IFaceList, IHiliteList and IAccelList instantiate that
 * template without adding members. Each member returns an HRESULT and hands its results back
 * through pointer arguments, and each interface hides its destructor, so an object's life ends
 * only through Release.
 */
#pragma once
// The automation surface of the editing control: class and interface ids, the dispatch ids of
// IEdit and of its events (those a host needs are published in platform/com/WrilaControlIds.h),
// and the dual interfaces of the collections. It needs nothing but the platform's COM types.
#include "platform/com/ComTypes.h"
#include "platform/com/Dispatch.h"
#include "platform/com/Variant.h"
#include "platform/com/WrilaControlIds.h"

// Defined in control/component/WrilaIds.cpp; a caller passes one of these IID_ values to
// QueryInterface to get the matching interface declared further down.
extern const GUID LIBID_WRILALib;
extern const IID IID_IEdit;
extern const IID IID_IFaceItem;
extern const IID IID_IFaceList;
extern const IID IID_IHiliteItem;
extern const IID IID_IHiliteList;
extern const IID IID_IAccelItem;
extern const IID IID_IAccelList;

// The creatable item and list classes; each class id is a different GUID from the interface id of
// what it implements, so CLSID_FaceList and IID_IFaceList never stand in for each other.
extern const CLSID CLSID_FaceItem;
extern const CLSID CLSID_FaceList;
extern const CLSID CLSID_HiliteItem;
extern const CLSID CLSID_HiliteList;
extern const CLSID CLSID_AccelItem;
extern const CLSID CLSID_AccelList;
// The property pages.
extern const CLSID CLSID_TextPage;
extern const CLSID CLSID_MarginPage;
extern const CLSID CLSID_KinsokuPage;
extern const CLSID CLSID_FaceWrapPage;
extern const CLSID CLSID_HilitePage;
extern const CLSID CLSID_ShowPage;
extern const CLSID CLSID_ShowMarkPage;
extern const CLSID CLSID_LinkPage;
extern const CLSID CLSID_KeyboardPage;
extern const CLSID CLSID_FilePage;
extern const CLSID CLSID_DesignPage;
extern const CLSID CLSID_CommentPage;

// Dispatch ids of the collections and their items.
enum : DISPID {
  // Dispatch ids are scoped to one interface, so one number serves several members here: 1 is a
  // list's Add, both items' String and an accelerator item's Flags. Item takes 0, the dispatch
  // default member, so a scripting host's list(i) reaches Item.
  DISPID_LIST_ITEM = 0,
  DISPID_LIST_ADD = 1,
  DISPID_LIST_COUNT = 2,
  // String is 1 on both face and highlight items, so code reading either kind of item by dispatch
  // id can share that one call.
  DISPID_ITEM_STRING = 1,
  DISPID_FACEITEM_ENABLE = 2,
  DISPID_HILITEITEM_CASE = 2,
  DISPID_HILITEITEM_INSIDETAG = 3,
  DISPID_HILITEITEM_RIGHTALL = 4,
  DISPID_HILITEITEM_WORD = 5,
  DISPID_HILITEITEM_COLOR = 6,
  // An accelerator item has no String; its own members start at 1.
  DISPID_ACCELITEM_FLAGS = 1,
  DISPID_ACCELITEM_KEY = 2,
  DISPID_ACCELITEM_COMMAND = 3,
};

// IEdit's table of functions, after IDispatch's seven: the three stock properties, each put before
// its get, then every other member by dispatch id, a property's get before its put. Methods take
// their arguments in declared order, out arguments by pointer, and a result last.
struct IEdit : IDispatch {
  // The slot a caller binds to is fixed by position: inserting, removing or reordering any
  // declaration in this struct moves every later member and breaks callers compiled against the
  // old order, even where the dispatch ids still match.
  virtual HRESULT put_BorderStyle(LONG value) = 0;
  virtual HRESULT get_BorderStyle(LONG* value) = 0;
  // By COM convention an in BSTR stays the caller's, while a BSTR returned through a pointer is
  // allocated by the callee and freed by the caller with SysFreeString.
  virtual HRESULT put_Text(BSTR value) = 0;
  virtual HRESULT get_Text(BSTR* value) = 0;
  virtual HRESULT put_Appearance(short value) = 0;
  virtual HRESULT get_Appearance(short* value) = 0;
  // VARIANT_BOOL carries VARIANT_TRUE (-1) or VARIANT_FALSE (0), not a C++ bool; callers reading
  // one should test it against VARIANT_FALSE.
  virtual HRESULT get_ReadOnly(VARIANT_BOOL* value) = 0;
  virtual HRESULT put_ReadOnly(VARIANT_BOOL value) = 0;
  virtual HRESULT get_ShowEOF(VARIANT_BOOL* value) = 0;
  virtual HRESULT put_ShowEOF(VARIANT_BOOL value) = 0;
  virtual HRESULT get_ShowCR(VARIANT_BOOL* value) = 0;
  virtual HRESULT put_ShowCR(VARIANT_BOOL value) = 0;
  virtual HRESULT get_ShowTab(VARIANT_BOOL* value) = 0;
  virtual HRESULT put_ShowTab(VARIANT_BOOL value) = 0;
  virtual HRESULT get_ShowLineNumber(VARIANT_BOOL* value) = 0;
  virtual HRESULT put_ShowLineNumber(VARIANT_BOOL value) = 0;
  virtual HRESULT get_ShowLogicalLine(VARIANT_BOOL* value) = 0;
  virtual HRESULT put_ShowLogicalLine(VARIANT_BOOL value) = 0;
  virtual HRESULT get_WordWrap(VARIANT_BOOL* value) = 0;
  virtual HRESULT put_WordWrap(VARIANT_BOOL value) = 0;
  virtual HRESULT get_FaceWrap(VARIANT_BOOL* value) = 0;
  virtual HRESULT put_FaceWrap(VARIANT_BOOL value) = 0;
  virtual HRESULT get_KinsokuWrap(VARIANT_BOOL* value) = 0;
  virtual HRESULT put_KinsokuWrap(VARIANT_BOOL value) = 0;
  virtual HRESULT get_AutoIndent(VARIANT_BOOL* value) = 0;
  virtual HRESULT put_AutoIndent(VARIANT_BOOL value) = 0;
  virtual HRESULT get_Overwrite(VARIANT_BOOL* value) = 0;
  virtual HRESULT put_Overwrite(VARIANT_BOOL value) = 0;
  virtual HRESULT get_Hilite(VARIANT_BOOL* value) = 0;
  virtual HRESULT put_Hilite(VARIANT_BOOL value) = 0;
  virtual HRESULT get_LinkURL(VARIANT_BOOL* value) = 0;
  virtual HRESULT put_LinkURL(VARIANT_BOOL value) = 0;
  virtual HRESULT get_LinkMailTo(VARIANT_BOOL* value) = 0;
  virtual HRESULT put_LinkMailTo(VARIANT_BOOL value) = 0;
  virtual HRESULT get_LinkDoubleClick(VARIANT_BOOL* value) = 0;
  virtual HRESULT put_LinkDoubleClick(VARIANT_BOOL value) = 0;
  virtual HRESULT get_CrLfSeparateMark(VARIANT_BOOL* value) = 0;
  virtual HRESULT put_CrLfSeparateMark(VARIANT_BOOL value) = 0;
  virtual HRESULT get_ShowRuler(VARIANT_BOOL* value) = 0;
  virtual HRESULT put_ShowRuler(VARIANT_BOOL value) = 0;
  virtual HRESULT get_ControlIME(VARIANT_BOOL* value) = 0;
  virtual HRESULT put_ControlIME(VARIANT_BOOL value) = 0;
  virtual HRESULT get_ShowDbSpace(VARIANT_BOOL* value) = 0;
  virtual HRESULT put_ShowDbSpace(VARIANT_BOOL value) = 0;
  virtual HRESULT get_WrapMode(short* value) = 0;
  virtual HRESULT put_WrapMode(short value) = 0;
  virtual HRESULT get_MarginNormal(LONG* value) = 0;
  virtual HRESULT put_MarginNormal(LONG value) = 0;
  virtual HRESULT get_MarginQuote(LONG* value) = 0;
  virtual HRESULT put_MarginQuote(LONG value) = 0;
  virtual HRESULT get_TabSpace(short* value) = 0;
  virtual HRESULT put_TabSpace(short value) = 0;
  virtual HRESULT get_LineSpace(short* value) = 0;
  virtual HRESULT put_LineSpace(short value) = 0;
  virtual HRESULT get_HiliteTag(short* value) = 0;
  virtual HRESULT put_HiliteTag(short value) = 0;
  virtual HRESULT get_TagLeft(BSTR* value) = 0;
  virtual HRESULT put_TagLeft(BSTR value) = 0;
  virtual HRESULT get_TagRight(BSTR* value) = 0;
  virtual HRESULT put_TagRight(BSTR value) = 0;
  virtual HRESULT get_Prefix(BSTR* value) = 0;
  virtual HRESULT put_Prefix(BSTR value) = 0;
  virtual HRESULT get_KinsokuBegin(BSTR* value) = 0;
  virtual HRESULT put_KinsokuBegin(BSTR value) = 0;
  virtual HRESULT get_KinsokuEnd(BSTR* value) = 0;
  virtual HRESULT put_KinsokuEnd(BSTR value) = 0;
  virtual HRESULT get_PrefixList(BSTR* value) = 0;
  virtual HRESULT put_PrefixList(BSTR value) = 0;
  // The colour and underline settings travel as VARIANTs; an in VARIANT passed by value still
  // belongs to the caller.
  virtual HRESULT get_TextColors(VARIANT* value) = 0;
  virtual HRESULT put_TextColors(VARIANT value) = 0;
  virtual HRESULT get_BackColors(VARIANT* value) = 0;
  virtual HRESULT put_BackColors(VARIANT value) = 0;
  virtual HRESULT get_Underlines(VARIANT* value) = 0;
  virtual HRESULT put_Underlines(VARIANT value) = 0;
  // The lists come back typed as IUnknown, so a caller must QueryInterface for IID_IFaceList,
  // IID_IHiliteList or IID_IAccelList, or for IDispatch, before using Item, Add or Count; the
  // pointer returned carries a reference the caller releases.
  virtual HRESULT get_FaceList(IUnknown** value) = 0;
  virtual HRESULT put_FaceList(IUnknown* value) = 0;
  virtual HRESULT get_HiliteList(IUnknown** value) = 0;
  virtual HRESULT put_HiliteList(IUnknown* value) = 0;
  virtual HRESULT get_AccelList(IUnknown** value) = 0;
  virtual HRESULT put_AccelList(IUnknown* value) = 0;
  virtual HRESULT get_Modified(VARIANT_BOOL* value) = 0;
  virtual HRESULT put_Modified(VARIANT_BOOL value) = 0;
  virtual HRESULT NeedEvents(LONG Flags) = 0;
  virtual HRESULT LoadProperties() = 0;
  virtual HRESULT SaveProperties() = 0;
  virtual HRESULT LoadFile(BSTR FileName) = 0;
  virtual HRESULT SaveFile(BSTR FileName) = 0;
  virtual HRESULT get_KanjiRead(short* value) = 0;
  virtual HRESULT put_KanjiRead(short value) = 0;
  virtual HRESULT get_KanjiWrite(short* value) = 0;
  virtual HRESULT put_KanjiWrite(short value) = 0;
  virtual HRESULT get_SaveCrLf(short* value) = 0;
  virtual HRESULT put_SaveCrLf(short value) = 0;
  virtual HRESULT get_SaveTabToSpace(VARIANT_BOOL* value) = 0;
  virtual HRESULT put_SaveTabToSpace(VARIANT_BOOL value) = 0;
  virtual HRESULT get_SaveInsertCR(VARIANT_BOOL* value) = 0;
  virtual HRESULT put_SaveInsertCR(VARIANT_BOOL value) = 0;
  virtual HRESULT get_SevenBitKanji(VARIANT_BOOL* value) = 0;
  virtual HRESULT put_SevenBitKanji(VARIANT_BOOL value) = 0;
  virtual HRESULT get_KanjiInChar(BSTR* value) = 0;
  virtual HRESULT put_KanjiInChar(BSTR value) = 0;
  virtual HRESULT get_KanjiOutChar(BSTR* value) = 0;
  virtual HRESULT put_KanjiOutChar(BSTR value) = 0;
  virtual HRESULT get_DeleteEmpty(VARIANT_BOOL* value) = 0;
  virtual HRESULT put_DeleteEmpty(VARIANT_BOOL value) = 0;
  virtual HRESULT ExecCommand(LONG cmdID) = 0;
  virtual HRESULT get_AppName(BSTR* value) = 0;
  virtual HRESULT put_AppName(BSTR value) = 0;
  virtual HRESULT get_PropTitle(BSTR* value) = 0;
  virtual HRESULT put_PropTitle(BSTR value) = 0;
  virtual HRESULT get_PropPages(LONG* value) = 0;
  virtual HRESULT put_PropPages(LONG value) = 0;
  virtual HRESULT get_RegKey(BSTR* value) = 0;
  virtual HRESULT put_RegKey(BSTR value) = 0;
  // QueryStatus takes the same kind of cmdID as ExecCommand and returns the status in the short it
  // is given.
  virtual HRESULT QueryStatus(LONG cmdID, short* status) = 0;
  // Vertical comes before horizontal in every pair of positions or sizes here, from GetCaretPos
  // down to ViewToDev.
  virtual HRESULT GetCaretPos(VARIANT_BOOL bLogical, LONG* PosV, LONG* PosH) = 0;
  virtual HRESULT SetCaretPos(VARIANT_BOOL bLogical, LONG PosV, LONG PosH) = 0;
  virtual HRESULT GetScrollPos(LONG* PosV, LONG* PosH) = 0;
  virtual HRESULT SetScrollPos(LONG PosV, LONG PosH) = 0;
  virtual HRESULT get_SelText(BSTR* value) = 0;
  virtual HRESULT put_SelText(BSTR value) = 0;
  virtual HRESULT get_SelStart(LONG* value) = 0;
  virtual HRESULT put_SelStart(LONG value) = 0;
  virtual HRESULT get_SelLength(LONG* value) = 0;
  virtual HRESULT put_SelLength(LONG value) = 0;
  virtual HRESULT get_ScrollBars(short* value) = 0;
  virtual HRESULT put_ScrollBars(short value) = 0;
  virtual HRESULT SetLineColor(LONG yLogicalTop, LONG yLogicalBottom, LONG TextColor, LONG BackColor,
                               VARIANT_BOOL bUnderline) = 0;
  virtual HRESULT GetLineText(VARIANT_BOOL bLogical, LONG y, VARIANT_BOOL bCrLf, BSTR* text) = 0;
  virtual HRESULT EraseLineColor(LONG yLogicalTop, LONG yLogicalBottom) = 0;
  virtual HRESULT GetLines(VARIANT_BOOL bLogical, LONG* lines) = 0;
  // Margin has a get and no put, as do screenTop, screenLeft and hWnd: these four are read-only
  // through this interface.
  virtual HRESULT get_Margin(LONG* value) = 0;
  virtual HRESULT get_AllowCtrlChars(VARIANT_BOOL* value) = 0;
  virtual HRESULT put_AllowCtrlChars(VARIANT_BOOL value) = 0;
  virtual HRESULT GetPageSize(LONG* SizeV, LONG* SizeH) = 0;
  virtual HRESULT LineFromChar(VARIANT_BOOL bLogical, LONG nIndex, LONG* line) = 0;
  virtual HRESULT LineIndex(VARIANT_BOOL bLogical, LONG nLine, LONG* index) = 0;
  virtual HRESULT LogicalToView(LONG LogicalV, LONG LogicalH, LONG* ViewV, LONG* ViewH) = 0;
  virtual HRESULT ViewToLogical(LONG ViewV, LONG ViewH, LONG* LogicalV, LONG* LogicalH) = 0;
  virtual HRESULT LogicalToSerial(LONG LogicalV, LONG LogicalH, LONG* serial) = 0;
  virtual HRESULT SerialToLogical(LONG Serial, LONG* LogicalV, LONG* LogicalH) = 0;
  // CY is the fixed-point currency type, scaled by 10,000: a size of 10.5 is carried as 105000.
  virtual HRESULT get_FontSize(CY* value) = 0;
  virtual HRESULT put_FontSize(CY value) = 0;
  virtual HRESULT get_FontCharset(short* value) = 0;
  virtual HRESULT put_FontCharset(short value) = 0;
  virtual HRESULT get_FontName(BSTR* value) = 0;
  virtual HRESULT put_FontName(BSTR value) = 0;
  virtual HRESULT get_SelLinkContextMenu(VARIANT_BOOL* value) = 0;
  virtual HRESULT put_SelLinkContextMenu(VARIANT_BOOL value) = 0;
  virtual HRESULT DevToView(LONG DevV, LONG DevH, LONG* ViewV, LONG* ViewH) = 0;
  virtual HRESULT ViewToDev(LONG ViewV, LONG ViewH, LONG* DevV, LONG* DevH) = 0;
  virtual HRESULT get_screenTop(LONG* value) = 0;
  virtual HRESULT get_screenLeft(LONG* value) = 0;
  virtual HRESULT get_hWnd(LONG* value) = 0;
  virtual HRESULT Find(BSTR strFind, LONG nFlags, LONG* result) = 0;
  virtual HRESULT Replace(BSTR strFind, BSTR strReplace, LONG nFlags, LONG* result) = 0;
  virtual HRESULT get_HiliteComment(short* value) = 0;
  virtual HRESULT put_HiliteComment(short value) = 0;
  virtual HRESULT get_CommentBegin(BSTR* value) = 0;
  virtual HRESULT put_CommentBegin(BSTR value) = 0;
  virtual HRESULT get_CommentEnd(BSTR* value) = 0;
  virtual HRESULT put_CommentEnd(BSTR value) = 0;
  virtual HRESULT get_DBCharUrl(VARIANT_BOOL* value) = 0;
  virtual HRESULT put_DBCharUrl(VARIANT_BOOL value) = 0;
  virtual HRESULT get_KanaUrl(VARIANT_BOOL* value) = 0;
  virtual HRESULT put_KanaUrl(VARIANT_BOOL value) = 0;

 protected:
  // Protected and not virtual: code holding an IEdit* cannot delete it, so the object's life is
  // left to AddRef and Release.
  ~IEdit() = default;
};

// The dual interfaces: after IDispatch's seven, the members in dispatch-id order, a property's get
// before its put. Hosts may call either way.
struct IFaceItem : IDispatch {
  // Members follow dispatch ids String 1 and Enable 2, the get of each before its put, so this
  // table and the enum above must change together.
  virtual HRESULT get_String(BSTR* value) = 0;
  virtual HRESULT put_String(BSTR value) = 0;
  virtual HRESULT get_Enable(VARIANT_BOOL* value) = 0;
  virtual HRESULT put_Enable(VARIANT_BOOL value) = 0;

 protected:
  ~IFaceItem() = default;
};

struct IHiliteItem : IDispatch {
  virtual HRESULT get_String(BSTR* value) = 0;
  virtual HRESULT put_String(BSTR value) = 0;
  // Case, InsideTag, RightAll, Word and Color take dispatch ids 2 to 6 in this order.
  virtual HRESULT get_Case(VARIANT_BOOL* value) = 0;
  virtual HRESULT put_Case(VARIANT_BOOL value) = 0;
  virtual HRESULT get_InsideTag(VARIANT_BOOL* value) = 0;
  virtual HRESULT put_InsideTag(VARIANT_BOOL value) = 0;
  virtual HRESULT get_RightAll(VARIANT_BOOL* value) = 0;
  virtual HRESULT put_RightAll(VARIANT_BOOL value) = 0;
  virtual HRESULT get_Word(VARIANT_BOOL* value) = 0;
  virtual HRESULT put_Word(VARIANT_BOOL value) = 0;
  virtual HRESULT get_Color(short* value) = 0;
  virtual HRESULT put_Color(short value) = 0;

 protected:
  ~IHiliteItem() = default;
};

struct IAccelItem : IDispatch {
  // All three accelerator members are shorts, at dispatch ids 1 to 3 in this order.
  virtual HRESULT get_Flags(short* value) = 0;
  virtual HRESULT put_Flags(short value) = 0;
  virtual HRESULT get_Key(short* value) = 0;
  virtual HRESULT put_Key(short value) = 0;
  virtual HRESULT get_Command(short* value) = 0;
  virtual HRESULT put_Command(short value) = 0;

 protected:
  ~IAccelItem() = default;
};

// The three lists share their members; the item interface differs.
template <class ItemInterface>
struct IWrilaList : IDispatch {
  // The index and the item both travel as VARIANTs; the item comes back in the caller's VARIANT,
  // which the caller then clears.
  virtual HRESULT Item(VARIANT index, VARIANT* item) = 0;
  // Add's parameter is the list's own item interface, so from C++ an IFaceList accepts only an
  // IFaceItem.
  virtual HRESULT Add(ItemInterface* item) = 0;
  virtual HRESULT get_Count(LONG* count) = 0;
  // Two underscores: get_ followed by the property name _NewEnum, the collection's enumerator; the
  // IUnknown it returns carries a reference the caller releases.
  virtual HRESULT get__NewEnum(IUnknown** enumerator) = 0;

 protected:
  ~IWrilaList() = default;
};
// These add no members, so their tables are the template's; what tells them apart to
// QueryInterface is IID_IFaceList, IID_IHiliteList and IID_IAccelList.
struct IFaceList : IWrilaList<IFaceItem> {};
struct IHiliteList : IWrilaList<IHiliteItem> {};
struct IAccelList : IWrilaList<IAccelItem> {};
