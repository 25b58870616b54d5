/*
 * Shows a file chooser built from Shift JIS (CP932) arguments and hands the chosen path and folder
 * back in the same code page. The filter string is first turned into the toolkit's form by
 * FileFilterToWx, so each pattern also matches other letter cases. FollowFileType hooks the GTK
 * chooser behind a dialog: when the user picks another file type in a save dialog, a caller-given
 * function may rewrite the typed name. That function is kept on the heap by the signal connection
 * and deleted by the connection's destroy notify.
 */
#include "platform/framework/FileDialog.h"

#include <gtk/gtk.h>
#include <wx/filedlg.h>

#include <memory>

#include "platform/base/CodePage.h"
#include "platform/base/PathParts.h"
#include "platform/desktop/MainLoopExceptions.h"
#include "platform/framework/FileDialogFilter.h"

std::unique_ptr<wxFileDialog> MakeFileDialog(wxWindow* owner, const char* title, const char* folder,
                                             const char* file, const char* filter, long style) {
  // Title, folder and file name are converted as they are; the filter is first rewritten from the
  // "description|patterns|…" form and then converted.
  return std::make_unique<wxFileDialog>(owner, CP932ToWx(title), CP932ToWx(folder), CP932ToWx(file),
                                        CP932ToWx(FileFilterToWx(filter).str()), style);
}

bool ChooseFile(wxWindow* owner, const char* title, const char* folder, const char* file, const char* filter,
                long style, FileChoice& choice, const char* defaultExtension) {
  std::unique_ptr<wxFileDialog> dialog = MakeFileDialog(owner, title, folder, file, filter, style);
  // A cancelled or closed dialog returns false and leaves choice untouched.
  if (dialog->ShowModal() != wxID_OK) return false;
  choice.path = WxToCP932(dialog->GetPath());
  choice.folder = WxToCP932(dialog->GetDirectory());
  // The extension is appended only when the chosen name has none, and it is given without its dot.
  // With "txt", "memo" becomes "memo.txt", while "memo.log" stays as it is.
  if (defaultExtension && PathDotExtensionPart(choice.path.str()).empty())
    choice.path += CString(".") + defaultExtension;
  return true;
}

namespace {

using TypeRename = std::function<CString(const CString&, int)>;

void RenameForFilter(GtkFileChooser* chooser, const TypeRename& rename) {
  // Open dialogs have no editable name, so only save dialogs are renamed.
  if (gtk_file_chooser_get_action(chooser) != GTK_FILE_CHOOSER_ACTION_SAVE) return;
  GSList* filters = gtk_file_chooser_list_filters(chooser);
  // The result is -1 when no filter is current or the filter is not in the list. Only the list is
  // freed, because the filters stay the chooser's.
  const int index = g_slist_index(filters, gtk_file_chooser_get_filter(chooser));
  g_slist_free(filters);
  if (index < 0) return;
  // The name returned by GTK is freed by g_free on every return path.
  const std::unique_ptr<gchar, decltype(&g_free)> current(gtk_file_chooser_get_current_name(chooser), g_free);
  const CString name = UTF8ToCP932(current ? current.get() : "");
  // The callback gets a 1-based type index: the second filter in the list gives 2.
  const CString renamed = rename(name, index + 1);
  // The name is set only when it changed, so the user's typing is not replaced by an identical
  // string.
  if (renamed != name) gtk_file_chooser_set_current_name(chooser, CP932ToUTF8(renamed.str()).c_str());
}

// A signal of GTK's own: what the renaming throws (memory that ran out) must not go out through
// GTK's C frames.
void OnFilterChanged(GObject* object, GParamSpec*, gpointer data) {
  RunAsEventHandler([&] { RenameForFilter(GTK_FILE_CHOOSER(object), *static_cast<TypeRename*>(data)); });
}

}  // namespace

void FollowFileType(wxFileDialog& dialog, std::function<CString(const CString& name, int typeIndex)> rename) {
  GtkWidget* widget = dialog.GetHandle();
  // When the dialog is not backed by a GTK file chooser, nothing is connected and rename is never
  // called.
  if (!widget || !GTK_IS_FILE_CHOOSER(widget)) return;
  // The heap copy of rename belongs to the signal handler. The destroy notify deletes it when the
  // handler is disconnected, for example when the widget is destroyed.
  g_signal_connect_data(widget, "notify::filter", G_CALLBACK(OnFilterChanged), new TypeRename(std::move(rename)),
                        [](gpointer data, GClosure*) { delete static_cast<TypeRename*>(data); }, GConnectFlags(0));
}
