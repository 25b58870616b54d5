#pragma once
// An outline window as the program builds one: the application object with a private settings
// file, a main frame with a status bar, a document template whose child frame holds the tree
// pane, and the links between the panes and their window and the model's prompts that the program
// installs. Outlines are written to files from a list of item paths and opened through the
// template.
#include <gtest/gtest.h>
#include <wx/bitmap.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/CKestavonApp.h"
#include "app/CKestavonDoc.h"
#include "model/dialogs/DialogPrompts.h"
#include "shell/ProgramWindows.h"
#include "platform/framework/CMDIFrameWnd.h"
#include "treeview/COwnerListBox.h"
#include "treeview/CTrView.h"

class CIEditView;

namespace treepane_test {

class TreePaneTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A setting in the settings file, before the window opens.
  void Setting(const char* section, const char* key, const char* value);
  // Writes an outline of the given item paths (titles joined by '/'; the first is the top item)
  // after letting edit change the model, and opens it.
  CKestavonDoc* OpenOutline(const std::vector<std::string>& paths,
                            const std::function<void(ATREE&)>& edit = nullptr);
  std::string WriteOutline(const std::string& name, const std::vector<std::string>& paths,
                           const std::function<void(ATREE&)>& edit = nullptr);
  CKestavonDoc* Open(const std::string& path);
  // The open outline document of the path; null when none is open.
  CKestavonDoc* FindOpen(const std::string& path) const;

  static CTrView* ViewOf(CKestavonDoc* doc) { return static_cast<CTrView*>(doc->GetViews().front()); }
  static COwnerListBox* ListOf(CKestavonDoc* doc) { return ViewOf(doc)->GetListBox(); }
  // The document's text pane, and the selection of its text (byte offsets).
  static CIEditView* TextPaneOf(CKestavonDoc* doc);
  static std::pair<long, long> TextSelectionOf(CKestavonDoc* doc);
  std::string StatusText() const;
  // Whether the command is enabled on the main window's route (the active view first).
  bool IsEnabled(int command) const;
  void Command(int command) { m_frame->SendCommand(command); }
  // The list shows the document's rows, and the rows are those a rebuild of every row derives from
  // the items: one entry per row, each with a rebuild's title, fold, heading number and item.
  static void ExpectRowsAsRebuilt(CKestavonDoc* doc, const std::string& what);
  // Mouse and key messages as the list box receives them.
  static void Click(COwnerListBox* list, int x, int y);
  static void Press(COwnerListBox* list, int wxKey, bool ctrl = false);
  // The list painted into a bitmap of its client size.
  static wxBitmap Render(COwnerListBox* list);

  Installed<CProgramWindows, IPaneLinks, IOutlineWindows> m_windows;
  Installed<CDialogPrompts, IModelPrompts> m_prompts;
  std::unique_ptr<CKestavonApp> m_app;
  CMDIFrameWnd* m_frame = nullptr;
  std::string m_dir;
  std::string m_conf;
};

// The titles of the list's rows, line art removed.
std::vector<std::string> RowTitles(COwnerListBox* list);
// Every item's path, levels joined by '/'.
std::vector<std::string> Paths(CKestavonDoc* doc);

// A name for a new link file that the document cannot place, and the message it gives: a plain
// name in an unsaved document, a name that climbs above the top folder in a saved one.
struct UnplaceableLinkName {
  bool saved;
  std::string fileName;
  const char* message;
};
std::vector<UnplaceableLinkName> UnplaceableLinkNames(const std::string& name);
// Fails the test for each place where a file of the name stands (the working folder, the top
// folder, dir), and removes it.
void ExpectMadeNowhere(const std::string& name, const std::string& dir);

}  // namespace treepane_test
