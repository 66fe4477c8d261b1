#pragma once
// The enumerations shared by the whole scheme model.

namespace SG {

// Net type of a scheme. Only drinking water has usage units.
enum ENetType : int {
    eNetNone = -1,
    eNetDrinkingWater = 0,
    eNetHeating = 1,
    eNetGas = 2,
    eNetWasteWater = 3,
};

// Side of a riser: 0 left ("L"), 1 right ("R"), -1 unset.
enum ESide : int {
    eSideNone = -1,
    eSideLeft = 0,
    eSideRight = 1,
};

// Type of a scheme symbol, derived from its block name (SgSymbolTypes.h).
enum ESymbolType : int {
    eSymOutletOrTee = 0,
    eSymOther = 1,
    eSymPipeRunStart = 2,
    eSymPipeRunEnd = 3,
    eSymWaterHeater = 10,
    eSymInstantHeater = 11,
    eSymWaterMeter = 12,
    eSymHouseConnection = 13,
    eSymConnType = 14,
    eSymControlValve = 15,
    eSymFreeFlowValve = 16,
    eSymS76 = 17,
    eSymMainManifold = 18,
    eSymStoreyManifold = 19,
    eSymOutlet5LU = 20,
    eSymFreshWaterStation = 21,
    eSymMultiWaterCounter = 22,
    eSymPotableConsumer = 23,
    eSymPipeRunManifold = 24,
    eSymDecentralHeater = 25,
    eSymS98 = 26,
    eSymS28 = 27,
    eSymBV = 28,
    eSymHeatGenerator = 30,
    eSymRadiator = 31,
    eSymH1105 = 32,
    eSymHeatExchanger = 33,
    eSymHeatMeter = 34,
    eSymHotWaterTank = 35,
    eSymFHManifold = 36,
    eSymH11 = 37,
    eSymShutOffValve = 38,
    eSymPump = 39,
    eSymExpansionVessel = 40,
    eSymManometer = 41,
    eSymFillValve = 42,
    eSymCapValve = 43,
    eSymSafetyValve = 44,
    eSymFlatStation = 45,
    eSymBufferTank = 46,
    eSymSmallHeater = 50,
    eSymGasMeter = 51,
    eSymGasMainShutOff = 52,
    eSymMultiGasMeter = 53,
    eSymGasFlowMonitor = 54,
    eSymGasPressureRegulator = 55,
    eSymOutsideBuilding = 56,
    eSymGasLA = 57,
    eSymLiquidGasTank = 58,
};

} // namespace SG
