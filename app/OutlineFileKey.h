#pragma once
// The key to a document's outline itself (CKestavonDoc::GetTreeForOpenSave), for the code that reads
// a file into it and writes it out: the document's own open and save, and the net document
// operations, to which the document hands it when it opens, saves or uploads through them. No one
// else can make one, so nothing else can name the outline but to read it or through an edit
// (OutlineEdit, OptionsEdit).
class CKestavonDoc;

class OutlineFileKey {
 public:
  // Defined by the tests alone, which fill a document as a file read would.
  struct ForTests;

  OutlineFileKey(const OutlineFileKey&) = delete;
  OutlineFileKey& operator=(const OutlineFileKey&) = delete;

 private:
  friend class CKestavonDoc;
  OutlineFileKey() = default;
};
