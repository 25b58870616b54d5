#pragma once
// One change of the options a document keeps in its file beside its outline: the properties record
// (page header and footer, templates, export choices, the title-as-first-line option, the heading
// display of the tree, the web copy's identity) and the heading styles. Undo keeps them as they are
// (ATREE::Restore), so the change takes no undo step. The record and the styles asked for are the
// scope's own copies, which it stores when it closes: only what differs from the document's own is
// written, and only a real change marks the document modified (after which no undo leads back to
// the file as it was saved). Whatever a command assigns, it never needs to compare first, and a
// field it assigns cannot change unmarked. Until the close the document shows the values it had.
// A scope that an exception leaves stores none of its copies: the options stay as they were, but for
// what went to the document at once (SetNumberStruck), which then marks it modified.
#include <cstdint>
#include <exception>
#include <optional>

#include "model/CDocProperties.h"
#include "model/CShoStrArray.h"

class CKestavonDoc;

class OptionsEdit {
 public:
  explicit OptionsEdit(CKestavonDoc& doc);
  ~OptionsEdit() noexcept(false);
  OptionsEdit(const OptionsEdit&) = delete;
  OptionsEdit& operator=(const OptionsEdit&) = delete;

  CDocProperties& Properties();
  CShoStrArray& HeadingStyles();
  // Whether struck-through items are numbered too, which the heading styles' dialog sets with them;
  // the rows follow at their next update.
  void SetNumberStruck(int on) const;
  // Stores the change before the scope ends. Later calls do nothing.
  void End();

 private:
  CKestavonDoc& m_doc;
  std::uint64_t m_nRevision;
  std::optional<CDocProperties> m_properties;
  std::optional<DocumentShoStr> m_styles;
  bool m_bOpen = true;
  // The exceptions on their way when the edit opened: one more at its end means one leaves it.
  int m_nUncaught;
};
