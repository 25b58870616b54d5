#pragma once
// The key to a document's outline itself (CKestavonDoc::GetTreeForOpenSave), for the net document
// operations that read a file into it, to which the document hands it when it opens through them;
// the document's own open, save and upload hold the outline as its members. No one else can make a
// key, so nothing else can name the outline but to read it or through an edit (OutlineEdit,
// OptionsEdit).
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
