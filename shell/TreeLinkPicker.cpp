/*
 * Runs the tree reference dialog over the given outline, starting at item and writing the chosen
 * item back only on OK.
 */
#include "shell/TreeLinkPicker.h"

#include "treeview/CTreePickerDlg.h"

BOOL CTreePicker::PickTree(wxWindow* parent, const ATREE& tree, int& item) {
  CTreeRefDlg picker(parent);
  picker.m_pTree = &tree;
  picker.m_nIndex = item;
  if (picker.ShowModal() != wxID_OK) return FALSE;
  item = picker.m_nIndex;
  return TRUE;
}
