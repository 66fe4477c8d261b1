/*
 * Collects the parts of the printer line in a list and joins them at the end, so a part that is
 * left out leaves no stray comma. The drawing name is a plain concatenation.
 */
#include "netmodules/CadViewTexts.h"

#include "netmodules/NetModuleState.h"

#include <cmath>
#include <vector>

namespace NetModules {
namespace {

bool within(double v, double low, double high)
{
    // Both limits belong to the range; the tolerance absorbs floating-point noise at them.
    constexpr double tolerance = 1e-10;
    return v >= low - tolerance && v <= high + tolerance;
}

bool isA3Size(double w, double h)
{
    // The ranges reach below 420 x 297 because a printable area is usually smaller than its sheet;
    // the second pair covers the turned sheet.
    return (within(w, 400, 420) && within(h, 280, 297)) || (within(w, 280, 297) && within(h, 400, 420));
}

} // namespace

CString FormatPaperInfo(const CString& deviceName, int orientation, const CString& formName, int horzRes, int vertRes,
                        int logPixelsX, int logPixelsY)
{
    std::vector<CString> parts;
    CString name = deviceName;
    const int bracket = name.Find(u'(');
    if (bracket > 0) name = name.Left(bracket);
    name.TrimRight();
    if (!name.IsEmpty() && name.Find(u'{') < 0) parts.push_back(name);
    if (orientation == 1) parts.push_back(NetTr("Hochformat"));
    else if (orientation == 2) parts.push_back(NetTr("Querformat"));
    CString paper = formName.IsEmpty() ? NetTr("Benutzerdef.") : formName;
    if (logPixelsX >= 1 && logPixelsY >= 1 && vertRes >= 1) {
        // Pixels divided by pixels per inch, times 25.4, give millimetres: 4961 x 3508 at 300
        // gives 420.03 x 297.01, so a form called "A4" is shown as "A3 (420 x 297 mm)".
        const double w = horzRes * 25.4 / logPixelsX, h = vertRes * 25.4 / logPixelsY;
        const int mmW = static_cast<int>(std::floor(w + 0.5)), mmH = static_cast<int>(std::floor(h + 0.5));
        if (paper == CString("A4") && isA3Size(mmW, mmH)) paper = CString("A3");
        paper = CString::Formatted("%s (%d x %d mm)", paper, mmW, mmH);
    }
    parts.push_back(paper);
    CString text;
    for (const CString& part : parts) {
        if (!text.IsEmpty()) text += CString(", ");
        text += part;
    }
    return text;
}

CString ProposedDrawingName(const CString& workingPath, const CString& title, const char* drawingSuffix)
{
    return workingPath + title + CString(drawingSuffix ? drawingSuffix : "");
}

} // namespace NetModules
