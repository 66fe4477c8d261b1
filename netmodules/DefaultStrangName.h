#pragma once

#include "platform/mfc/CString.h"

namespace NetModules {

// True for the names a riser gets before the user names it, in any of the
// program's languages (compared exactly, after translation).
bool IsDefaultStrangName(const CString& text);

} // namespace NetModules
