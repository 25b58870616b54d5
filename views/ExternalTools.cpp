#include "views/ExternalTools.h"

#include <cstdio>
#include <string>

#include "app/CKestavonDoc.h"
#include "foundation/PrivateFiles.h"
#include "model/LinkTarget.h"
#include "platform/base/CodePage.h"
#include "platform/base/LeadByte.h"
#include "platform/desktop/MessageBox.h"
#include "platform/desktop/Shell.h"
#include "platform/base/RegularFile.h"

namespace {

// A value that a command line must quote to keep it one argument. Searched byte by byte: a blank
// or a quote after a stray lead byte is still one.
bool NeedsQuotes(const CString& value) {
  return value.IsEmpty() || value.str().find_first_of(" \t\"") != std::string::npos;
}

// One argument of the tool's template with its placeholders replaced, in one pass, so that a
// replacement that holds a placeholder is never replaced again.
CString ExpandArgument(const CString& source, const char* title, const char* link, const char* path,
                       const char* textFile) {
  CString result;
  for (int i = 0; i < source.GetLength(); ++i) {
    const char ch = source[i];
    // As the template was split: a lead byte takes only a trail byte, never the '%' after it.
    if (SjisStrictCharLength(source.GetString(), i, source.GetLength()) == 2) {
      result += source.Mid(i, 2);
      ++i;
      continue;
    }
    const char next = i + 1 < source.GetLength() ? source[i + 1] : '\0';
    if (ch == '%' && next == 't') {
      // A title is the user's text, not a path: it goes as written.
      result += title;
      ++i;
      continue;
    }
    if (ch == '%' && (next == 'f' || next == 'p' || next == 'e')) {
      const char* value = next == 'f' ? link : next == 'p' ? path : textFile;
      result += result.IsEmpty() ? AsPathArgument(value) : CString(value);
      ++i;
      continue;
    }
    result += ch;
  }
  return result;
}

BOOL WriteBytes(const CString& path, const CString& text) {
  std::FILE* file = std::fopen(CP932ToUTF8(path.str()).c_str(), "wb");
  if (!file) return FALSE;
  const size_t length = static_cast<size_t>(text.GetLength());
  const bool written = std::fwrite(text.GetString(), 1, length, file) == length;
  return std::fclose(file) == 0 && written;
}

BOOL ReadBytes(const CString& path, CString& text) {
  std::string bytes;
  if (!ReadRegularFile(path, bytes)) return FALSE;
  text = CString(std::move(bytes));
  return TRUE;
}

}  // namespace

CString ExpandToolParameters(const char* parameters, const char* title, const char* link, const char* path,
                             const char* textFile) {
  // The template is split first, so that whatever a title or a path holds, it stays inside the
  // argument its placeholder stood in.
  CString line;
  for (const CString& argument : SplitCommandLine(parameters)) {
    const CString value = ExpandArgument(argument, title, link, path, textFile);
    if (!line.IsEmpty()) line += ' ';
    line += NeedsQuotes(value) ? QuoteCommandLineArgument(value) : value;
  }
  return line;
}

BOOL PrepareShellItem(const CShellItem& item, CKestavonDoc* target, ShellItemLaunch& launch) {
  launch.m_strParam = item.m_strParam;
  launch.m_strTextFile = item.m_strEdit;
  launch.m_bTemporary = FALSE;
  if (!target) return TRUE;
  target->CommitTextArea();
  const ATREE& tree = target->GetTree();
  const int current = target->GetCurrentTree();
  const bool valid = current >= 0 && current < tree.GetDirDataCount();
  const CString title = valid ? tree.GetName(current) : CString();
  const CString link = valid ? tree.GetDirData(current)->m_strLink.Get() : CString();
  if (launch.m_strTextFile.IsEmpty() && item.m_strParam.Find("%e") >= 0) {
    // The item's text, perhaps of an encrypted outline: a file only this user can read, in the
    // program's own folder.
    launch.m_strTextFile = CreatePrivateFile();
    if (launch.m_strTextFile.IsEmpty()) {
      AfxMessageBox("一時ファイルを作成できません", MB_ICONSTOP);
      return FALSE;
    }
    launch.m_bTemporary = TRUE;
  }
  launch.m_strParam = ExpandToolParameters(item.m_strParam, title, link, target->GetPathName(), launch.m_strTextFile);
  if (!launch.m_strTextFile.IsEmpty() && !WriteBytes(launch.m_strTextFile, target->GetCurrentText())) {
    if (launch.m_bTemporary) RemovePrivateFile(launch.m_strTextFile);
    AfxMessageBox(CString("ファイルを保存できません\n") + launch.m_strTextFile, MB_ICONSTOP);
    return FALSE;
  }
  return TRUE;
}

namespace {

void StartShellItem(const char* program, const char* parameters, const char* removeAfter) {
  const ShellLaunch plan = PlanShellExecute(nullptr, program, parameters, "");
  const pid_t pid =
      plan.error == 0 ? StartProgram(plan.argv, plan.directory.IsEmpty() ? nullptr : plan.directory.GetString()) : -1;
  // The start's result is not reported: what the program does is its own. A file that no program
  // got is not kept.
  const CString file(removeAfter ? removeAfter : "");
  if (pid < 0) {
    if (!file.IsEmpty()) RemovePrivateFile(file);
    return;
  }
  // The desktop's opener ends as soon as it has handed the file on: the file then stays until the
  // program ends. A program started itself has had its file once it has ended.
  const CString afterExit = plan.program ? file : CString();
  CollectProgram(pid, [afterExit](int) {
    if (!afterExit.IsEmpty()) RemovePrivateFile(afterExit);
  });
}

}  // namespace

void ExecuteShellItem(const CShellItem& item, CKestavonDoc* target, const std::function<void()>& waitForUser) {
  ShellItemLaunch launch;
  if (!PrepareShellItem(item, target, launch)) return;
  const bool reload = target && item.m_bReload && !launch.m_strTextFile.IsEmpty();
  StartShellItem(item.m_strPath, launch.m_strParam,
                 launch.m_bTemporary && !reload ? launch.m_strTextFile.GetString() : nullptr);
  if (!reload) return;
  waitForUser();
  CString text;
  const BOOL read = ReadBytes(launch.m_strTextFile, text);
  if (launch.m_bTemporary) RemovePrivateFile(launch.m_strTextFile);
  if (!read) {
    AfxMessageBox(CString("ファイルを読み込めません\n") + launch.m_strTextFile, MB_ICONSTOP);
    return;
  }
  target->SetCurrentText(text, 0);
  target->UpdateAllViews(nullptr);
}
