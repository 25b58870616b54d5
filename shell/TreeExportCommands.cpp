/*
 * Binds the outline frame's export commands to handlers that take the frame's tree pane and its
 * document. Each handler asks the user through a dialog and writes the tree as text, HTML, RTF,
 * XML, markdown or another converter's format. Most handlers first commit the text area, so the
 * tree holds the pane's pending edits before anything is written. Dialog choices go either to the
 * settings or, for the HTML tree exports, into the document's properties. Some handlers hold a
 * PrivateProfileBatch so that their settings writes happen together when they return.
 */
#include "shell/TreeExportCommands.h"

#include "app/CKestavonDoc.h"
#include "app/OptionsEdit.h"
#include "app/StartProgram.h"
#include "shell/CKestaFrame.h"
#include "shell/FrameTreePane.h"
#include "convert/CFileWzExportDlg.h"
#include "convert/CFormDlg.h"
#include "convert/CFormHtmlDlg.h"
#include "convert/CHtmlDlg.h"
#include "convert/CHtmlIFrameDlg.h"
#include "convert/CTextExporter.h"
#include "convert/CTextFolderDlg.h"
#include "convert/CTextOutOpenDlg.h"
#include "convert/CTextPageDlg.h"
#include "convert/CTreeHtmlExporter.h"
#include "convert/MarkdownExport.h"
#include "convert/RtfExportCommand.h"
#include "convert/TextPages.h"
#include "convert/WzOutline.h"
#include "convert/XmlExport.h"
#include "foundation/PathHelpers.h"
#include "foundation/SettingAccess.h"
#include "foundation/SettingsTable.h"
#include "model/ATREE.h"
#include "model/CTextOutputOptions.h"
#include "platform/base/PrivateProfile.h"
#include "platform/framework/CWinApp.h"
#include "platform/desktop/MessageBox.h"
#include "platform/desktop/Shell.h"
#include "platform/desktop/CWaitCursor.h"
#include "resources/CommandIds.h"
#include "treeview/CPrintFontDlg.h"
#include "treeview/CTrView.h"
#include "treeview/TreePrintPage.h"

