// The key list of the text area: the control's own key bindings, named by the control's commands,
// shown read-only in the key table dialog.
#include <wx/event.h>

#include <vector>

#include "app/CKestavonApp.h"
#include "app/CKeySetDlg.h"
#include "app/CKeycustArray.h"
#include "foundation/SettingAccess.h"
#include "platform/com/WrilaControlIds.h"
#include "platform/desktop/EditCommandIds.h"
#include "resources/CommandIds.h"
#include "textarea/CIEditView.h"
#include "textarea/ControlAccelerators.h"

namespace {

// The control's commands (its own ids, not the program's) and their descriptions.
struct ControlCommand {
  // Given to the dialog in the ids vector, at the same index as its description in the names
  // vector.
  UINT id;
  const char* description;
};
// The dialog gets ids and names in this array's order, and every description ends in a space.
constexpr ControlCommand kControlCommands[] = {
    {ID_WRILA_DELETELEFT, "カーソルの左を1文字削除 "},
    {ID_WRILA_TEXTEND, "文末へ移動 "},
    {ID_WRILA_CONVERT, "詳細を設定して文字変換 "},
    {ID_WRILA_DELETE, "選択範囲またはカーソル上の文字を1文字削除 "},
    {ID_WRILA_REMOVEWRAPBREAKS, "選択範囲の各行の折り返しの位置の改行を削除 "},
    {ID_WRILA_DELETELINE, "1行の削除 "},
    {ID_WRILA_DELETETOEND, "1行のカーソルから右を削除 "},
    {ID_WRILA_DELETEWORD, "カーソル位置の単語の削除 "},
    {ID_WRILA_ROWDOWN, "1行下へ移動 "},
    {ID_EDIT_COPY, "選択範囲をコピーしてクリップボードに保存 "},
    {ID_WRILA_COPYDESELECT, "選択範囲をコピーしてクリップボードに保存して選択を解除 "},
    {ID_WRILA_COPYLINK, "このリンクの部分をクリップボードに保存 "},
    {ID_WRILA_QUOTECOPY, "選択した範囲を引用マークを付けてクリップ ボードに保存 "},
    {ID_WRILA_QUOTECOPYDESELECT, "選択した範囲を引用マークを付けてクリップ ボードに保存して選択を解除 "},
    {ID_EDIT_CUT, "選択範囲を切り取ってクリップボードに保存 "},
    {ID_WRILA_CUTLINE, "1行をカットしてクリップボードに保存 "},
    {ID_EDIT_FIND, "指定した文字列の検索 "},
    {ID_EDIT_PASTE, "クリップボードの内容を貼り付け "},
    {ID_EDIT_REDO, "直前の操作をやり直す "},
    {ID_EDIT_REPEAT, "次を検索 "},
    {ID_WRILA_FINDPREVIOUS, "前を検索 "},
    {ID_EDIT_REPLACE, "指定した文字列を他の文字列で置換 "},
    {ID_EDIT_SELECT_ALL, "ファイル全体を選択 "},
    {ID_EDIT_UNDO, "直前の操作を元に戻す "},
    {ID_WRILA_ROWEND, "行末へ移動 "},
    {ID_WRILA_CLEARHILITE, "検索した文字列の強調表示を解除 "},
    {ID_WRILA_CANCELSELECTION, "選択状態のキャンセル "},
    {ID_WRILA_FINDWORDNEXT, "次のカーソル位置の文字列を検索 "},
    {ID_WRILA_FINDWORDPREVIOUS, "前のカーソル位置の文字列を検索 "},
    {ID_WRILA_TOFULLWIDTH, "選択範囲の半角文字を全角かなに変換 "},
    {ID_WRILA_ROWSTART, "行頭へ移動 "},
    {ID_WRILA_OVERWRITE, "挿入/上書きモードの切り替え "},
    {ID_WRILA_INSERTCR, "カーソル位置にCRのみを挿入 "},
    {ID_WRILA_INSERTWRAPBREAKS, "選択範囲の各行の折り返しの位置に改行を挿入 "},
    {ID_WRILA_TIMEDATE, "現在の時刻と日付を挿入 "},
    {ID_WRILA_DATETIME, "現在の日付と時刻を挿入 "},
    {ID_WRILA_INSERTLF, "カーソル位置にLFのみを挿入 "},
    {ID_WRILA_JUMP, "指定行へジャンプ "},
    {ID_WRILA_CHARLEFT, "1文字左へ移動 "},
    {ID_WRILA_WORDLEFT, "1単語左へ移動 "},
    {ID_WRILA_INSERTLINEABOVE, "カーソル位置の上に行挿入 "},
    {ID_WRILA_INSERTLINEBELOW, "カーソル位置の下に行挿入 "},
    {ID_WRILA_OPENLINK, "このリンクの部分を開く "},
    {ID_WRILA_LOGICALEND, "論理行の行末へ移動 "},
    {ID_WRILA_LOGICALSTART, "論理行の行頭へ移動 "},
    {ID_WRILA_LOWERCASE, "選択範囲を小文字に変換 "},
    {ID_WRILA_UPPERCASE, "選択範囲を大文字に変換 "},
    {ID_WRILA_PAGEDOWN, "1ページ下へ移動 "},
    {ID_WRILA_PAGEUP, "1ページ上へ移動 "},
    {ID_WRILA_PROPERTIES, "プロパティを変更 "},
    {ID_WRILA_READONLY, "上書き禁止モードの切り替え "},
    {ID_WRILA_RECONVERT, "再変換対応のIMEを使って確定文字列の再変換を行う "},
    {ID_WRILA_NEWLINE, "改行の挿入 "},
    {ID_WRILA_CHARRIGHT, "1文字右へ移動 "},
    {ID_WRILA_WORDRIGHT, "1単語右へ移動 "},
    {ID_WRILA_SCROLLDOWN, "1行下へスクロール "},
    {ID_WRILA_SCROLLUP, "1行上へスクロール "},
    {ID_WRILA_BOXSELECT, "箱型選択の開始 "},
    {ID_WRILA_SELECTMODE, "文字選択を開始 "},
    {ID_WRILA_LINESELECT, "行選択を開始 "},
    {ID_WRILA_SELTEXTEND, "選択範囲を文末へ移動 "},
    {ID_WRILA_SELROWDOWN, "選択範囲を1行下へ移動 "},
    {ID_WRILA_SELROWEND, "選択範囲を行末へ移動 "},
    {ID_WRILA_SELROWSTART, "選択範囲を行頭へ移動 "},
    {ID_WRILA_SELCHARLEFT, "選択範囲を1文字左へ移動 "},
    {ID_WRILA_SELWORDLEFT, "選択範囲を1単語左へ移動 "},
    {ID_WRILA_SELLOGICALEND, "選択範囲を論理行の行末へ移動 "},
    {ID_WRILA_SELLOGICALSTART, "選択範囲を論理行の行頭へ移動 "},
    {ID_WRILA_SELPAGEDOWN, "選択範囲を1ページ下へ移動 "},
    {ID_WRILA_SELPAGEUP, "選択範囲を1ページ上ヘ移動 "},
    {ID_WRILA_SELCHARRIGHT, "選択範囲を1文字右へ移動 "},
    {ID_WRILA_SELWORDRIGHT, "選択範囲を1単語右へ移動 "},
    {ID_WRILA_UNINDENT, "逆インデント "},
    {ID_WRILA_SELTEXTSTART, "選択範囲を文頭へ移動 "},
    {ID_WRILA_SELROWUP, "選択範囲を1行上へ移動 "},
    {ID_WRILA_TAB, "タブの右移動/インデント "},
    {ID_WRILA_IMETOGGLE, "IMEオン/オフ "},
    {ID_WRILA_TEXTSTART, "文頭へ移動 "},
    {ID_WRILA_ROWUP, "1行上へ移動 "},
    {ID_WRILA_CHARCODE, "カーソル位置の文字コードの表示 "},
    {ID_WRILA_HOMEPAGE, "トルヴィク ホームページをWebブラウザで表示 "},
    {ID_WRILA_WRAPCOLUMNS, "行を指定文字数で折り返す "},
    {ID_WRILA_WRAPWINDOW, "行をウィンドウの右端で折り返す "},
    {ID_WRILA_WRAPNONE, "行を折り返さないで表示 "},
    {ID_WRILA_TOHALFWIDTH, "選択範囲の全角かなを半角文字に変換 "},};

}  // namespace

