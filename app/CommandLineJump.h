#pragma once
// Where the last command line asked to go: the tree at a position ("-J<number>", counted from 1)
// or the first tree of a title ("-N<title>"). The outline shown next goes there once: whoever
// takes the request uses it up, found or not.
#include <optional>

#include "platform/base/CString.h"

class ATREE;
class CKestaCommandLineInfo;

class CommandLineJump {
 public:
  // A jump or title switch of the line replaces that part of the request; the other part stays.
  void Request(const CKestaCommandLineInfo& info);
  int GetNumber() const { return m_nNumber; }
  const CString& GetTitle() const { return m_strTitle; }

  // The item of the tree to go to, nothing when there is no request or it names no item; the
  // whole request (number and title) is gone after. The number counts from one and wins when it
  // names an item; otherwise the first item of the title is taken.
  std::optional<int> TakeTarget(const ATREE& tree);

 private:
  int m_nNumber = 0;
  CString m_strTitle;
};
