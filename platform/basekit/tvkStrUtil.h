#pragma once
// Text helpers of the base kit.

#include "platform/mfc/CString.h"
#include "platform/mfc/CStringList.h"

namespace tvkStrUtil {

// The code page of UTF-8, the one encoding this program writes text files in.
inline constexpr UINT CodePageUtf8 = 65001;

// Writes the list to `path`, one entry a line ('\n' after each), through a
// temporary file renamed into place. Only UTF-8 (65001) is written; any
// other code page is refused. FALSE with a German `error` (when given) and
// the old file untouched on failure.
BOOL writeStringlistToFile(const CStringList& list, const CString& path, UINT codePage, CString* error = nullptr);

} // namespace tvkStrUtil
