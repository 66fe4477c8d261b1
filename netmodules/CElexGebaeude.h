#pragma once
// The module's extension of the building: it carries the scheme's version
// and settings (and in drinking water its usage units) in the project file;
// the data itself lives in the module's scheme document.

#include "platform/projectcore/CProElex.h"

class CElexGebaeude : public CProElex {
    DECLARE_DYNAMIC(CElexGebaeude)
public:
    // Property requests of the heating building view.
    static constexpr int PropEditSettings = 2054847160;
    static constexpr int PropEditValve = 2054847163;
    static constexpr int PropEditReturnFitting = 2054847164;
    static constexpr int ArmatureValve = 4446;
    static constexpr int ArmatureReturnFitting = 4447;

    CElexGebaeude();

    bool QueryTrueDefault() override { return true; }
    bool setProNode(CProNodeBase* node) override;
    CProNodeBase* CreateProNode() override;
    bool getIntProp(int id, int& out) override;
    bool phaseCalculate(int phase) override;
};
