#pragma once
// What the dynamic loader's error says about a plug-in that did not load: a
// partner library it needs that cannot be found, or a function it needs that
// its partners do not have. Symbols resolve when a plug-in loads, so these
// show at load time and the plug-in stays absent.

#include "platform/mfc/CString.h"

struct LoadFailure {
    enum class Kind { Other, MissingLibrary, MissingFunction };
    Kind kind = Kind::Other;
    CString library;  // the library that cannot be found, or the one that needs the function
    CString function; // the missing function

    static LoadFailure FromLoaderText(const CString& text);
    // The message for the user, naming the program file; empty for Other.
    CString Message(const CString& programPath) const;
};
