#pragma once
// Radiators and distributors read from their project nodes the way the
// project keeps them. The building's global armatures need the heating net
// object: this reader skips them; the piping tools register one that adds
// them.

#include "scheme/model/SgModelServices.h"

class CProjectBuildingReader : public CSgBuildingReader {
public:
    BOOL ReadRadiator(const CNode& node, tSgBuildingRadiator& out) override;
    BOOL ReadManifold(const CNode& node, tSgBuildingManifold& out) override;
    void ApplyGlobalArmatures(const CNode&) override {}
};
