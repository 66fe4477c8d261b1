/*
 * Computes page sizes and page counts without touching the drawing. The paper comes first, and
 * fitting and counting then share one scale, so a sheet fitted across is counted with the same
 * pages.
 */
#include "scheme/drawing/SheetFitting.h"

#include <cmath>

namespace {

constexpr double kMillimetresPerInch = 25.4;

// The factor that brings a frame higher than the page onto it.
double PageScale(const tSheetSize& sheet, const tPaper& paper)
{
    return sheet.Height > paper.Y ? paper.Y / sheet.Height : 1.0;
}

// Whole pages for a ratio that may miss an integer by rounding only.
int WholePages(double ratio) { return static_cast<int>(std::ceil(ratio - 1e-9)); }

} // namespace

tPaper PaperOfDevice(const SG::tSchemeDrawParams& params, double sheetScale)
{
    tPaper paper;
    if (params.DeviceLogPixelsX <= 0 || params.DeviceLogPixelsY <= 0 || params.DeviceVertRes <= 0) return paper;
    paper.X = params.DeviceHorzRes * kMillimetresPerInch / params.DeviceLogPixelsX * sheetScale;
    paper.Y = params.DeviceVertRes * kMillimetresPerInch / params.DeviceLogPixelsY * sheetScale;
    return paper;
}

void FitSheetToPaper(tSheetSize& sheet, const tPaper& paper, bool fitAcross, bool fitHeight)
{
    if (fitAcross && paper.X > 0.0 && paper.Y > 0.0) {
        const double r = PageScale(sheet, paper);
        // For a sheet of 1000 by 400 on paper of 420 by 200, r is 0.5, one page covers 840, and
        // the width grows to 1680.
        sheet.Width = WholePages(r * sheet.Width / paper.X) * (paper.X / r);
    }
    if (fitHeight && paper.Y > sheet.Height) {
        sheet.Strip += (paper.Y - sheet.Height) / 2.0;
        sheet.Height = paper.Y;
    }
}

int CountPagesAcross(const tSheetSize& sheet, const tPaper& paper, double& pageWidth)
{
    pageWidth = 0.0;
    if (paper.Y <= 0.0 || paper.X <= 0.0) return 1;
    const double r = PageScale(sheet, paper);
    pageWidth = paper.X / r;
    return WholePages(r * sheet.Width / paper.X);
}
