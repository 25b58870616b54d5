/*
 * A modal dialog that evaluates an arithmetic expression and hands the result back to its caller.
 * The caller sets m_strExpression and calls DoModal. Afterwards, m_strResult holds the result, and
 * m_nCloseMode says whether to replace the expression, insert after it, or nothing more because
 * the result was copied. The strings and the controls are kept in step by the two Transfer
 * methods, and Recalculate runs them around Calculate. At each opening the dialog reads the Comma
 * and Focus settings, and each close writes the chosen mode back as Focus.
 */
#include "views/CCalcDlg.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/clipbrd.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "foundation/CCalculator.h"
#include "foundation/NumberText.h"
#include "foundation/SettingAccess.h"
#include "foundation/SettingsTable.h"
#include "platform/base/CodePage.h"
#include "platform/desktop/MessageBox.h"
#include "platform/framework/DialogHelp.h"

CCalcDlg::CCalcDlg(wxWindow* parent) : wxDialog(parent, wxID_ANY, CP932ToWx("計算")) {
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(new wxStaticText(this, wxID_ANY, CP932ToWx("数式(&E):")), 0, wxLEFT | wxTOP, 8);
  m_expression = new wxTextCtrl(this, IDC_EXPRESSION, wxEmptyString, wxDefaultPosition, wxSize(320, -1),
                                wxTE_PROCESS_ENTER);
  top->Add(m_expression, 0, wxALL | wxEXPAND, 8);
  top->Add(new wxStaticText(this, wxID_ANY, CP932ToWx("結果(&L)")), 0, wxLEFT, 8);
  m_result = new wxTextCtrl(this, IDC_RESULT, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxTE_READONLY);
  top->Add(m_result, 0, wxALL | wxEXPAND, 8);
  m_comma = new wxCheckBox(this, IDC_COMMA, CP932ToWx("桁区切り（,）挿入(&M)"));
  top->Add(m_comma, 0, wxLEFT | wxRIGHT, 8);

  // Two columns: replace and insert-after, then copy and recalculate, then the spacer, which puts
  // Cancel in the right column of the third row.
  auto* buttons = new wxGridSizer(2, 6, 6);
  buttons->Add(new wxButton(this, IDC_REPLACE, CP932ToWx("置き換え挿入(&R)")), 0, wxEXPAND);
  buttons->Add(new wxButton(this, IDC_INSERT_AFTER, CP932ToWx("式の後に挿入(&I)")), 0, wxEXPAND);
  buttons->Add(new wxButton(this, IDC_COPY_CLOSE, CP932ToWx("コピーして閉じる(&C)")), 0, wxEXPAND);
  buttons->Add(new wxButton(this, IDC_RECALC, CP932ToWx("再計算(&X)")), 0, wxEXPAND);
  buttons->AddStretchSpacer();
  buttons->Add(new wxButton(this, IDCANCEL, CP932ToWx("キャンセル")), 0, wxEXPAND);
  top->Add(buttons, 0, wxALL | wxEXPAND, 8);
  SetSizerAndFit(top);
  SetEscapeId(IDCANCEL);
  // Only the three closing buttons and Cancel end the dialog.
  SetAffirmativeId(wxID_NONE);

  Bind(wxEVT_CHECKBOX, &CCalcDlg::OnComma, this, IDC_COMMA);
  Bind(wxEVT_BUTTON, &CCalcDlg::OnRecalc, this, IDC_RECALC);
  Bind(wxEVT_BUTTON, &CCalcDlg::OnClose, this, IDC_REPLACE);
  Bind(wxEVT_BUTTON, &CCalcDlg::OnClose, this, IDC_INSERT_AFTER);
  Bind(wxEVT_BUTTON, &CCalcDlg::OnClose, this, IDC_COPY_CLOSE);
  Bind(wxEVT_BUTTON, &CCalcDlg::OnOk, this, IDOK);
  Bind(wxEVT_TEXT_ENTER, &CCalcDlg::OnEnter, this, IDC_EXPRESSION);
  BindDialogHelp(this, kHelpTopic);
}

