#pragma once
// The drawn scheme's extents as the variable store keeps them: one container
// value of the groups 10 (extents minimum), 10 (maximum), 300 (text), 290
// (origin flag) and 10 (origin point). A stored value of any other shape
// reads as missing.

#include "platform/cadkit/TorvekVarsContainer.h"
#include "scheme/model/SgSchemeExtents.h"

class SchemeExtentsRecord : public TorvekVarsContainer {
public:
    explicit SchemeExtentsRecord(SG::tSchemeExtents& extents)
        : TorvekVarsContainer(extents.Version, extents.ReadMode), m_extents(extents)
    {
    }

    // Takes the values only when all five groups are there in order.
    BOOL ReadFromResbuf(const resbuf* chain) override;
    BOOL WriteToResbuf(RESBUFCLASS& chain) const override;

private:
    SG::tSchemeExtents& m_extents;
};
