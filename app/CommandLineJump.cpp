/*
 * Records a command-line jump and turns it once into a tree item, clearing the request whether or
 * not one is found.
 */
#include "app/CommandLineJump.h"

#include "app/CKestaCommandLineInfo.h"
#include "model/ATREE.h"

void CommandLineJump::Request(const CKestaCommandLineInfo& info) {
  if (info.GetMode() == CKestaCommandLineInfo::ModeJump) m_nNumber = info.GetJumpNumber();
  if (info.GetMode() == CKestaCommandLineInfo::ModeTitle) m_strTitle = info.GetJumpTitle();
}

std::optional<int> CommandLineJump::TakeTarget(const ATREE& tree) {
  const int position = m_nNumber - 1;
  const CString title = m_strTitle;
  m_nNumber = 0;
  m_strTitle.Empty();
  // With 5 items, -J3 gives position 2; -J0 or -J9 falls through to the title.
  if (position >= 0 && position < tree.GetDirDataCount()) return position;
  if (title.IsEmpty()) return std::nullopt;
  const int found = tree.FindName(title);
  if (found == -1) return std::nullopt;
  return found;
}