// OnKeyList receives only the menu event with id ID_SETTINGS_TEXTAREA_KEYS that reaches this view.
void CIEditView::BindKeyListCommand() { Bind(wxEVT_MENU, &CIEditView::OnKeyList, this, ID_SETTINGS_TEXTAREA_KEYS); }

// Appends and never clears, so callers pass empty containers, as OnKeyList does. ids and names
// grow in the same loop, so names[i] always describes ids[i]. The table gets one row per
// accelerator the control reports, whatever the command list holds.
void CIEditView::FillControlKeys(CKeycustArray& table, std::vector<CString>& names, std::vector<UINT>& ids) {
  for (const ControlCommand& command : kControlCommands) {
    ids.push_back(command.id);
    names.emplace_back(command.description);
  }
  // Each modifier is tested as its own bit, so a key with none of the three flags goes in with
  // alt, shift and control all false. The arguments go in the order key, alt, shift, control,
  // command.
  for (const ControlAccelerator& accel : ReadControlAccelerators(GetEditCtrl().GetAccelList()))
    table.Add(accel.key, (accel.flags & KeyAccel::FALT) != 0, (accel.flags & KeyAccel::FSHIFT) != 0,
              (accel.flags & KeyAccel::FCONTROL) != 0, accel.command);
}

// The table and both vectors are locals, and DoModal's result is ignored, so nothing the dialog
// does outlives this call.
void CIEditView::OnKeyList(wxCommandEvent&) {
  // Without the application object no dialog is built or shown.
  if (!GetKestavonApp()) return;
  CKeycustArray table;
  std::vector<CString> names;
  std::vector<UINT> ids;
  FillControlKeys(table, names, ids);
  CKeySetDlg dialog(this, table, names, ids, ApplicationSettings(), CKeySetDlg::MODE_LIST);
  dialog.DoModal();
}
