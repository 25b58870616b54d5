// IEdit's operations: the modified flag, the event mask, settings and files, commands, caret and
// positions, selection, line text and search.
#include <memory>
#include <string>

#include "control/CTextBuffer.h"
#include "control/ControlRoutines.h"
#include "control/EditMessages.h"
#include "control/component/CEditObject.h"
#include "platform/com/Bstr.h"

namespace {

// Control error codes that the property accessors return for a bad value, or for a property not
// available in the current mode.
constexpr HRESULT CTL_E_INVALIDPROPERTYVALUE = static_cast<HRESULT>(0x800A017C);
constexpr HRESULT CTL_E_SETNOTSUPPORTEDATRUNTIME = static_cast<HRESULT>(0x800A017F);
constexpr HRESULT CTL_E_GETNOTSUPPORTEDATRUNTIME = static_cast<HRESULT>(0x800A018A);

// Evaluates the expression once and returns its HRESULT from the enclosing function if it failed.
// The do-while makes the macro a single statement, so it works inside an unbraced if.
#define RETURN_IF_FAILED(expr)          \
  do {                                  \
    const HRESULT hr_ = (expr);         \
    if (FAILED(hr_)) return hr_;        \
  } while (0)

// The arguments of a method call, by declared position.
class Args {
 public:
  // Positions count from the first declared argument. DispGetParam maps each position onto the
  // reversed rgvarg array, coerces the value into a temporary and reports a bad argument through
  // argErr.
  Args(DISPPARAMS* params, UINT* argErr, HostStrings form) : m_params(params), m_argErr(argErr), m_form(form) {}
  // On failure the value is left untouched, so the caller's initial 0 remains.
  HRESULT Long(UINT position, long* value) {
    CComVariant v;
    const HRESULT hr = DispGetParam(m_params, position, VT_I4, &v, m_argErr);
    if (SUCCEEDED(hr)) *value = v.lVal;
    return hr;
  }
  HRESULT Bool(UINT position, bool* value) {
    CComVariant v;
    const HRESULT hr = DispGetParam(m_params, position, VT_BOOL, &v, m_argErr);
    // VARIANT_TRUE is -1, so any nonzero value is read as true.
    if (SUCCEEDED(hr)) *value = v.boolVal != 0;
    return hr;
  }
  HRESULT String(UINT position, std::string* value) {
    CComVariant v;
    const HRESULT hr = DispGetParam(m_params, position, VT_BSTR, &v, m_argErr);
    if (FAILED(hr)) return hr;
    // A null BSTR is treated as empty text. If the conversion to the host's narrow form yields
    // nothing, the result is an empty string and the call still succeeds.
    const std::unique_ptr<char[]> narrow = BSTRToAnsi(v.bstrVal ? v.bstrVal : u"", m_form);
    *value = narrow ? narrow.get() : "";
    return S_OK;
  }
  // Two longs in a row from the position on (a line and a column, a first and a last line...).
  HRESULT LongPair(UINT position, long* first, long* second) {
    // Stops at the first failure, so the second long is not read after a bad first one.
    RETURN_IF_FAILED(Long(position, first));
    return Long(position + 1, second);
  }
  // An out argument: the caller passes a reference to a long (or a variant).
  HRESULT Out(UINT position, long value) {
    // rgvarg holds the arguments in reverse order, so position p lives at index cArgs-1-p. With
    // three arguments, position 2 is rgvarg[0].
    if (position >= m_params->cArgs) return DISP_E_PARAMNOTFOUND;
    VARIANT& slot = m_params->rgvarg[m_params->cArgs - 1 - position];
    if (slot.vt == (VT_BYREF | VT_I4) && slot.plVal) {
      *slot.plVal = value;
    } else if (slot.vt == (VT_BYREF | VT_VARIANT) && slot.pvarVal) {
      // VariantClear releases whatever the variant held before, such as a string, before it is
      // overwritten as VT_I4.
      VariantClear(slot.pvarVal);
      slot.pvarVal->vt = VT_I4;
      slot.pvarVal->lVal = value;
    } else {
      // Reports the bad argument by the same reversed index used to reach its slot.
      if (m_argErr) *m_argErr = m_params->cArgs - 1 - position;
      return DISP_E_TYPEMISMATCH;
    }
    return S_OK;
  }
  // Two out arguments in a row from the position on, the first written first.
  HRESULT OutPair(UINT position, long first, long second) {
    // If the second write fails, the first has already been stored.
    RETURN_IF_FAILED(Out(position, first));
    return Out(position + 1, second);
  }

