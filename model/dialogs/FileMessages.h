#pragma once
// Tells the user what an open or save of a document file gave back, one message box per message
// in their order, as every caller of the model's file work does once that work has ended.
#include "model/FileResult.h"

// Shows the result's messages; true when the work succeeded.
bool ShowResult(const FileResult& result);
