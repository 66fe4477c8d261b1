#pragma once
// A file that is not a project goes to the modules as an action: the node
// "Action" with the leaves "command" = "OpenFile" and "targetModule" = "0"
// (any module), and the child "ActionData" with "filePath" (the path as
// handed in) and "fileExtension", in the node trees' text form.

#include "platform/mfc/CString.h"

class FileAction {
public:
    // The action text; empty when the file has no extension (nothing is sent).
    static CString OpenFileActionText(const CString& path);
    // Sends the action to the modules; the modules' answer (-1: none took it).
    static int SendOpenFile(const CString& path);
};
