#pragma once
// The text pane of an outline window: the body text of the document's current item, shown and
// edited in the hosted control. The text is loaded whenever the document's views are updated and
// written back into the item (with the caret) whenever something is about to read the outline;
// in between, the control alone holds the user's latest text.
#include <sys/types.h>

#include <functional>
#include <vector>

#include "app/CPaneLinks.h"
#include "foundation/IRegExp.h"
#include "model/CDirData.h"
#include "platform/base/ColorRef.h"
#include "textarea/CWrilaView.h"
#include "textarea/TextPrintPage.h"

class ATREE;
class CKestavonDoc;
class CKeycustArray;
class CSplitDlg;
class wxEvtHandler;

class CIEditView : public CWrilaView, public CTextPane {
 public:
  CIEditView();
  ~CIEditView() override;

  void OnInitialUpdate() override;

  // The text file's lines at the selection, each ended by CR LF; FALSE (the user told) when the
  // file cannot be read.
  BOOL InsertTextFile(const char* path);
  // The control's whole text, bytes unchanged, into the file; FALSE (the user told) on failure.
  BOOL WriteTextFile(const char* path);
  // WriteTextFile, then the file becomes a template of the document under the current title.
  BOOL SaveTextAsTemplate(const char* path);
  // Puts the whole file of a template entry in place of the selection; FALSE after the message
  // when it cannot be read.
  BOOL InsertTemplateFile(const char* path);
  // The text goes to a temporary file that the outside editor ("System"/"Editor") is started on,
  // with the control read-only until waitForUser (given the editor's process) returns; then the
  // file's text comes back into the control. FALSE (the user told) when it could not.
  BOOL RunOutsideEditor(const std::function<void(pid_t)>& waitForUser);
  // The selected text becomes a new tree, as the split dialog says when "System"/"SplitDlg" asks
  // for it (ask shows it; false cancels); one undo step. FALSE when nothing was split.
  BOOL SplitSelection(const std::function<bool(CSplitDlg&)>& ask);
  // The control's key bindings, and the names and ids of the control's commands they run.
  void FillControlKeys(CKeycustArray& table, std::vector<CString>& names, std::vector<UINT>& ids);
  void OnUpdate(CView* sender, LPARAM hint, CObject* hintObject) override;
  CKestavonDoc* GetDocument() const;

  CView& GetPaneView() override { return *this; }
  // Writes the control's text and its selection end into the current item.
  void SaveText() override;
  // A whole new text for the control as the user's edit (the outside editor's, the spell check's
  // corrections), which the item takes at the next write-back.
  void TakeEditedText(const char* text);
  void SetTextSelection(long start, long end) override;
  long GetPaneTextLength() override;
  CString GetPaneSelText() override;
  // Selects the next hit of the document's search word after the selection; FALSE when the text
  // holds none.
  BOOL FindNextInText();
  // The current item's title becomes the first text line ("(無題)" when it is empty) while the
  // document's auto-title is on; TRUE when the title changed.
  BOOL UpdateTitleFromText();
  void SaveSel();
  void RestoreSel();
  // The title follows the text while the selection and the top line stay where they were.
  void SyncTitleKeepView();

  // A tree link opens its tree, here or in the outline file it names; other links open outside.
  void OpenLink(const char* url) override;

  void OnCaretMoved() override;
  void OnTextEdited() override;
  // Back at the text its item holds (the control's own undo or redo), the document is modified only
  // as far as its outline is.
  void OnTextChanged(BOOL modified) override;

  // The caret position (logical line, byte column) that the status bar last showed, whichever
  // text pane put it there.
  struct ShownCaret {
    long line = 0;
    long column = 0;
  };
  // The caret's column and line, counted from one, in the status bar when they differ from what it
  // last showed (at idle time, for the active pane).
  void UpdateCaretStatus(ShownCaret& shown);

  // The pane's own colours, behind and around the control: the background starts as the
  // control's text-area background; the settings command sets both.
  void SetPaneColors(COLORREF text, COLORREF back);
  COLORREF m_clrText = 0;
  COLORREF m_clrBack = 0xFFFFFF;

  // Printing of the text. The document's header and footer and the page-number style, taken for
  // each print job.
  void OnPreparePrinting();
  TextPrintBands GetPrintBands() const;
  // The text as printed: its footnotes numbered in place and gathered after it.
  CString GetPrintText();
  // The print preview of the text; Print in it prints the text.
  void PreviewText();

  CString m_strPrintHeader;
  CString m_strPrintFooter;
  int m_nPrintPageStyle = 0;
  // Set while the text, not the outline, is what Print prints.
  BOOL m_bTextPrint = FALSE;

 private:
  // The current item's text into the control, the caret placed by the caret mode (on the first
  // load, mode 0 takes the document's remembered caret).
  void LoadText(bool firstLoad);
  void ApplyFirstStartFont();
  void MarkControlKeys();
  void TakeBackgroundColor();

  void OnSetFocusToControl(wxFocusEvent& event);
  void OnCursorTree(wxCommandEvent& event);
  void OnTreeOnly(wxCommandEvent& event);
  void OnFocusLost(wxCommandEvent& event);
  void OnControlSettings(wxCommandEvent& event);
  void OnUpdateControlSettings(wxUpdateUIEvent& event);
  void OnPrintTextOnly(wxCommandEvent& event);
  void OnFilePrint(wxCommandEvent& event);
  // The text in a window of its own, read-only, titled with the current item's title.
  void OnTextWindow(wxCommandEvent& event);

