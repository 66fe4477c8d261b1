/*
 * Carries project nodes over the clipboard as text, under a format named after the node, so that a
 * reader asks only for the class it can take.
 */
#include "platform/projectcore/win/ProNodeClipboard.h"

#include "platform/mfc/win/Clipboard.h"

UINT ProNodeClipboardFormat(const CString& className)
{
    return RegisterClipboardFormat((CString("PRONODE_") + className).GetString());
}

BOOL ClipboardOut(const CProNodeBase& node, bool empty, bool plainText)
{
    CString text;
    // The text is made before the clipboard is opened, so a node that cannot be written leaves its
    // contents alone.
    if (!node.WriteToString(text)) return FALSE;
    const UINT format = ProNodeClipboardFormat(node.GetName());
    if (!format || !OpenClipboard(nullptr)) return FALSE;
    if (empty) EmptyClipboard();
    BOOL ok = AfxSetClipboardText(format, text);
    if (ok && plainText) ok = AfxSetClipboardText(CF_UNICODETEXT, text);
    CloseClipboard();
    return ok;
}

BOOL ClipboardHasNode(const CString& className)
{
    const UINT format = ProNodeClipboardFormat(className);
    return format && IsClipboardFormatAvailable(format);
}

BOOL ClipboardIn(const CString& className, CProNodeBase& node)
{
    const UINT format = ProNodeClipboardFormat(className);
    CString text;
    if (!format || !AfxGetClipboardText(format, text)) return FALSE;
    // Reading into a local node keeps the caller's node unchanged on failure.
    CProNodeBase read;
    if (!TreeItems::ReadFromString(text, read) || read.GetName() != className) return FALSE;
    node = read;
    return TRUE;
}
