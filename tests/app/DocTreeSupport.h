#pragma once
// The outline of a document for a test to set up or look into directly, as no command would: no
// undo step, no modified mark, no view told.
#include "app/CKestavonDoc.h"
#include "app/OutlineEdit.h"

namespace app_test {

inline ATREE& TreeOf(CKestavonDoc& doc) { return OutlineEdit(doc, OutlineEdit::kViewState).Tree(); }

}  // namespace app_test