namespace {

CString JoinFolder(const CString& folder, const CString& name) {
  // A separator is added only when needed: ("out", "a.html") and ("out/", "a.html") both give
  // "out/a.html", and an empty folder gives the bare name.
  if (folder.IsEmpty() || folder.Right(1) == "/") return folder + name;
  return folder + "/" + name;
}

// The trees to write: the current tree's subtree, or everything when not selected-only or nothing
// is selected.
void OutputRange(const ATREE& tree, int current, bool selectedOnly, int& first, int& end) {
  // The default range is every tree, from 0 up to the count with the end excluded. A current index
  // that is negative or past the count also keeps the whole range, even in selected-only mode.
  first = 0;
  end = tree.GetDirDataCount();
  if (selectedOnly && current >= 0 && current < end) {
    first = current;
    end = tree.GetNextSibling(current, TRUE);
  }
}

// The export dialogs keep their choices with the document, which writes them into its file: what
// they chose is stored as a change of its options where the file's text of them differs.
void KeepExportChoices(CKestavonDoc& doc, const CDocProperties& choices) {
  // Only the lines text of the properties is compared. An unchanged dialog therefore records no
  // edit in the document.
  if (choices.GetLinesText() != doc.GetTree().GetProperties().GetLinesText()) OptionsEdit(doc).Properties() = choices;
}

// The folder of a per-tree export, made on the user's word when it is missing.
bool EnsureOutputFolder(const CString& folder) {
  // Asks before creating the folder. A cancel and a failed creation both end the export with
  // false.
  if (wxDirExists(wxString::FromUTF8(folder.str()))) return true;
  if (AfxMessageBox("出力先フォルダがありません。出力先フォルダを作成しますか？", MB_OKCANCEL | MB_ICONQUESTION) != IDOK)
    return false;
  if (CreateDirectoryTree(folder)) return true;
  AfxMessageBox("出力先フォルダが作成できません");
  return false;
}

void OpenWritten(CTrView& pane, const CString& path) { OpenLink(&pane, path); }

void TextOutput(CKestaFrame& frame, CTrView& pane, CKestavonDoc& doc) {
  // What the dialogs store goes to the settings file once, as the command ends.
  PrivateProfileBatch settingsWrites;
  doc.CommitTextArea();
  const bool html = ReadSetting(Settings::Text::Html) != 0;
  // The default name follows the output kind the setting selects: ".html" when Text/Html is
  // nonzero, else ".txt".
  const CString name = DefaultOutputName(doc.GetPathName(), html ? ".html" : ".txt");
  CTextOutOpenDlg dialog(FALSE, html ? "html" : "txt", name, 0x80E,
                         "ﾃｷｽﾄﾌｧｲﾙ(*.txt) |*.TXT|HTMLﾌｧｲﾙ(*.html) |*.html||", &frame);
  dialog.m_ofn.lpstrTitle = "テキスト出力ファイル名";
  // The filter index counts from 1, so 2 selects the HTML entry, matching the ".html" default
  // name.
  if (html) dialog.m_ofn.nFilterIndex = 2;
  if (dialog.DoModal() != IDOK) return;
  CTextOutputOptions options;
  options.Load();
  WriteTextOutput(pane, doc, options, dialog.GetPathName(), dialog.m_bOpenAfter != FALSE);
}

void HtmlOutput(CKestaFrame& frame, CTrView& pane, CKestavonDoc& doc) {
  PrivateProfileBatch settingsWrites;
  doc.CommitTextArea();
  CFormHtmlDlg form(&frame);
  // Only a stored value of 1 shows as choice 1. Any other value shows as 0 and is written back
  // only if the user changes the choice.
  const int charset = doc.GetTree().GetProperties().m_nOption12;
  form.m_nCharset = charset == 1 ? 1 : 0;
  if (form.DoModal() != IDOK) return;
  // The character set is kept in the document, outside its undo history.
  if (form.m_nCharset != (charset == 1 ? 1 : 0)) OptionsEdit(doc).Properties().m_nOption12 = form.m_nCharset;
  CTextOutputOptions options;
  options.Load();
  CTextOutOpenDlg dialog(FALSE, "html", DefaultOutputName(doc.GetPathName(), ".html"), 0x80E,
                         "HTMLﾌｧｲﾙ(*.html) |*.html||", &frame);
  dialog.m_ofn.lpstrTitle = "テキスト出力ファイル名";
  if (dialog.DoModal() != IDOK) return;
  // These two values are set over the loaded options, after the file dialog, whatever the text
  // settings hold.
  options.m_nHtml = 1;
  options.m_nIndent = 2;
  WriteTextOutput(pane, doc, options, dialog.GetPathName(), dialog.m_bOpenAfter != FALSE);
}

void OutputFormat(CKestaFrame& frame, CKestavonDoc& doc) {
  doc.CommitTextArea();
  CFormDlg dialog(&frame, TRUE);
  if (dialog.DoModal() != IDOK) return;
  // The follow-up command is posted, so it runs after this handler returns and goes through the
  // frame's bindings like a menu choice.
  if (dialog.m_nCloseMode == CFormDlg::CLOSE_WRITE_FILE) frame.PostCommand(ID_FILE_TEXT_OUTPUT);
  if (dialog.m_nCloseMode == CFormDlg::CLOSE_COPY_TEXT) frame.PostCommand(ID_FILE_TEXT_COPY);
}

// The folder of a per-tree export: the stored one, else the document's.
CString DefaultExportFolder(const TextSetting& folder, const CString& documentPath) {
  // An empty stored folder falls back to the document's own folder.
  const CString stored = ReadSetting(folder);
  return stored.IsEmpty() ? GetFileFolder(documentPath) : stored;
}

void HtmlPerTree(CKestaFrame& frame, CTrView& pane, CKestavonDoc& doc) {
  doc.CommitTextArea();
  const ATREE& tree = doc.GetTree();
  CDocProperties choices = tree.GetProperties();
  CHtmlDlg dialog(&frame, choices);
  const CString path = doc.GetPathName();
  // An untitled document leaves the dialog's own defaults for the index file and the folder.
  if (!path.IsEmpty()) {
    dialog.m_strIndexFile = GetFileTitlePart(path) + ".html";
    dialog.m_strDir = DefaultExportFolder(Settings::Html::Dir, path);
  }
  const int answer = dialog.DoModal();
  // The option pages store theirs even where the export is then cancelled.
  KeepExportChoices(doc, choices);
  if (answer != IDOK) return;
  if (!EnsureOutputFolder(dialog.m_strDir)) return;
  const CString index = JoinFolder(dialog.m_strDir, dialog.m_strIndexFile);
  CTextOutputOptions options;
  options.Load();
  BOOL written = FALSE;
  {
    CWaitCursor wait;
    // The exporter and the wait cursor live in this block, so both are gone before a written page
    // is opened for preview.
    CTreeHtmlExporter exporter(tree, PaneCurrentTree(pane), path, options);
    written = exporter.ExportPages(index);
  }
  if (written && dialog.m_bPreview) OpenWritten(pane, index);
}

void HtmlFrames(CKestaFrame& frame, CTrView& pane, CKestavonDoc& doc) {
  doc.CommitTextArea();
  const ATREE& tree = doc.GetTree();
  CDocProperties choices = tree.GetProperties();
  CHtmlIFrameDlg dialog(&frame, choices);
  const CString path = doc.GetPathName();
  if (!path.IsEmpty()) {
    dialog.m_strIndexFile = GetFileTitlePart(path) + ".html";
    dialog.m_strDir = DefaultExportFolder(Settings::Html::Dir, path);
  } else if (tree.GetDirDataCount() > 0) {
    dialog.m_strTreeFile = tree.GetName(0) + ".html";
  }
  const int answer = dialog.DoModal();
  KeepExportChoices(doc, choices);
  if (answer != IDOK) return;
  if (!EnsureOutputFolder(dialog.m_strDir)) return;
  CTextOutputOptions options;
  options.Load();
  BOOL written = FALSE;
  {
    CWaitCursor wait;
    CTreeHtmlExporter exporter(tree, PaneCurrentTree(pane), path, options);
    written = exporter.ExportWithFrames(dialog.m_strDir, dialog.m_strIndexFile, dialog.m_strTreeFile);
  }
  // The main page holds the index and the frame in which the tree pages open.
  if (written && dialog.m_bPreview) OpenWritten(pane, JoinFolder(dialog.m_strDir, dialog.m_strTreeFile));
}

void TextPerTree(CKestaFrame& frame, CTrView& pane, CKestavonDoc& doc) {
  doc.CommitTextArea();
  CTextPageDlg dialog(&frame);
  const CString path = doc.GetPathName();
  if (!path.IsEmpty()) {
    dialog.m_strIndexFile = GetFileTitlePart(path) + ".txt";
    dialog.m_strDir = DefaultExportFolder(Settings::TextPage::Dir, path);
  }
  if (dialog.DoModal() != IDOK) return;
  CWaitCursor wait;
  // The target file is the dialog's folder joined with its index name, starting from the pane's
  // current tree.
  ExportTreeTextFiles(doc.GetTree(), PaneCurrentTree(pane), JoinFolder(dialog.m_strDir, dialog.m_strIndexFile));
}

void TextFolder(CKestaFrame& frame, CTrView& pane, CKestavonDoc& doc) {
  doc.CommitTextArea();
  CTextFolderDlg dialog(&frame);
  if (dialog.DoModal() != IDOK) return;
  CWaitCursor wait;
  // A negative current tree, meaning the pane has none, is raised to 0, so the export starts at
  // the first tree.
  ExportTextPages(doc.GetTree(), std::max(PaneCurrentTree(pane), 0), dialog.m_strDir, dialog.m_bTopOut);
}

void RtfOutput(CKestaFrame& frame, CTrView& pane, CKestavonDoc& doc) {
  // The dialog's options, its folder and the print fonts go to the settings file once, as the
  // command ends: each write of it is a new file synced to the disk.
  PrivateProfileBatch settingsWrites;
  // The print fonts and colours are loaded from the settings and edited in place through
  // editFonts. They are saved back, with the zoom that was loaded, only when RunRtfExport returns
  // true.
  CFont fonts[kPrintFontCount];
  COLORREF colours[kPrintFontCount] = {};
  const int zoom = CTrView::LoadPrintFonts(fonts, colours, 0, 0);
  CFont paneFont;
  paneFont.CreateFromWxFont(pane.GetFont());
  auto editFonts = [&](wxWindow* parent) { CPrintFontDlg(parent, fonts, colours).ShowModal(); };
  if (RunRtfExport(doc, &frame, fonts, paneFont, editFonts)) CTrView::SavePrintFonts(fonts, colours, zoom);
}

// A save dialog of the converters' exports, its place remembered in folder when one is given.
bool AskSavePath(CKestaFrame& frame, const char* defExt, const char* name, const char* filter, const char* title,
                 const TextSetting* folder, CString& path) {
  CFileDialogEx dialog(FALSE, defExt, name, 0x80E, filter, &frame);
  dialog.m_ofn.lpstrTitle = title;
  // The dialog opens in the stored folder, and the chosen full path is stored back. With a null
  // folder, as for markdown, nothing is read or written.
  if (folder) dialog.m_ofn.lpstrInitialDir = ReadSetting(*folder);
  if (dialog.DoModal() != IDOK) return false;
  path = dialog.GetPathName();
  if (folder) WriteSetting(*folder, path);
  return true;
}

void XmlOutput(CKestaFrame& frame, CKestavonDoc& doc) {
  doc.CommitTextArea();
  CString path;
  if (!AskSavePath(frame, "xml", "*.xml", "XMLﾌｧｲﾙ(*.xml) |*.xml||", "XML形式で保存", &Settings::InitDir::XmlOut, path))
    return;
  CTextOutputOptions options;
  options.Load();
  CWaitCursor wait;
  ExportXml(doc.GetTree(), options, 0, path);
}

void WzOutput(CKestaFrame& frame, CKestavonDoc& doc) {
  doc.CommitTextArea();
  CFileWzExportDlg dialog(FALSE, "txt", "*.txt", 0x80E, "ﾃｷｽﾄﾌｧｲﾙ(*.txt) |*.txt|WZ MEMOﾌｧｲﾙ(*.mem) |*.mem||", &frame);
  dialog.m_ofn.lpstrTitle = "WZ形式で保存";
  if (dialog.DoModal() != IDOK) return;
  CWaitCursor wait;
  ExportWzFile(doc.GetTree(), dialog.GetPathName(), dialog.m_bWzExportNoTop);
}

void MarkdownOutput(CKestaFrame& frame, CKestavonDoc& doc) {
  doc.CommitTextArea();
  CString path;
  if (!AskSavePath(frame, "txt", "*.txt", "mdﾌｧｲﾙ(*.md) |*.md|ﾃｷｽﾄﾌｧｲﾙ(*.txt) |*.txt||", "マークダウン形式で保存",
                   nullptr, path))
    return;
  CWaitCursor wait;
  ExportMarkdown(doc.GetTree(), path);
}

}  // namespace

