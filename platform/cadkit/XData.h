#pragma once
// Extended data of an entity, as a chain or as a node tree. The tree has
// one child per application (named after it) and one leaf per value: the
// leaf's name is the group code, its value the value's text ("%i" for
// integers, reals in the shortest form that reads back, points as
// "x:y:z", binary chunks as hexadecimal, handles as their hex text). This is
// the text that travels as a symbol's extended-data text.
//
// Writing replaces the records of the applications it names and leaves the
// others; an application not yet registered in the drawing is registered.

#include "platform/arx/AcDbObjectId.h"
#include "platform/mfc/CString.h"

class CNode;
struct resbuf;

class XData {
public:
    // FALSE when the entity cannot be opened for write, the chain is empty
    // or holds no application, or the drawing refuses a value.
    static BOOL SetXData(AcDbObjectId entityId, const resbuf* chain);
    // The text is a tree as above; FALSE also when it is no such tree.
    static BOOL SetXData(AcDbObjectId entityId, const CString& text);
    // The tree of all applications' records; null when the entity cannot be
    // opened or has no extended data. The caller owns the tree.
    static CNode* SaveToNode(AcDbObjectId entityId);

    // The two forms of one record set, for callers that convert.
    static CNode* ChainToNode(const resbuf* chain);
    // Null when the tree holds no application or a leaf that is no value
    // of its group code.
    static resbuf* NodeToChain(const CNode& root);
};