  // The tree pane's commands while the text pane has the focus: handed to the tree pane, the
  // pane's selection, title or text taken care of around the call as each command needs.
  void BindTreeCommands();
  wxEvtHandler* TreePaneHandler() const;
  // Whether the tree pane took the command.
  bool ForwardToTree(int id);
  void OnTreeCommand(wxCommandEvent& event);
  // Move up and down: with the tree-up mode they step to the previous or next tree instead.
  void OnTreeMove(wxCommandEvent& event);
  void OnUpdateTreeMove(wxUpdateUIEvent& event);
  // Menu states as the tree pane gives them.
  void OnUpdateTreeCommand(wxUpdateUIEvent& event);

  // Editing commands: cut and paste with the title following, caret jumps, insertions, the title
  // from the text, line sorting, whole-text copy and two commands of the control itself.
  void BindEditCommands();
  void OnCutOrPaste(wxCommandEvent& event);
  void OnGoFirst(wxCommandEvent& event);
  void OnGoLast(wxCommandEvent& event);
  void OnInsertNow(wxCommandEvent& event);
  void OnInsertTime(wxCommandEvent& event);
  // A date picked in the calendar, and the calculator's result over the selection.
  void OnInsertPickedDate(wxCommandEvent& event);
  void OnCalculate(wxCommandEvent& event);
  void OnFootnote(wxCommandEvent& event);
  void OnEscapeTags(wxCommandEvent& event);
  void OnEncloseBlock(wxCommandEvent& event);
  // The selected text, or the display row of the caret when nothing is selected.
  CString SelectionOrCaretLine();
  // Whether that text would not be empty, asked at every update of the menus and bars: without
  // copying the selection or counting a position from the top of the text.
  bool HasSelectionOrCaretLine();
  void OnSetTreeTitle(wxCommandEvent& event);
  void OnUpdateSetTreeTitle(wxUpdateUIEvent& event);
  void OnSortLines(wxCommandEvent& event);
  void OnCopyAllText(wxCommandEvent& event);
  void OnControlCommand(wxCommandEvent& event);
  void OnUpdateControlCommand(wxUpdateUIEvent& event);

  // Text files, templates, the outside editor and the web search.
  void BindTextFileCommands();
  void OnReadTextFile(wxCommandEvent& event);
  void OnWriteTextFile(wxCommandEvent& event);
  void OnOutsideEditor(wxCommandEvent& event);
  BOOL EditInOutsideEditor(const std::function<void(pid_t)>& waitForUser);
  void OnWebSearch(wxCommandEvent& event);
  void OnInsertTemplate(wxCommandEvent& event);
  CString CurrentTitle() const;

  // Split, join and the character count.
  void BindSplitJoinCommands();
  void OnSplit(wxCommandEvent& event);
  void OnUpdateSplit(wxUpdateUIEvent& event);
  // The control's text into the item, as part of a change that saved its own undo step.
  void StoreTextInStep(ATREE& tree, int item);
  // Not the top tree, a next tree exists and it is not shallower.
  bool CanJoin() const;
  void OnJoin(wxCommandEvent& event);
  void OnUpdateJoin(wxUpdateUIEvent& event);
  void OnCountChars(wxCommandEvent& event);

  // Links.
  void BindLinkCommands();
  void OnInsertFileLink(wxCommandEvent& event);
  // A link to a tree of this outline, picked in the outline.
  void OnInsertTreeLink(wxCommandEvent& event);

  void BindKeyListCommand();
  void OnKeyList(wxCommandEvent& event);

  // Find and replace in the text, going on over the trees where the text holds no further hit.
  void BindFindCommands();
  void OnEditFind(wxCommandEvent& event);
  void OnFindNext(wxCommandEvent& event);
  void OnFindPrev(wxCommandEvent& event);
  void OnUpdateFindNext(wxUpdateUIEvent& event);
  void OnEditReplace(wxCommandEvent& event);
  void OnFindSelect(wxCommandEvent& event);
  // The hit of the search pattern after (forward) or before the selection, selected; FALSE when
  // there is none.
  BOOL FindRegExpInText(bool forward);
  BOOL FindPrevInText();
  // The tree pane becomes the frame's active view, and gets the command when it is not 0.
  void ActivateTreePane(int command);
  IRegExp m_regExp;  // created on first use

  long m_nSelStart = 0;
  long m_nSelEnd = 0;
  BOOL m_bCaretOnFirstLine = FALSE;
  BOOL m_bInitialized = FALSE;
  BOOL m_bTitleUpdate = FALSE;
  int m_nTreeUpMode = 1;
  // The item whose text the control holds; -1 before the first load.
  int m_nLoadedItem = -1;
  // That item as its text was loaded or written back. Its copy holds a long text's bytes (shared,
  // not copied), so that an outline change that left them in the item, undo included, is known
  // for one without comparing megabytes.
  CDirData m_loaded;
  // The user edited the text since it was loaded or last written back.
  bool m_bUnsaved = false;
  // Typing went into the item since the text was loaded: the control's Modified flag counts from
  // the text stored last, and its undo still goes back over the typing before.
  bool m_bTypingStored = false;
  bool HasUserUndo() override;
  // The control's text went into its item: the control's Modified flag now tells whether it holds
  // a text the item does not.
  void TextStored();
  // Copies the source pane's text into the target when they differ, keeping the target's top line
  // and selection.
  static void SyncTextPanes(CIEditView* source, CIEditView* target);
  // Brings the other text pane of this window's split text area into step with the active one (the
  // upper when neither is active), so the pane the user typed in is never overwritten.
  void SyncSiblingPane();
  // Whether the control holds the current item's text as the outline has it: the same item (maybe
  // moved elsewhere), not edited since it was loaded or written back, and its text as it was then.
  bool ShowsCurrentText() const;
  // Whether the item is the one whose text the control took, with that text still.
  bool IsLoadedText(const CDirData& item) const;
  // The loaded item and the text the control now holds.
  void RememberShownText();
};
