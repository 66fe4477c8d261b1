#pragma once
// Project nodes on the clipboard. The format's name is "PRONODE_" and the
// node's name (the class name of the element the node may be pasted
// into); the node goes there in its text form. What comes back from the
// clipboard is outside input: it is read within the clipboard's size bound
// and must be a whole project node.

#include "platform/basekit/Node.h"

// The registered format for a class name.
UINT ProNodeClipboardFormat(const CString& className);
// Puts the node on the clipboard in its own format; with `empty` the
// clipboard is cleared first, with `plainText` the text also goes there as
// plain text. FALSE when the clipboard cannot be opened or the node not written.
BOOL ClipboardOut(const CProNodeBase& node, bool empty, bool plainText);
// Whether the clipboard offers a node for that class name.
BOOL ClipboardHasNode(const CString& className);
// Reads the node offered for that class name into `node` (which is cleared
// first). FALSE when there is none, it is too large or it is no node tree.
BOOL ClipboardIn(const CString& className, CProNodeBase& node);
