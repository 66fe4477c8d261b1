#pragma once
// One saved state of a scheme document for undo and redo: deep copies of
// every storey and every strang's data (sides, symbols, property blocks,
// sections), the settings, usage units, net type and modified flag. The
// document's own records live in the project; a restore writes them back by
// index through the document's callback object, so the project's storey and
// strang elements keep their identity.

#include "platform/basekit/CArrayEx.h"
#include "scheme/model/SgSchemeSettings.h"
#include "scheme/model/SgStorey.h"
#include "scheme/model/SgStrangData.h"
#include "scheme/model/SgUsageUnit.h"

#include <initializer_list>
#include <memory>
#include <vector>

class CSgFiler;

struct tSchemeSnapshot {
    // Records are never changed once taken, so snapshots share the ones
    // that are the same.
    std::vector<std::shared_ptr<const SG::tStorey>> Storeys;
    std::vector<std::shared_ptr<const SG::tStrangData>> Strangs;
    SG::tSchemeSettings Settings;
    CArrayEx<SG::tUsageUnit> UsageUnits;
    int NetType = -1;
    int Modified = 0;

    // The document's state now. A record equal to the one at the same index
    // of an earlier snapshot is shared with it instead of copied.
    static tSchemeSnapshot Take(const CSgFiler& scheme, std::initializer_list<const tSchemeSnapshot*> earlier = {});
    // Writes the state back. Storeys and strangs the document has too many
    // or too few of are removed or created at the end through the callback
    // object; every record is replaced as a whole, so nothing of the state
    // before (a property block, a sub-element) survives in it. Without a
    // callback object only the document's own fields are restored.
    // `now`, a snapshot of the document as it stands, spares the comparison
    // of the records it shares with this one.
    void RestoreInto(CSgFiler& scheme, const tSchemeSnapshot* now = nullptr) const;
    // Whether the document holds what the snapshot saved; settings compare
    // by what a scheme file keeps of them.
    bool Matches(const CSgFiler& scheme) const;
};
