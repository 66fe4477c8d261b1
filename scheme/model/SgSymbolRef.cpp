/*
 * Builds, copies and splits trees of symbol ids in which a node owns its child list and creates it
 * when the first child is added.
 */
#include "scheme/model/SgSymbolRef.h"

namespace SG {

tSymbolRef::tSymbolRef(int id) : Id(id) {}

tSymbolRef::~tSymbolRef()
{
    Id = -1;
    Children.reset();
}

tSymbolRef& tSymbolRef::operator=(const tSymbolRef& other)
{
    if (this == &other) return *this;
    Id = other.Id;
    if (other.Children) Children = std::make_unique<CArrayEx<tSymbolRef>>(*other.Children);
    return *this;
}

tSymbolRef& tSymbolRef::AddChild(int id, bool atEnd)
{
    if (!Children) Children = std::make_unique<CArrayEx<tSymbolRef>>();
    if (atEnd) return Children->ElementAt(Children->Add(tSymbolRef(id)));
    Children->InsertAt(0, tSymbolRef(id));
    return Children->ElementAt(0);
}

// A child with the given id itself goes to neither list: ids 3, 5, 8 split at 5 append 3 to lower
// and 8 to upper.
void tSymbolRef::SplitChildren(int id, CArrayEx<tSymbolRef>& lower, CArrayEx<tSymbolRef>& upper) const
{
    if (!Children) return;
    for (const tSymbolRef& child : *Children) {
        if (child.Id < id) lower.Add(child);
        else if (child.Id > id) upper.Add(child);
    }
}

} // namespace SG