int CCalcDlg::DoModal() {
  // The stored setting overrides any m_bComma the caller set.
  m_bComma = ReadSetting(Settings::CalcDlg::Comma);
  const int focus = ReadSetting(Settings::CalcDlg::Focus);
  m_nCloseMode = kOpen;
  // The first result is worked out before the dialog shows, so it matches the expression the
  // caller gave.
  Calculate();
  TransferDataToWindow();
  if (m_strExpression.IsEmpty()) {
    m_default = static_cast<wxButton*>(FindWindow(IDC_RECALC));
    m_expression->SetFocus();
  } else {
    const int ids[] = {IDC_REPLACE, IDC_INSERT_AFTER, IDC_COPY_CLOSE};
    // Focus holds the mode of the last close. The values 1 and 2 pick the second and third button,
    // and any other value picks the first.
    m_default = static_cast<wxButton*>(FindWindow(ids[focus >= 1 && focus <= 2 ? focus : 0]));
    m_default->SetFocus();
  }
  // This is the button that Return presses through OnEnter.
  m_default->SetDefault();
  return ShowModal() == IDOK ? IDOK : IDCANCEL;
}

// An empty expression gives an empty result, and an evaluation returning 0 or less gives the error
// text. Without separators the value is written with ten significant digits: 1/3 gives
// 0.3333333333 and 1e20 gives 1e+20.
void CCalcDlg::Calculate() {
  if (m_strExpression.IsEmpty()) {
    m_strResult.Empty();
    return;
  }
  double value = 0;
  CCalculator calculator;
  if (calculator.EvaluateExpression(NormaliseExpression(m_strExpression), &value) <= 0) {
    m_strResult = "式が不正です";
  } else if (m_bComma) {
    m_strResult = FormatNumber(value);
  } else {
    m_strResult.Format("%.10g", value);
  }
}

bool CCalcDlg::TransferDataToWindow() {
  m_expression->ChangeValue(CP932ToWx(m_strExpression.str()));
  m_result->ChangeValue(CP932ToWx(m_strResult.str()));
  m_comma->SetValue(m_bComma != 0);
  return true;
}

bool CCalcDlg::TransferDataFromWindow() {
  m_strExpression = WxToCP932(m_expression->GetValue());
  m_bComma = m_comma->GetValue();
  return true;
}

void CCalcDlg::Recalculate() {
  TransferDataFromWindow();
  Calculate();
  TransferDataToWindow();
}

void CCalcDlg::OnComma(wxCommandEvent&) { Recalculate(); }

void CCalcDlg::OnRecalc(wxCommandEvent&) {
  Recalculate();
  m_nCloseMode = kOpen;
}

void CCalcDlg::OnEnter(wxCommandEvent&) {
  // Return presses the default button; while that is "再計算" it recalculates and stays.
  if (!m_default || m_default->GetId() == IDC_RECALC) {
    Recalculate();
    return;
  }
  // The button event is sent to the dialog's own handlers, so it reaches OnClose just as a click
  // would.
  wxCommandEvent press(wxEVT_BUTTON, m_default->GetId());
  press.SetEventObject(m_default);
  ProcessWindowEvent(press);
}

void CCalcDlg::OnClose(wxCommandEvent& event) {
  // The expression may have changed since the result was shown: what goes back is its own.
  Recalculate();
  switch (event.GetId()) {
    case IDC_REPLACE: CloseWith(kReplace); break;
    case IDC_INSERT_AFTER: CloseWith(kInsertAfter); break;
    default: {
      // The copy branch selects the result and copies it. When the clipboard cannot be opened,
      // nothing is copied, but the dialog still closes.
      m_result->SetFocus();
      m_result->SelectAll();
      if (wxTheClipboard->Open()) {
        wxTheClipboard->SetData(new wxTextDataObject(m_result->GetValue()));
        wxTheClipboard->Close();
      }
      CloseWith(kCopy);
      break;
    }
  }
}

void CCalcDlg::OnOk(wxCommandEvent&) {
  // While the mode is kOpen, OK does nothing, so it never ends the dialog by itself.
  if (m_nCloseMode != kOpen) CloseWith(m_nCloseMode);
}

// Storing the mode as Focus makes this button the default at the next opening. The result is read
// back from its control, so the caller gets the text that was shown.
void CCalcDlg::CloseWith(int mode) {
  m_nCloseMode = mode;
  WriteSetting(Settings::CalcDlg::Focus, mode);
  m_strResult = WxToCP932(m_result->GetValue());
  EndModal(IDOK);
}
