#pragma once
// The data of one riser for the whole scheme: its name, one block per net
// type and its sections.

#include "platform/mfc/CString.h"
#include "scheme/model/SchemeExport.h"
#include "scheme/model/SgSection.h"

namespace SG {

struct tStrangDataTW {
    CString VentBlockName;
    int Valves[3] = {1, 1, 1};
    int MaxPipeType = 0; // 8, 16 or 32: the highest drinking-water medium
    int OutletNr = -1;
};

struct tStrangDataAW {
    int ServiceOpening = 0;
};

struct tStrangDataHZ {
    int SingleMixed = 0;
    double VLTemp = 0.0; // flow temperature
    double RLTemp = 0.0; // return temperature
    int Filter = 0;
    int ValveType = 3;
    int ControlValveType = 1;
    int PumpMedium = 1;
};

struct tStrangDataGas {
    int CutoffValveType = 0;
};

struct tStrangDataRunTime {
    int Index = -1; // set by CSgFiler::IndexSymbols
};

struct tStrangData {
    CString Name;
    tStrangDataTW TW;
    tStrangDataAW AW;
    tStrangDataHZ HZ;
    tStrangDataGas Gas;
    tSection Section;
    tSection Material;
    tSection ManifoldSection;
    tStrangDataRunTime RunTime;

    SCHEMEUI_EXPORT tStrangData();
};

} // namespace SG
