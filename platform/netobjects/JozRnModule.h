#pragma once
// The records a net object hands to the plug-ins: the messages of its last
// calculation and its printable themes.

#include "platform/mfc/CArray.h"
#include "platform/mfc/CString.h"
#include "platform/mfc/CStringArray.h"

namespace JozRnModule {

enum MessageKind { kError = 1, kInformation = 2 };

struct tMessage {
    int Kind = kInformation;
    CString Text;
    CString Handle;                // the entity concerned, empty when none
    CStringArray Handles;          // further entities, searched when Handle is empty
};

// Prints one page of a theme into the print context it is given.
using PrintCallback = void (*)(void* printContext);

struct tMainTheme {
    struct tSubTheme {
        CString Title;
        int Id = 0;
        PrintCallback Callback = nullptr;
    };
    CString Title;
    CArray<tSubTheme> SubThemes;
};

// One diameter a pipe material comes in, with its mark.
struct tMaterialSize {
    int Diameter = 0;
    int Mark = 0;
};

} // namespace JozRnModule
