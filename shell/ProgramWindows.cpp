/*
 * Implements the pane-link, outline-window and running-browser interfaces by casting the views and
 * frames it is handed to the program's own classes. The view calls return null for a view of
 * another kind. Each frame call acts only on a CKestaFrame and does nothing for any other frame.
 * The settings and browser calls reach the main frame through AfxGetMainWnd, and do nothing or
 * return FALSE when that window is not a CMainFrame.
 */
#include "shell/ProgramWindows.h"

#include "shell/CKestaFrame.h"
#include "shell/CMainFrame.h"
#include "shell/SettingsApplied.h"
#include "platform/framework/CView.h"
#include "platform/framework/CWinApp.h"
#include "views/CBrowserDde.h"

CTextPane* CProgramWindows::AsTextPane(CView& view) { return dynamic_cast<CTextPane*>(&view); }

CTreePane* CProgramWindows::AsTreePane(CView& view) { return dynamic_cast<CTreePane*>(&view); }

void CProgramWindows::SetMarkNames(CFrameWnd& frame, const CStringArray& names) {
  if (auto* outline = dynamic_cast<CKestaFrame*>(&frame)) outline->m_aMarkNames = names;
}

void CProgramWindows::UpdateMarkMenu(CFrameWnd& frame) {
  if (auto* outline = dynamic_cast<CKestaFrame*>(&frame)) outline->UpdateMarkMenu();
}

void CProgramWindows::ShowTreeOnly(CFrameWnd& frame) {
  if (auto* outline = dynamic_cast<CKestaFrame*>(&frame)) outline->ShowTreeOnly();
}

void CProgramWindows::ShowTextOnly(CFrameWnd& frame) {
  if (auto* outline = dynamic_cast<CKestaFrame*>(&frame)) outline->ShowTextOnly();
}

void CProgramWindows::ShowLinkFile(CFrameWnd& frame) {
  if (auto* outline = dynamic_cast<CKestaFrame*>(&frame)) outline->ShowLinkFile();
}

void CProgramWindows::RestoreSize(CFrameWnd& frame) {
  if (auto* outline = dynamic_cast<CKestaFrame*>(&frame)) outline->RestoreSize();
}

void CProgramWindows::FollowSettings() {
  if (auto* main = dynamic_cast<CMainFrame*>(AfxGetMainWnd())) ApplySettingsToWindows(*main);
}

// FALSE both when there is no CMainFrame and when the browser link fails to open the address.
BOOL CProgramWindows::OpenInFront(const char* url) {
  auto* main = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
  return main && main->GetBrowserDde().OpenURLInFront(url);
}