 private:
  DISPPARAMS* m_params;
  UINT* m_argErr;
  HostStrings m_form;
};

// Returns void, so callers write "SetLong(...), S_OK" to store the value and return in one
// statement.
void SetLong(VARIANT* result, long value) {
  result->vt = VT_I4;
  result->lVal = value;
}

}  // namespace

// Answers the properties computed from the live control. Any other id gives DISP_E_MEMBERNOTFOUND.
HRESULT CEditObject::GetOperationalProperty(DISPID id, VARIANT* result) {
  CTextBuffer& buffer = m_control.GetBuffer();
  switch (id) {
    case DISPID_EDIT_MODIFIED:
      result->vt = VT_BOOL;
      result->boolVal = buffer.IsModified() ? 1 : 0;  // the flag as stored
      return S_OK;
    case DISPID_EDIT_SELTEXT: {
      // The selection properties (SelText, SelStart, SelLength) are refused outside user mode.
      // While the object is inactive they read as empty text or 0.
      if (!InUserMode()) return CTL_E_GETNOTSUPPORTEDATRUNTIME;
      const CRefString text = IsActive() ? m_control.SelectedText(false) : CRefString();
      result->vt = VT_BSTR;
      result->bstrVal = m_control.ToHostBstr(text);
      return S_OK;
    }
    case DISPID_EDIT_SELSTART: {
      if (!InUserMode()) return CTL_E_GETNOTSUPPORTEDATRUNTIME;
      if (!IsActive()) return SetLong(result, 0), S_OK;
      // Uses the selection's start if there is one, otherwise the caret. That view cell is turned
      // into a logical position and then into a serial offset.
      const POINT start = m_control.HasSelection() ? m_control.SelectionStart() : m_control.m_caretView;
      const POINT logical = buffer.ViewToLogical(start.x, start.y, -1);
      return SetLong(result, buffer.LogicalToSerial(logical.x, logical.y)), S_OK;
    }
    case DISPID_EDIT_SELLENGTH: {
      if (!InUserMode()) return CTL_E_GETNOTSUPPORTEDATRUNTIME;
      if (!IsActive() || !m_control.HasSelection()) return SetLong(result, 0), S_OK;
      // A box selection reports -1 instead of a length.
      if (m_control.m_selKind == SEL_BOX) return SetLong(result, -1), S_OK;
      // Serial bytes, each line end its own length, as SelStart counts them (the copy size would
      // add the terminating zero and count every line end as CR LF).
      const POINT start = m_control.SelectionStart();
      const POINT end = m_control.SelectionEnd();
      const POINT s = buffer.ViewToLogical(start.x, start.y, -1);
      // The start converts with -1 and the end with 1. A selection from serial 5 to serial 12
      // therefore reads as 7.
      const POINT e = buffer.ViewToLogical(end.x, end.y, 1);
      return SetLong(result, buffer.LogicalToSerial(e.x, e.y) - buffer.LogicalToSerial(s.x, s.y)), S_OK;
    }
    case DISPID_EDIT_MARGIN:
      // Margin is the wrap width while active, and 0 otherwise.
      return SetLong(result, IsActive() ? m_control.m_wrapWidth : 0), S_OK;
    case DISPID_EDIT_SCREENTOP:
    case DISPID_EDIT_SCREENLEFT: {
      // Converts the client area's top-left corner to screen coordinates. An inactive object
      // reports 0,0.
      const wxPoint origin = IsActive() ? m_control.GetWindow()->ClientToScreen(wxPoint(0, 0)) : wxPoint(0, 0);
      return SetLong(result, id == DISPID_EDIT_SCREENTOP ? origin.y : origin.x), S_OK;
    }
    case DISPID_EDIT_HWND:
      // A handle a host can hand back: the toolkit's window id, 0 without a window.
      return SetLong(result, IsActive() ? static_cast<long>(m_control.GetWindow()->GetId()) : 0), S_OK;
    default:
      return DISP_E_MEMBERNOTFOUND;
  }
}

