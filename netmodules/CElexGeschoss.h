#pragma once
// The module's extension of a storey: the storey's scheme record.

#include "platform/projectcore/CProElex.h"
#include "scheme/model/SgStorey.h"

class CElexGeschoss : public CProElex {
    DECLARE_DYNAMIC(CElexGeschoss)
public:
    CElexGeschoss();

    bool QueryTrueDefault() override { return true; }
    bool setProNode(CProNodeBase* node) override;
    CProNodeBase* CreateProNode() override;
    // Heating: the copied storey's radiator symbols are linked to the copied
    // radiators.
    void PostCopy() override;

    // Direction 0: the storey element's name, number, height and slab
    // thickness into the record, its riser list sized to the scheme's risers.
    void SyncWithProject(int direction);

    SG::tStorey& Storey() { return m_storey; }

private:
    SG::tStorey m_storey;
};
