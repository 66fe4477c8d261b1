/*
 * Derives a radiator's mass flow and water content from its heat output and the water
 * temperatures.
 */
#include "scheme/editor/RadiatorMedium.h"

#include "platform/pipetables/MediumTabClass.h"
#include "scheme/model/module/DataFolders.h"

CString WaterTablePath() { return GetInstallDataFolder() + u"Calculation\\Wasser.mdd"; }

void ApplyRadiatorMedium(SG::tRadiatorData& record, double flow, double returnFlow, const MediumTabClass& water)
{
    const double spread = flow - returnFlow;
    const double mean = flow - spread / 2;
    const double cp = water.Cp(mean);
    // A return above the flow would give a negative flow: the old value stays.
    if (cp * spread > 0) record.MassFlow = record.HeatOutput / (cp * spread) * 3600;
    record.RoomTemp = 20;
    const double aboveRoom = (flow + returnFlow) / 2 - 20;
    // Output 1000 at 70/50 °C: the mean is 40 above the room, so 1000 × 50 / 40 × 0.0132 = 16.5.
    if (aboveRoom > 0) record.WaterContent = record.HeatOutput * 50 / aboveRoom * 0.0132;
}
