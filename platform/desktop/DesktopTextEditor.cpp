// The desktop's text editor, as GIO finds it: the default application for plain text that the
// desktop's settings (mimeapps.list) name, or the first that says it takes plain text.
#include <gio/gio.h>

#include <memory>
#include <string>

#include "platform/base/CodePage.h"
#include "platform/desktop/Shell.h"

namespace {

struct GObjectUnref {
  void operator()(gpointer object) const { g_object_unref(object); }
};
using AppInfo = std::unique_ptr<GAppInfo, GObjectUnref>;
using File = std::unique_ptr<GFile, GObjectUnref>;

// The editor a ScopedShellOpener gives, as a command line that GIO starts with the file (it adds the
// file's field code, and reads "%%" as "%"): the same launch as the desktop's own editor gets.
AppInfo ScopedEditor(const CString& program) {
  if (program.IsEmpty()) return nullptr;
  std::string path;
  for (const char c : CP932ToUTF8(program.str())) path += c == '%' ? std::string("%%") : std::string(1, c);
  char* quoted = g_shell_quote(path.c_str());
  AppInfo editor(g_app_info_create_from_commandline(quoted, nullptr, G_APP_INFO_CREATE_NONE, nullptr));
  g_free(quoted);
  return editor;
}

INT_PTR ErrorOf(const GError* error) {
  if (error && error->domain == G_SPAWN_ERROR) {
    switch (error->code) {
      case G_SPAWN_ERROR_ACCES:
      case G_SPAWN_ERROR_PERM: return SE_ERR_ACCESSDENIED;
      case G_SPAWN_ERROR_NOMEM: return SE_ERR_OOM;
      default: break;
    }
  }
  return SE_ERR_FNF;
}

}  // namespace

INT_PTR OpenInTextEditor(const char* file) {
  const ScopedShellOpener* scope = ScopedShellOpener::Current();
  const AppInfo editor =
      scope ? ScopedEditor(scope->TextEditor()) : AppInfo(g_app_info_get_default_for_type("text/plain", FALSE));
  if (!editor) return SE_ERR_FNF;
  // GIO starts a program through a launcher of its own, which hides a program that is not there.
  // (GIO's own answer for the scope's editor would be the quoted path.)
  const std::string scoped = scope ? CP932ToUTF8(scope->TextEditor().str()) : std::string();
  const char* executable = scope ? scoped.c_str() : g_app_info_get_executable(editor.get());
  char* program = executable ? g_find_program_in_path(executable) : nullptr;
  const bool found = program != nullptr;
  g_free(program);
  if (!found) return SE_ERR_FNF;
  const std::string path = CP932ToUTF8(file ? file : "");
  const File target(g_file_new_for_path(path.c_str()));
  GList files = {target.get(), nullptr, nullptr};
  GError* error = nullptr;
  if (g_app_info_launch(editor.get(), &files, nullptr, &error)) return 42;
  const INT_PTR result = ErrorOf(error);
  g_clear_error(&error);
  return result;
}
