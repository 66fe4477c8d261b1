#pragma once
// Nodes of an attribute tree: one child of the root per attribute, named
// after it, with the leaf "value" and, for real values, the leaf "unit".

#include "platform/basekit/Node.h"
#include "platform/basekit/tvkAttribute.h"

class tvkAttrHelper {
public:
    // A new child of `parent` made from the record by its kind (text, real
    // with its unit, integer); null for a record of no kind.
    static CNode* createNode(CNode& parent, const tvkAttribute& record);
    // Gives the node the record's value (and unit); false, node unchanged,
    // for a record of no kind.
    static bool refreshNode(CNode& node, const tvkAttribute& record);
    // Every child of `newRoot`: a child of `existing` of the same name takes
    // its leaves, any other is appended as a copy.
    static void mergeNewNodesWithExistingNodes(CNode& existing, const CNode& newRoot);
    // The text form needs no compression: both leave the tree as it is.
    static void compressRootNode(CNode& root);
    static void deCompressRootNode(CNode& root);
};
