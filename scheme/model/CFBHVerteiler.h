#pragma once
// A floor-heating distributor as the project keeps it, read from its
// project node, and its copy into the manifold record of a scheme symbol.

#include "platform/basekit/Node.h"
#include "platform/mfc/CString.h"
#include "scheme/model/SgFHManifoldData.h"

class CFBHVerteiler {
public:
    int Number = 0;
    CString Name;
    int CircuitCount = 0;
    double PressureLoss = 0.0; // Pa
    double MassFlow = 0.0;     // kg/h
    double HeatOutput = 0.0;   // W
    double WaterContent = 0.0; // l
    double Extra = 0.0;        // carried, not used here
    int Pin = 0;               // the distributor element
};

// Leaves "ProEl", "GD2" and "Exp"; the pressure loss is read in mbar and
// kept in Pa. Missing values leave their fields as they are.
void ReadFHManifoldData(const CNode& node, CFBHVerteiler& distributor);

// Number, name, marker 1, mass flow, pressure loss, circuits, heat output,
// water content and twice the circuits as connections; other bytes stay.
void CopyFBHVerteilerToManifoldData(const CFBHVerteiler& distributor, SG::tFHManifoldData& data);
