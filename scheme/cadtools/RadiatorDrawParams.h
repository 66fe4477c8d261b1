#pragma once
// The parameters of drawing or reading one radiator, and the name of the
// block a radiator is drawn as: view, size, connection code, fill and valve
// options. Blocks are built once per name and reused.

#include "scheme/model/SgRadiatorData.h"

#include "platform/arx/AcCmColor.h"
#include "platform/arx/AcDbObjectId.h"
#include "platform/mfc/CString.h"

#include <algorithm>
#include <climits>
#include <cstdint>

struct tRadiatorDrawParams {
    // Reads the drawing type, temperatures, unit and the radiator options
    // of the module's store; an isometric drawing draws front views (1).
    tRadiatorDrawParams();

    // 0 top view "O_HK", 1 and 4 front view "V_HK", 2 plan "HK"; 3 and 4
    // are isometric.
    int DrawingType = 1;
    // 8 a cooling symbol (trade "K"); 9 and 100 to 105 run top and bottom
    // stubs towards the middle height.
    int SymbolKind = -1;
    int StoreyNumber = INT_MIN;
    // 4 asks for the second connection pair.
    int ConnectionMode = 2;
    std::int64_t Reserved[2] = {0, 0};
    double ReturnTemperature = 0.0;
    double FlowTemperature = 0.0;
    double DrawingUnit = 1.0;
    SG::tRadiatorData Record{};
    // Filled by the heating net object; B holds the second connection code
    // as a wide text at its offset 72.
    unsigned char BlockA[48] = {};
    unsigned char BlockB[88] = {};
    CString Layers[3];
    CString ConnectionSystemText;
    AcDbObjectId Inserted;
    AcDbObjectId Linked;
    AcCmColor SupplyColour;
    AcCmColor ReturnColour;
    void* Owner = nullptr;
    int Isometric = 0;
    int DrawValve = 0;
    int Pump = 0;
    int Fill = 0;
    int Unused1 = 0;
    int EqualSize = 0;
    int Unused2 = 0;
    int FillColour = 0;

    CString ConnectionCode() const;
    CString SecondConnectionCode() const;
    void SetSecondConnectionCode(const CString& code);
};

// The block name (also into `out`): "<prefix>_HHHH_LLLL_DDD", then the
// connection code, the second code when its first two letters differ,
// "_F<colour>" with the fill and a valve suffix from the armature names.
CString BuildRadiatorBlockName(const tRadiatorDrawParams& params, CString& out, bool withCode, bool withSecondCode);
