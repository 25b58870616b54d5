#pragma once
// One change of the options a document keeps in its file beside its outline: the properties record
// (page header and footer, templates, export choices, the title-as-first-line option, the heading
// display of the tree, the web copy's identity) and the heading styles. Undo keeps them as they are
// (ATREE::Restore), so the change takes no undo step. A change marks the document modified, and no
// undo leads back to the file as it was saved any more. Asking for the record or the styles to
// write to counts as their change, marked at once (the title shows it while a dialog works on
// them): a command asks where it changes them. Closing the scope sees for itself whether they
// changed otherwise (ATREE::GetRevision).
#include <cstdint>

class CDocProperties;
class CKestavonDoc;
class CShoStrArray;

class OptionsEdit {
 public:
  explicit OptionsEdit(CKestavonDoc& doc);
  ~OptionsEdit();
  OptionsEdit(const OptionsEdit&) = delete;
  OptionsEdit& operator=(const OptionsEdit&) = delete;

  CDocProperties& Properties();
  CShoStrArray& HeadingStyles();
  // Whether struck-through items are numbered too, which the heading styles' dialog sets with them;
  // the rows follow at their next update.
  void SetNumberStruck(int on) const;
  // Closes the change before the scope ends. Later calls do nothing.
  void End();

 private:
  void MarkChanged();

  CKestavonDoc& m_doc;
  std::uint64_t m_nRevision;
  bool m_bMarked = false;
  bool m_bOpen = true;
};
