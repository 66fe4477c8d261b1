/*
 * Packs a file path into an action tree, writes the tree as text and passes that text to the
 * modules.
 */
#include "app/FileAction.h"

#include "platform/basekit/CFilePath.h"
#include "platform/basekit/Node.h"
#include "platform/projectcore/CProjekt.h"

CString FileAction::OpenFileActionText(const CString& path)
{
    const CString extension = CFilePath(path).GetFileExt();
    if (extension.IsEmpty()) return CString();
    CNode action("Action");
    action.AddLeaf("command", "OpenFile");
    action.AddLeaf("targetModule", "0");
    CNode* data = action.AddChild("ActionData");
    data->AddLeaf("filePath", path);
    data->AddLeaf("fileExtension", extension);
    CString text;
    if (!action.WriteToString(text, false, false, true, 0, u':')) return CString();
    return text;
}

int FileAction::SendOpenFile(const CString& path)
{
    const CString text = OpenFileActionText(path);
    // An empty text means a missing extension or a failed write; both give the same -1 as an
    // action that no module took.
    if (text.IsEmpty()) return -1;
    CString result; // the modules' answer text is not used
    return kivCallAction(text, result);
}
