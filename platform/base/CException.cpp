#include "platform/base/CException.h"

// Defined here, so that the type's identity lives in the one library both binaries load and a catch
// in either matches what the other throws.
CException::~CException() = default;