// A null or empty path gives "*" plus the extension. A "net:" path keeps what follows its first
// ';', so "net:x;notes" gives "notes.txt". Any other path keeps its file title, so "/a/b.kes"
// gives "b.txt".
CString DefaultOutputName(const char* documentPath, const char* extension) {
  const CString path(documentPath ? documentPath : "");
  if (path.IsEmpty()) return CString("*") + extension;
  if (path.Left(4) == "net:") return path.Mid(path.Find(';') + 1) + extension;
  return GetFileTitlePart(path) + extension;
}

void WriteTextOutput(CTrView& pane, CKestavonDoc& doc, const CTextOutputOptions& options, const CString& path,
                     bool openAfter) {
  CWaitCursor wait;
  int first = 0;
  int end = 0;
  // The SelectOnly setting decides whether only the current tree's range is written or the whole
  // outline.
  OutputRange(doc.GetTree(), PaneCurrentTree(pane), ReadSetting(Settings::Text::SelectOnly) != 0, first, end);
  const BOOL written = OutputUnfoldedTextFile(doc.GetTree(), options, first, end, path);
  // The file is opened only when it was written and the user asked for that in the dialog.
  if (written && openAfter) OpenWritten(pane, path);
}

void BindTreeExportCommands(CKestaFrame& frame) {
  // The tree pane is looked up each time the command fires, not when it is bound. Without a pane,
  // or a pane without a document, the command does nothing.
  auto bind = [&frame](int id, void (*run)(CKestaFrame&, CTrView&, CKestavonDoc&)) {
    frame.Bind(wxEVT_MENU, [&frame, run](wxCommandEvent&) {
      CTrView* pane = FrameTreePane(frame);
      CKestavonDoc* doc = pane ? pane->GetDocument() : nullptr;
      if (doc) run(frame, *pane, *doc);
    }, id);
  };
  bind(ID_FILE_TEXT_OUTPUT, TextOutput);
  bind(ID_FILE_HTML_OUTPUT, HtmlOutput);
  // Handlers that take no pane are adapted by captureless lambdas, which convert to the
  // function-pointer type that bind expects.
  bind(ID_FILE_TEXT_OUTPUT_FORMAT, [](CKestaFrame& f, CTrView&, CKestavonDoc& d) { OutputFormat(f, d); });
  bind(ID_FILE_EXPORT_HTML_TREES, HtmlPerTree);
  bind(ID_FILE_EXPORT_HTML_FRAME, HtmlFrames);
  bind(ID_FILE_EXPORT_TEXT_FILES, TextPerTree);
  bind(ID_FILE_EXPORT_TEXT_FOLDER, TextFolder);
  bind(ID_FILE_EXPORT_RTF, RtfOutput);
  bind(ID_FILE_EXPORT_XML, [](CKestaFrame& f, CTrView&, CKestavonDoc& d) { XmlOutput(f, d); });
  bind(ID_FILE_EXPORT_WZ, [](CKestaFrame& f, CTrView&, CKestavonDoc& d) { WzOutput(f, d); });
  bind(ID_FILE_EXPORT_MARKDOWN, [](CKestaFrame& f, CTrView&, CKestavonDoc& d) { MarkdownOutput(f, d); });
}
