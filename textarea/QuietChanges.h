#pragma once
// For as long as it lives, a text pane's control changes its text or its modified flag without
// marking the document: the Change events it fires then are the program's own doing (a load, a put
// of Modified). Whether changes were reported before comes back at its end, however the scope is
// left.
#include "textarea/CWrilaView.h"

class QuietChanges {
 public:
  explicit QuietChanges(CWrilaView& view) : m_view(view), m_bReported(view.m_bReportModified) {
    view.m_bReportModified = FALSE;
  }
  ~QuietChanges() { m_view.m_bReportModified = m_bReported; }
  QuietChanges(const QuietChanges&) = delete;
  QuietChanges& operator=(const QuietChanges&) = delete;

 private:
  CWrilaView& m_view;
  const BOOL m_bReported;
};