HRESULT CEditObject::PutOperationalProperty(DISPID id, const VARIANT& value) {
  CTextBuffer& buffer = m_control.GetBuffer();
  switch (id) {
    // Modified is written in any mode and whether or not the object is active.
    case DISPID_EDIT_MODIFIED: buffer.SetModifiedState(value.boolVal != 0); return S_OK;
    case DISPID_EDIT_SELTEXT: {
      if (!InUserMode()) return CTL_E_SETNOTSUPPORTEDATRUNTIME;
      if (!IsActive()) return S_OK;
      const std::unique_ptr<char[]> text = m_control.FromHost(value.bstrVal ? value.bstrVal : u"");
      // If the text cannot be converted to the host form, nothing is inserted and the call still
      // succeeds.
      if (!text) return S_OK;
      // A read-only control beeps instead of inserting, and the call still returns S_OK.
      if (m_control.m_readOnly) {
        m_control.Beep();
      } else {
        m_control.InsertString(text.get());
      }
      return S_OK;
    }
    case DISPID_EDIT_SELSTART: {
      if (!InUserMode()) return CTL_E_SETNOTSUPPORTEDATRUNTIME;
      // A negative offset is rejected before the active check, so the error is returned even while
      // inactive.
      if (value.lVal < 0) return CTL_E_INVALIDPROPERTYVALUE;
      if (!IsActive()) return S_OK;
      // The selection is dropped first, so setting SelStart leaves only a caret at that offset.
      m_control.CancelSelection(true);
      m_control.MoveCaret(buffer.SerialToLogical(value.lVal));
      return S_OK;
    }
    case DISPID_EDIT_SELLENGTH:
      if (!InUserMode()) return CTL_E_SETNOTSUPPORTEDATRUNTIME;
      if (value.lVal < 0) return CTL_E_INVALIDPROPERTYVALUE;
      return IsActive() ? SetSelLength(value.lVal) : S_OK;
    default:
      return DISP_E_MEMBERNOTFOUND;
  }
}

// Anchors at the selection's start, or at the caret, then collapses the selection onto that point.
// For example, with the anchor at serial 10 and a length of 4, the selection runs to serial 14.
// The end is clamped to a valid view cell before the stream selection is made.
HRESULT CEditObject::SetSelLength(long length) {
  CTextBuffer& buffer = m_control.GetBuffer();
  const POINT anchor = m_control.HasSelection() ? m_control.SelectionStart() : m_control.m_caretView;
  m_control.CancelSelection(true);
  const POINT anchorLogical = buffer.ViewToLogical(anchor.x, anchor.y, -1);
  m_control.MoveCaret(anchorLogical);
  // A length of 0 only collapses the selection; the caller has already rejected negative lengths.
  if (length < 1) return S_OK;
  const POINT end = buffer.SerialToLogical(buffer.LogicalToSerial(anchorLogical.x, anchorLogical.y) + length);
  const POINT endView = buffer.LogicalToViewClamped(end.x, end.y);
  m_control.SelectStream(m_control.m_caretView, endView);
  // Repaints from the top visible row on.
  m_control.InvalidateFrom(m_control.m_topRow);
  return S_OK;
}

