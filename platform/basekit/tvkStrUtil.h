#pragma once
// String-list helpers of the base kit (filled by the tvkStrUtil work).

#include "platform/mfc/CStringList.h"

class tvkStrUtil {
public:
    // One entry a line, written through a temporary file renamed into place.
    // Code page 65001 (UTF-8) is the only one written; FALSE for any other,
    // and when the file cannot be written (`error` then says why, in German).
    static BOOL writeStringlistToFile(const CStringList& list, const CString& path, UINT codePage,
                                      CString* error = nullptr);
};
