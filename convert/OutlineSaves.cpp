/*
 * Two saves in other forms: plain text refuses, with a message, when the user declines to convert
 * a text file or a check filter hides items, then writes every item with the loaded text options;
 * the other editor's form leaves out the top item when its title is the file's base name.
 */
#include "convert/OutlineSaves.h"

#include "convert/CTextExporter.h"
#include "foundation/PathHelpers.h"
#include "foundation/SettingAccess.h"
#include "foundation/SettingsTable.h"
#include "model/CTextOutputOptions.h"
#include "convert/WzOutline.h"
#include "model/ATREE.h"
#include "platform/framework/CWinApp.h"
#include "platform/desktop/MessageBox.h"

int SaveAsTextFile(const ATREE& tree, const char* path) {
  if (ReadSetting(Settings::System::bTextFile) != 0 &&
      AfxMessageBox("テキストファイルです。テキストファイルにそのまま保存するとテキストファイルの形式が変更されます。"
                    "保存を続行しますか？",
                    MB_OKCANCEL | MB_ICONQUESTION) != IDOK) {
    return 0;
  }
  // Filter 1 and any other nonzero filter both refuse the save; only the message differs.
  if (tree.GetCheckFilter() != 0) {
    CString message = tree.GetCheckFilter() == 1 ? "「チェックツリーのみ表示」" : "「チェックツリー以外表示」";
    message += "になっています。解除しないと保存できません。\n[表示]-[チェックツリーの表示]-[全て表示]を行ってください";
    AfxMessageBox(message);
    return 0;
  }
  CTextOutputOptions options;
  options.Load();
  return OutputUnfoldedTextFile(tree, options, 0, tree.GetDirDataCount(), path) ? 1 : 0;
}

int SaveWzFile(const ATREE& tree, const char* path) {
  const CString base = GetFileTitlePart(path);
  // The count is checked first so that an empty tree never reads item 0.
  const bool topIsFile = tree.GetDirDataCount() > 0 && tree.GetName(0) == base;
  return ExportWzFile(tree, path, topIsFile ? 1 : 0);
}
