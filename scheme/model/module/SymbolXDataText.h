#pragma once
// The extended-data text of a drawn symbol as the scheme keeps it in the
// symbol's xData: the entity's extended data as a node tree (a child per
// application, a leaf per value named by its group code, XData::SaveToNode),
// written as node-tree text with ':'.
//
// Older net objects began the parts-list record ("..._BT") of a
// drinking-water or waste-water symbol with the groups 1071 kind (5 to 9),
// 1071 0, 1071 -1, 1071 0; the text is stored with the current groups
// 1071 4, 1071 0, 1071 -1, 1005 0 in their place. Gas symbols
// ("TVK_GAS_BT") keep theirs.

#include "platform/basekit/Node.h"
#include "platform/mfc/CString.h"

// Replaces the first old group of the kinds 5, 6, 7, 8, 9 (tried in that
// order, applications in document order); answers whether it did.
bool ReplaceOldPartsListGroup(CNode& tree);

// The text of the tree, with the replacement above when the text holds
// "_BT" but not "TVK_GAS_BT". FALSE when the tree cannot be written.
BOOL MakeSymbolXDataText(CNode& tree, CString& text);
