/*
 * Pushes the stored view and edit settings out to the open windows: the main frame's tab strip,
 * the colours and wheel step of each outline text pane, and then the titles of every window's
 * document.
 */
#include "shell/SettingsApplied.h"

#include "app/CKestavonApp.h"
#include "app/CKestavonDoc.h"
#include "foundation/SettingAccess.h"
#include "foundation/SettingsTable.h"
#include "shell/CMainFrame.h"
#include "platform/framework/CDocTemplate.h"
#include "textarea/CIEditView.h"

void ApplySettingsToWindows(CMainFrame& frame) {
  CKestavonApp* app = GetKestavonApp();
  if (!app) return;
  // A position only matters while there are tabs to place.
  const int style = ReadSetting(Settings::View::TabStyle);
  frame.SetTabStyle(style);
  if (style != 0) frame.SetTabPosition(ReadSetting(Settings::View::TabPosition));

  const auto text = static_cast<COLORREF>(ReadSetting(Settings::Edit::TextColor));
  const auto back = static_cast<COLORREF>(ReadSetting(Settings::Edit::BackColor));
  const int wheel = ReadSetting(Settings::View::MouseWheel);
  // Only documents of the outline template are walked. The colours and wheel lines read once above
  // go to every CIEditView among their views.
  if (CDocTemplate* outlines = app->GetOutlineTemplate()) {
    for (CDocument* doc : outlines->GetDocuments()) {
      for (CView* view : doc->GetViews()) {
        if (auto* pane = dynamic_cast<CIEditView*>(view)) {
          pane->SetPaneColors(text, back);
          pane->GetEditCtrl().m_nWheelLines = wheel;
        }
      }
    }
  }
  // Titles and views are refreshed last, after the panes hold their new colours.
  frame.RefreshDocumentTitles();
}
