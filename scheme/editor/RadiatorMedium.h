#pragma once
// What the radiator dialog derives from the output once it is confirmed:
// the mass flow through the radiator and its water content, from the
// strang's flow and return temperatures and the specific heat of water.

#include "platform/mfc/CString.h"
#include "scheme/model/SgRadiatorData.h"

class MediumTabClass;

// Where the dialog finds the water table: "Calculation\\Wasser.mdd" of the
// install data folder.
CString WaterTablePath();

// Mass flow (kg/h) := output / (cp × spread) × 3600 when cp × spread is
// above 0; room temperature := 20 °C; water content (l) := output × 50 /
// (mean − 20) × 0.0132 when the mean lies above 20 °C. Otherwise the value
// stays as it was.
void ApplyRadiatorMedium(SG::tRadiatorData& record, double flow, double returnFlow, const MediumTabClass& water);