// A method call goes to the group that knows its id; every other group answers
// DISP_E_MEMBERNOTFOUND, so the first other answer is the call's own.
HRESULT CEditObject::CallMethod(DISPID id, DISPPARAMS* params, VARIANT* result, UINT* argErr) {
  using MethodGroup = HRESULT (CEditObject::*)(DISPID, DISPPARAMS*, VARIANT*, UINT*);
  static constexpr MethodGroup kGroups[] = {
      &CEditObject::CallSettingsAndFileMethod, &CEditObject::CallCommandMethod, &CEditObject::CallCaretAndScrollMethod,
      &CEditObject::CallPositionMethod,        &CEditObject::CallLineMethod,    &CEditObject::CallSearchMethod};
  for (const MethodGroup group : kGroups) {
    // A group that knows the id but fails while reading arguments returns that error, not
    // DISP_E_MEMBERNOTFOUND, so the loop stops there.
    const HRESULT hr = (this->*group)(id, params, result, argErr);
    if (hr != DISP_E_MEMBERNOTFOUND) return hr;
  }
  return DISP_E_MEMBERNOTFOUND;
}

HRESULT CEditObject::CallSettingsAndFileMethod(DISPID id, DISPPARAMS* params, VARIANT*, UINT* argErr) {
  Args args(params, argErr, m_control.m_hostStrings);
  switch (id) {
    case DISPID_EDIT_NEEDEVENTS: {
      long flags = 0;
      RETURN_IF_FAILED(args.Long(0, &flags));
      // The long is cast to DWORD, so a negative value keeps its bit pattern as flags.
      m_control.SetNeedEvents(static_cast<DWORD>(flags));
      return S_OK;
    }
    case DISPID_EDIT_LOADPROPERTIES:
      return m_control.LoadProperties();
    case DISPID_EDIT_SAVEPROPERTIES:
      return m_control.SaveProperties();
    case DISPID_EDIT_LOADFILE:
    case DISPID_EDIT_SAVEFILE: {
      std::string path;
      RETURN_IF_FAILED(args.String(0, &path));
      CTextBuffer& buffer = m_control.GetBuffer();
      // Saving returns the buffer's result directly, without a refresh.
      if (id == DISPID_EDIT_SAVEFILE) return buffer.SaveFile(path.c_str());
      const HRESULT hr = buffer.LoadFile(path.c_str());
      // The refresh runs whatever LoadFile returned, and the load's result is returned after it.
      Refresh(true);
      return hr;
    }
    default:
      return DISP_E_MEMBERNOTFOUND;
  }
}

HRESULT CEditObject::CallCommandMethod(DISPID id, DISPPARAMS* params, VARIANT* result, UINT* argErr) {
  Args args(params, argErr, m_control.m_hostStrings);
  switch (id) {
    case DISPID_EDIT_EXECCOMMAND: {
      long command = 0;
      RETURN_IF_FAILED(args.Long(0, &command));
      // Only the low 16 bits of the command are kept, and adding 0x10000 puts 1 in the high word
      // of wParam. Command 0x9C41 thus becomes wParam 0x19C41, which WM_COMMAND reads as a command
      // coming from an accelerator.
      m_control.WindowProc(WM_COMMAND, static_cast<WPARAM>((command & 0xFFFF) + 0x10000), 0);
      return S_OK;
    }
    case DISPID_EDIT_QUERYSTATUS: {
      long command = 0;
      RETURN_IF_FAILED(args.Long(0, &command));
      const WORD status = m_control.QueryCommandStatus(static_cast<UINT>(command));
      result->vt = VT_I2;
      result->iVal = static_cast<std::int16_t>(status);
      // The status is always stored in the result; a zero status is answered with S_FALSE instead
      // of S_OK.
      return status ? S_OK : S_FALSE;
    }
    default:
      return DISP_E_MEMBERNOTFOUND;
  }
}

