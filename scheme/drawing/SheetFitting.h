#pragma once
// Sizing the drawing sheet to the print device's paper: the paper in
// drawing units, the frame widened to whole pages or stretched to the page
// height, and the number and width of the pages across.

#include "scheme/model/SgSchemeDrawParams.h"

struct tSheetSize {
    double Width = 0.0;   // frame width W
    double Height = 0.0;  // frame height H
    double Strip = 0.0;   // height s of the title-block strip below the scheme
};

struct tPaper {
    double X = 0.0;       // drawing units; (0, 0) without a device
    double Y = 0.0;
};

// The device's page (millimetres from pixels and pixels per inch) times the
// sheet scale; (0, 0) when the device reports no resolution.
tPaper PaperOfDevice(const SG::tSchemeDrawParams& params, double sheetScale);

// Widens the frame to a whole number of pages (fitAcross) and stretches a
// frame lower than the page to the page height (fitHeight), the strip
// taking half the difference. Without paper the sheet stays.
void FitSheetToPaper(tSheetSize& sheet, const tPaper& paper, bool fitAcross, bool fitHeight);

// The pages across the frame and the width of one page (the paper scaled
// down when the frame is higher than the page); 1 page without paper.
int CountPagesAcross(const tSheetSize& sheet, const tPaper& paper, double& pageWidth);
