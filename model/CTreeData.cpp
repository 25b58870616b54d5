/*
 * Gives a row its heading number, and records during a pass over the rows what that number depends
 * on.
 */
#include "model/CTreeData.h"

#include "model/CShoStrArray.h"

CString CTreeData::GetNumber(const CShoStrArray& styles) const {
  if (!(m_nFlags & kNumbered)) return CString();
  if (!m_strEveryLevel.IsEmpty()) return m_strEveryLevel.Get();
  // Levels count from 1 and styles from 0, so a level-2 row uses style 1.
  return styles.FormatCounter(m_nLevel - 1, m_nCounter);
}

bool CTreeData::SetNumber(bool numbered, const CShoStrArray& styles, const int* counters) {
  const int level = m_nLevel - 1;
  const CSharedString everyLevel =
      numbered && styles.ShowsEveryLevel(level) ? CSharedString(styles.FormatNumber(level, counters)) : CSharedString();
  // The same style at the same level gives the same number from the same counter.
  const bool changed =
      numbered != ((m_nFlags & kNumbered) != 0) || (numbered && (counters[level] != m_nCounter || everyLevel != m_strEveryLevel));
  SetBit(kNumbered, numbered);
  // An unnumbered row still keeps its counter, but only a numbered row's counter counts as a
  // change.
  m_nCounter = counters[level];
  m_strEveryLevel = everyLevel;
  return changed;
}
