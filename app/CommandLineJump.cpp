#include "app/CommandLineJump.h"

#include "app/CKestaCommandLineInfo.h"
#include "model/ATREE.h"

void CommandLineJump::Request(const CKestaCommandLineInfo& info) {
  if (info.GetMode() == CKestaCommandLineInfo::ModeJump) m_nNumber = info.GetJumpNumber();
  if (info.GetMode() == CKestaCommandLineInfo::ModeTitle) m_strTitle = info.GetJumpTitle();
}

std::optional<int> CommandLineJump::TakeTarget(const ATREE& tree) {
  if (m_nNumber != 0) {
    const int number = m_nNumber;
    m_nNumber = 0;
    if (number < tree.GetDirDataCount()) return number - 1;
    return std::nullopt;
  }
  if (m_strTitle.IsEmpty()) return std::nullopt;
  const int found = tree.FindName(m_strTitle);
  m_strTitle.Empty();
  if (found == -1) return std::nullopt;
  return found;
}
