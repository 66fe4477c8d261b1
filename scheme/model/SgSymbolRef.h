#pragma once
// A reference to a symbol by id, with optional child references, and a group
// of such references on a riser side.

#include "platform/basekit/CArrayEx.h"
#include "scheme/model/SchemeExport.h"

#include <memory>

namespace SG {

struct tSymbolRef {
    int Id = -1;
    std::unique_ptr<CArrayEx<tSymbolRef>> Children; // null when there are none

    SCHEMEUI_EXPORT tSymbolRef(int id = -1);
    tSymbolRef(const tSymbolRef& other) : tSymbolRef(-1) { *this = other; }
    tSymbolRef(tSymbolRef&&) noexcept = default;
    tSymbolRef& operator=(tSymbolRef&&) noexcept = default;
    SCHEMEUI_EXPORT ~tSymbolRef();
    // Copies the id; the children are replaced by a deep copy of the source's
    // when it has any, and stay as they are when it has none.
    SCHEMEUI_EXPORT tSymbolRef& operator=(const tSymbolRef& other);

    // Inserts a new child at the front or the end and returns it.
    tSymbolRef& AddChild(int id, bool atEnd);
    // Copies the children with a smaller id into `lower`, greater into `upper`.
    void SplitChildren(int id, CArrayEx<tSymbolRef>& lower, CArrayEx<tSymbolRef>& upper) const;
    bool HasChildren() const { return Children && !Children->IsEmpty(); }
};

struct tSymbolGroup : CArrayEx<tSymbolRef> {};

} // namespace SG
