#pragma once
// The outline of a document for a test to set up or look into directly, as a file read would fill
// it and no command would: no undo step, no modified mark, no view told.
#include "app/CKestavonDoc.h"
#include "app/OutlineFileKey.h"

struct OutlineFileKey::ForTests {
  static OutlineFileKey Make() { return OutlineFileKey(); }
};

namespace app_test {

// The key that the document hands the net document service when it opens, saves or uploads.
inline OutlineFileKey FileKey() { return OutlineFileKey::ForTests::Make(); }

inline ATREE& TreeOf(CKestavonDoc& doc) { return doc.GetTreeForOpenSave(FileKey()); }

}  // namespace app_test
