#pragma once
// The module's extension of a riser of its net: the riser's scheme data.

#include "platform/projectcore/CProElex.h"
#include "scheme/model/SgStrangData.h"

class CElexStrang : public CProElex {
    DECLARE_DYNAMIC(CElexStrang)
public:
    CElexStrang();

    bool QueryTrueDefault() override { return true; }
    bool setProNode(CProNodeBase* node) override;
    CProNodeBase* CreateProNode() override;

    // Direction 0: the riser element's name (and in heating its
    // temperatures) into the record; 1: the record's back into the element.
    void SyncWithProject(int direction);
    // Heating: a new riser's temperatures into its record.
    void InitFromRiser();

    SG::tStrangData& Data() { return m_data; }

private:
    bool HasData() const;

    SG::tStrangData m_data;
};