HRESULT CEditObject::CallCaretAndScrollMethod(DISPID id, DISPPARAMS* params, VARIANT*, UINT* argErr) {
  Args args(params, argErr, m_control.m_hostStrings);
  CTextBuffer& buffer = m_control.GetBuffer();
  switch (id) {
    case DISPID_EDIT_GETCARETPOS: {
      bool logical = false;
      RETURN_IF_FAILED(args.Bool(0, &logical));
      const POINT at = logical ? m_control.m_caretLogical : m_control.m_caretView;
      // The out arguments come line first, then column. A caret at column 3 of row 7 writes 7 and
      // then 3.
      return args.OutPair(1, at.y, at.x);
    }
    case DISPID_EDIT_SETCARETPOS: {
      bool logical = false;
      long v = 0, h = 0;
      RETURN_IF_FAILED(args.Bool(0, &logical));
      RETURN_IF_FAILED(args.LongPair(1, &v, &h));
      // Negative values are rejected before the selection is cancelled, so a failed call leaves
      // the selection as it was.
      if (v < 0 || h < 0) return CTL_E_INVALIDPROPERTYVALUE;
      m_control.CancelSelection(true);
      // Either way the caret lands on a valid cell: inside the text, never inside a double-byte
      // character, and its logical copy follows from that cell.
      const POINT view = logical ? buffer.LogicalToViewClamped(static_cast<int>(h), static_cast<int>(v))
                                 : POINT{static_cast<LONG>(h), static_cast<LONG>(v)};
      const POINT snapped = buffer.NormalizePos(view);
      m_control.MoveCaret(buffer.ViewToLogical(snapped.x, snapped.y, -1));
      m_control.EnsureCaretVisible(true);
      return S_OK;
    }
    case DISPID_EDIT_GETSCROLLPOS:
      // Takes no input, so its two out arguments start at position 0: the top row, then the first
      // column.
      return args.OutPair(0, m_control.m_topRow, m_control.m_firstColumn);
    case DISPID_EDIT_SETSCROLLPOS: {
      long v = 0, h = 0;
      RETURN_IF_FAILED(args.LongPair(0, &v, &h));
      if (v < 0 || h < 0) return CTL_E_INVALIDPROPERTYVALUE;
      // The rows may go as far as the scroll bar's range: the last row can stand at the top.
      m_control.ScrollWithin(static_cast<int>(h), static_cast<int>(v), m_control.MaxFirstColumn(),
                             m_control.VerticalRangeMax());
      return S_OK;
    }
    case DISPID_EDIT_GETPAGESIZE:
      // Writes the rows of a page, then the window's width in columns.
      return args.OutPair(0, m_control.m_pageRows, m_control.m_windowColumns);
    default:
      return DISP_E_MEMBERNOTFOUND;
  }
}

