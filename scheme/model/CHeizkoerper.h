#pragma once
// A radiator as the project keeps it, read from the radiator element's
// project node, and its copy into the radiator record of a scheme symbol.
// The values named A to N are carried for the drawing and the labels only.

#include "platform/basekit/Node.h"
#include "platform/mfc/CString.h"
#include "scheme/model/SgRadiatorData.h"

class CHeizkoerper {
public:
    int ValueA = 0;
    int Length = 0;      // mm
    int Height = 0;      // mm
    int Depth = 0;       // mm
    int HeatOutput = 0;  // W
    int SectionWidth = 0; // mm
    int SectionCount = 0;
    double ValueB = 0.0;
    double ValueC = 0.0;
    double WaterContent = 0.0; // l
    double MassFlow = 0.0;     // kg/h
    double ValueD = 0.0;
    double ValueE = 0.0;
    double ValueF = 0.0;
    double ValueG = 0.0;
    int ValueH = 0;
    int Flag = 0;        // 1 when 0 < ValueI < 1
    double ValueI = 0.0;

    // The cooling values, in the order of their leaf.
    double Cooling1 = 0.0;
    double Cooling2 = 0.0;
    double Cooling3 = 0.0;
    int CoolingInt1 = 0;
    double CoolingReal = 0.0;
    int CoolingInt2 = 0;
    double Cooling4 = 0.0;
    double Cooling5 = 0.0;
    double Cooling6 = 0.0;
    CString CoolingText; // at most 4 characters

    CString ConnectionCode;
    CString TextJ;
    CString TextK;
    CString TextL;
    int ValueM = 0;
    int ValueN = 0;
    CString WaterContentUnit; // "M" per metre, "S" per section, else total

    CString Manufacturer;
    CString Model;
    CString Type;
    CString ConnectionSet;
    CString Valve;          // "hkVentil"
    CString ReturnFitting;  // "hkRlv"

    CString RoomNr;
    CString RoomName;
    CString ApartmentNr;
    CString ApartmentName;
    CString StoreyNr;
    CString StoreyName;
    CString BuildingNr;
    CString BuildingName;
    int RoomTemp = 0;       // °C
    int Pin = 0;            // the radiator element
    int Extra = 0;
};

// Fills the radiator from the leaves of its project node ("ProEl", "Exp",
// "GD", "zetaDp", "Kuehlwerte", "AnbSet", "hkVentil", "hkRlv", "Room").
// Values that are missing or no number of their kind leave the field as it is.
void ReadRadiatorData(const CNode& node, CHeizkoerper& radiator);

// The total water content from the value read and its unit.
double ComputeWaterContent(const CHeizkoerper& radiator);

// Texts cut to their fields; the reserved text is left as it is.
void CopyHeizkoerperToRadiatorData(const CHeizkoerper& radiator, SG::tRadiatorData& data);
