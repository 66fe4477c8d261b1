#pragma once
// The extended-data text of a drawn symbol as the scheme keeps it in the
// symbol's xData: the entity's extended data as a node tree (one leaf per
// group, named by its group code), written as node-tree text with ':'.
//
// Older net objects wrote the parts-list group of a drawing-water or
// waste-water symbol with a kind of 5 to 9 ("_BT" application followed by
// the groups 1071 kind, 1071 0, 1071 -1, 1071 0); the text is stored with
// the current group (1071 4, 1071 0, 1071 -1, 1005 0) in their place. Gas
// symbols ("TVK_GAS_BT") keep theirs.

#include "platform/basekit/Node.h"
#include "platform/mfc/CString.h"

// Replaces, in document order, the first old group of the kinds 5, 6, 7, 8,
// 9 (tried in that order) found in the tree; answers whether it did.
bool ReplaceOldPartsListGroup(CNode& tree);

// The text of the tree, with the replacement above when the text holds
// "_BT" but not "TVK_GAS_BT". FALSE when the tree cannot be written.
BOOL MakeSymbolXDataText(CNode& tree, CString& text);