HRESULT CEditObject::CallPositionMethod(DISPID id, DISPPARAMS* params, VARIANT* result, UINT* argErr) {
  Args args(params, argErr, m_control.m_hostStrings);
  CTextBuffer& buffer = m_control.GetBuffer();
  switch (id) {
    case DISPID_EDIT_LOGICALTOVIEW: {
      long v = 0, h = 0;
      RETURN_IF_FAILED(args.LongPair(0, &v, &h));
      // Inputs are positions 0 and 1, outputs 2 and 3. The logical input is clamped into the text,
      // while ViewToLogical below passes its input on as given.
      const POINT view = buffer.LogicalToViewClamped(static_cast<int>(h), static_cast<int>(v));
      return args.OutPair(2, view.y, view.x);
    }
    case DISPID_EDIT_VIEWTOLOGICAL: {
      long v = 0, h = 0;
      RETURN_IF_FAILED(args.LongPair(0, &v, &h));
      const POINT logical = buffer.ViewToLogical(static_cast<int>(h), static_cast<int>(v), -1);
      return args.OutPair(2, logical.y, logical.x);
    }
    case DISPID_EDIT_LOGICALTOSERIAL: {
      long v = 0, h = 0;
      RETURN_IF_FAILED(args.LongPair(0, &v, &h));
      // The serial offset comes back as the call's return value, not through an out argument.
      return SetLong(result, buffer.LogicalToSerial(static_cast<int>(h), static_cast<int>(v))), S_OK;
    }
    case DISPID_EDIT_SERIALTOLOGICAL: {
      long serial = 0;
      RETURN_IF_FAILED(args.Long(0, &serial));
      const POINT logical = buffer.SerialToLogical(static_cast<int>(serial));
      return args.OutPair(1, logical.y, logical.x);
    }
    case DISPID_EDIT_LINEFROMCHAR: {
      bool logical = false;
      long index = 0;
      RETURN_IF_FAILED(args.Bool(0, &logical));
      RETURN_IF_FAILED(args.Long(1, &index));
      // An index of -1 means the caret's line, counted as a logical line or as a view row
      // depending on the flag.
      if (index == -1) return SetLong(result, logical ? m_control.m_caretLogical.y : m_control.m_caretView.y), S_OK;
      const POINT at = buffer.SerialToLogical(static_cast<int>(index));
      // Any other index is a serial offset. It is turned into a logical position, then into a view
      // row when the flag asks for view rows.
      return SetLong(result, logical ? at.y : buffer.LogicalToViewClamped(at.x, at.y).y), S_OK;
    }
    case DISPID_EDIT_LINEINDEX: {
      bool logical = false;
      long line = 0;
      RETURN_IF_FAILED(args.Bool(0, &logical));
      RETURN_IF_FAILED(args.Long(1, &line));
      // The start of the caret's logical line in both modes.
      if (line == -1) return SetLong(result, buffer.LogicalToSerial(0, m_control.m_caretLogical.y)), S_OK;
      if (logical) return SetLong(result, buffer.LogicalToSerial(0, static_cast<int>(line))), S_OK;
      // Column 0 of the view row goes through ViewToLogical, so the answer is the serial offset at
      // which that row begins.
      const POINT start = buffer.ViewToLogical(0, static_cast<int>(line), -1);
      return SetLong(result, buffer.LogicalToSerial(start.x, start.y)), S_OK;
    }
    case DISPID_EDIT_DEVTOVIEW:
    case DISPID_EDIT_VIEWTODEV: {
      long v = 0, h = 0;
      RETURN_IF_FAILED(args.LongPair(0, &v, &h));
      POINT out{};
      // DevToView passes the pixel x then y to NearestCell. ViewToDev passes the row then the
      // column to CellToPoint. An inactive object writes 0,0.
      if (IsActive() && id == DISPID_EDIT_DEVTOVIEW) {
        out = m_control.NearestCell(static_cast<int>(h), static_cast<int>(v));
      } else if (IsActive()) {
        out = m_control.CellToPoint(v, h);
      }
      return args.OutPair(2, out.y, out.x);
    }
    default:
      return DISP_E_MEMBERNOTFOUND;
  }
}

