#pragma once
// The small property blocks of symbols: house connection, hot-water tank and
// gas meter. They are fixed-layout records kept as the symbol's byte block.

#include <algorithm>
#include <type_traits>

namespace SG {

// House connection of a drinking-water scheme; pressures in pascal.
struct tHouseConnData {
    int PressureMode = 0;        // 0 at the tapping clamp, 1 at the water meter
    double MinPressure = 800000.0;
    double ReducerSetting = 400000.0;
    double BoosterSetting = 400000.0;
    double LineLoss = 20000.0;
    double MeterLoss = 65000.0;
    double ReducerLoss = 40000.0;
    double Distance5LU = 0.0;    // metres, 5-LU line to the cellar ceiling
    int FilterReducerKind = 0;   // 0 combined, 1 separate, 2 none
    int HasFilter = 1;
    int HasReducer = 1;
    int HasBooster = 0;
    int WaterSoftener = 0;       // 1: a water softener follows the house connection

    double GetPressureAfterMeter() const
    {
        double p = 0.0;
        if (PressureMode == 0) p = MinPressure - LineLoss - MeterLoss;
        else if (PressureMode == 1) p = MinPressure;
        return std::max(p, 0.0);
    }
    double GetBoosterGain() const { return std::max(BoosterSetting - GetPressureAfterMeter(), 0.0); }
    double GetReducerDrop() const
    {
        const double in = HasBooster ? BoosterSetting : GetPressureAfterMeter();
        return std::max(in - ReducerSetting + ReducerLoss, 0.0);
    }
    double GetReducerSetting() const { return std::max(ReducerSetting, 0.0); }
};

struct tHotWaterTankData {
    int TankValve = 0; // 0 none, 1 three-way valve, 2 static balancing valve
    int TankPump = 1;  // 0 none, 1 flow line, 2 return line
};

struct tGasMeterData {
    int MeterPipes = 0;           // 0 one-pipe, 1 two-pipe meter
    int ShutOff = 0;              // 0 none, 1 thermal shut-off, 2 gas-flow monitor
    int Form = 0;                 // 0 angle, 1 straight-through
    int OutletShutOff = 0;
    int Regulator = 0;
    int RegulatorWithMonitor = 0;
};

static_assert(std::is_trivially_copyable_v<tHouseConnData>);
static_assert(std::is_trivially_copyable_v<tHotWaterTankData>);
static_assert(std::is_trivially_copyable_v<tGasMeterData>);

} // namespace SG
