#pragma once
// The options of one drawing run, handed from the plug-in to the drawing.

#include "scheme/model/SchemeExport.h"

class CDC;

namespace SG {

struct tSchemeDrawParams {
    int LabelSymbols = 0;    // the drawing adds its pass of symbol labels
    int GeneratorRun = 0;    // set by the scheme generator
    int FitPagesAcross = 1;  // widen the sheet to whole pages
    int FitPageHeight = 1;   // stretch a low sheet to the page height
    int Quiet = 0;           // no message box, no sheet and title block
    unsigned char DeviceSetup[220] = {}; // printer setup filled by the plug-in
    CDC* PrintDevice = nullptr;          // its paper size sizes the sheet
    // The print device's page as plain numbers, filled by whoever sets the
    // device (the drawing never reads the device itself): printable size in
    // pixels and pixels per inch; 0 where the device reports none.
    int DeviceHorzRes = 0;
    int DeviceVertRes = 0;
    int DeviceLogPixelsX = 0;
    int DeviceLogPixelsY = 0;

    SCHEMEUI_EXPORT tSchemeDrawParams(int quiet = 0);
};

} // namespace SG