HRESULT CEditObject::CallLineMethod(DISPID id, DISPPARAMS* params, VARIANT* result, UINT* argErr) {
  Args args(params, argErr, m_control.m_hostStrings);
  CTextBuffer& buffer = m_control.GetBuffer();
  switch (id) {
    case DISPID_EDIT_GETLINETEXT: {
      bool logical = false, crlf = false;
      long y = 0;
      RETURN_IF_FAILED(args.Bool(0, &logical));
      RETURN_IF_FAILED(args.Long(1, &y));
      RETURN_IF_FAILED(args.Bool(2, &crlf));
      CRefString text;
      // An inactive object or a negative line gives empty text. A logical line past the end gives
      // empty text too.
      if (IsActive() && y >= 0) {
        if (logical && y < buffer.GetLineCount()) {
          const CLine* line = buffer.GetLine(static_cast<int>(y));
          text = line->GetText();
          if (crlf && y + 1 < buffer.GetLineCount()) text += LineEndBytes(line->GetKind());
        } else if (!logical) {
          text = buffer.GetRowText(static_cast<int>(y));
        }
      }
      result->vt = VT_BSTR;
      result->bstrVal = m_control.ToHostBstr(text);
      return S_OK;
    }
    case DISPID_EDIT_GETLINES: {
      bool logical = false;
      RETURN_IF_FAILED(args.Bool(0, &logical));
      // Inactive gives 0. Otherwise the count is logical lines or view rows, as the flag asks.
      return SetLong(result, !IsActive() ? 0 : logical ? buffer.GetLineCount() : buffer.GetTotalRows()), S_OK;
    }
    case DISPID_EDIT_SETLINECOLOR:
    case DISPID_EDIT_ERASELINECOLOR: {
      long top = 0, bottom = 0, text = 0, back = 0;
      bool underline = false;
      // Both methods read the line range. Only SetLineColor also reads the text colour, the back
      // colour and the underline flag at positions 2 to 4. Arguments are read even while inactive,
      // so a type error is still reported.
      RETURN_IF_FAILED(args.LongPair(0, &top, &bottom));
      if (id == DISPID_EDIT_SETLINECOLOR) {
        RETURN_IF_FAILED(args.LongPair(2, &text, &back));
        RETURN_IF_FAILED(args.Bool(4, &underline));
      }
      if (!IsActive()) return S_OK;
      const BOOL changed =
          id == DISPID_EDIT_SETLINECOLOR
              ? buffer.SetLineColor(static_cast<int>(top), static_cast<int>(bottom), static_cast<COLORREF>(text),
                                    static_cast<COLORREF>(back), underline)
              : buffer.EraseLineColor(static_cast<int>(top), static_cast<int>(bottom));
      // The view is repainted only when the buffer reports that some line's colour changed.
      if (changed) m_control.InvalidateFrom(m_control.m_topRow);
      return S_OK;
    }
    default:
      return DISP_E_MEMBERNOTFOUND;
  }
}

HRESULT CEditObject::CallSearchMethod(DISPID id, DISPPARAMS* params, VARIANT* result, UINT* argErr) {
  Args args(params, argErr, m_control.m_hostStrings);
  // Declared outside the switch because the Find case has no braces of its own.
  std::string find, replace;
  long flags = 0;
  switch (id) {
    case DISPID_EDIT_FIND:
      RETURN_IF_FAILED(args.String(0, &find));
      RETURN_IF_FAILED(args.Long(1, &flags));
      // The pointer is used only during the WindowProc call, while find is still alive. The
      // message's result becomes the call's return value.
      return SetLong(result, static_cast<long>(m_control.WindowProc(WM_WRILA_FIND, static_cast<WPARAM>(flags),
                                                                    reinterpret_cast<LPARAM>(find.c_str())))),
             S_OK;
    case DISPID_EDIT_REPLACE: {
      RETURN_IF_FAILED(args.String(0, &find));
      RETURN_IF_FAILED(args.String(1, &replace));
      RETURN_IF_FAILED(args.Long(2, &flags));
      // The control takes both texts in one block: the text to find, a zero, the replacement.
      std::string both = find;
      both.push_back('\0');
      // For "ab" and "xy" the block is a, b, zero, x, y. The std::string keeps the inner zero, and
      // c_str adds the final one.
      both += replace;
      return SetLong(result, static_cast<long>(m_control.WindowProc(WM_WRILA_REPLACE, static_cast<WPARAM>(flags),
                                                                    reinterpret_cast<LPARAM>(both.c_str())))),
             S_OK;
    }
    default:
      return DISP_E_MEMBERNOTFOUND;
  }
}
