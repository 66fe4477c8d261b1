/*
 * Draws the section in two passes over the storey records. The first sums the heights of the
 * active storeys and finds how far the base lies below the start point; the second climbs from
 * that base and draws storey by storey. Record lengths are multiplied by the drawing unit, while
 * text height and side strips follow the drawing scale. DrawGroundLine takes the start point and
 * the length from the layout extents and the filer's storeys.
 */
#include "scheme/drawing/BuildingSection.h"
#include "scheme/drawing/SgDrawingState.h"

#include "scheme/cadtools/EntityFunctions.h"
#include "scheme/model/CSgFiler.h"
#include "scheme/model/SgTranslate.h"

#include "platform/arx/AcDbText.h"
#include "platform/cadkit/EntityUtils.h"
#include "platform/cadkit/TORVEKVARS.h"
#include "platform/model3d/FrameworkHelpers.h"
#include "platform/model3d/LayerPartManagers.h"
#include "platform/model3d/LayerPartRecords.h"

#include <cmath>
#include <numbers>
#include <utility>

namespace {

void Line(double x1, double y1, double x2, double y2, const AcDbObjectId& layer)
{
    AcDbObjectId id;
    InsertLine(id, AcGePoint3d(x1, y1, 0.0), AcGePoint3d(x2, y2, 0.0), &layer);
}

// A vertical text centred on the point.
void Text(const CString& s, const AcGePoint3d& at, double height, int colour, const AcDbObjectId& layer)
{
    auto* text = new AcDbText(at, s.GetString());
    text->setHeight(height);
    text->setRotation(std::numbers::pi / 2.0);
    text->setHorizontalMode(AcDb::kTextCenter);
    text->setAlignmentPoint(at);
    text->setLayer(layer);
    // A negative colour index means none is set, so the text keeps the colour it was created with.
    if (colour >= 0) text->setColorIndex(static_cast<Adesk::UInt16>(colour));
    InsertEntity(text);
}

} // namespace

BOOL DrawBuildingSection(const AcGePoint3d& start, double length)
{
    TORVEKVARS vars;
    const double scale = vars.getDouble(u"MASSSTAB", 2, 50.0);
    const double unit = vars.getDouble(u"ZEICHNUNGSEINHEIT", 2, 1.0);
    // With scale 50 and unit 1 the text height h is 125 and the side strip o is 312.5.
    const double h = unit * scale * 2.5;
    const double o = h * 2.5;
    const int colour = vars.getInt(u"COLOR_025", 2, -1);

    tvkGeschossManager* storeys = tvkGeschossManager::instance();
    double total = 0.0, depth = 0.0;
    bool belowGround = true;
    const AcDbObjectIdArray ids = storeys->getObjectIds();
    for (int i = 0; i < ids.length(); ++i) {
        tvkGeschossRecord record;
        if (record.open(ids[i], AcDb::kForRead) != Acad::eOk) continue;
        const bool active = record.isActive();
        const double height = record.Height;
        record.close();
        if (!active) continue;
        total += std::abs(height) * unit;
        // Only the unbroken run of negative heights at the start of the list lowers the base; a
        // zero or positive height ends it. Heights -2500 and 2800 at unit 1 give depth -2500 and
        // total 5300.
        if (belowGround && height < 0.0) depth += height * unit;
        else belowGround = false;
    }
    if (total == 0.0) return FALSE;

    const AcDbObjectId layer =
        FrameworkHelpers::GetLayerId(tvkGewerkeManager::preferGewerk(u"A").GetString(), u"GSCHNITT", u"$OHNE$", TRUE);
    AcGePoint3d p0(start.x, start.y + depth, 0.0), p1(start.x + length, start.y + depth, 0.0);
    // A negative length runs to the left of the start; after the swap p0 is the left end, which
    // the insets below rely on.
    if (p0.x > p1.x) std::swap(p0, p1);
    Line(p0.x, p0.y, p1.x, p1.y, layer);

    const double width = std::abs(length);
    double y = p0.y;
    for (int n = 0; n < storeys->getCount(); ++n) {
        tvkGeschossRecord record;
        const AcDbObjectId id = storeys->getAtNummer(n);
        if (id.isNull() || record.open(id, AcDb::kForRead) != Acad::eOk) continue;
        const bool active = record.isActive();
        const double height = record.Height;
        const double slab = record.Deckendicke, floor = record.Bodenaufbau, ceiling = record.Abhangdecke;
        const CString name = record.getBezeichnung();
        record.close();
        if (!active || height == 0.0) continue;

        // Height 2800 with slab 200 at unit 1 leaves 2600 clear, labelled 2.60.
        const double clear = std::abs(height) * unit - slab * unit;
        const double top = y + clear;
        const double mid = top - clear / 2.0;
        Line(p0.x, top, p1.x, top, layer);
        Line(p0.x + o, y, p0.x + o, top, layer);
        Line(p1.x - o, y, p1.x - o, top, layer);
        // Without a slab this line would coincide with the one at top.
        if (slab > 0.0) Line(p0.x, y + std::abs(height) * unit, p1.x, y + std::abs(height) * unit, layer);
        if (floor > 0.0) Line(p0.x + o, y + floor * unit, p1.x - o, y + floor * unit, layer);
        if (ceiling > 0.0) Line(p0.x + o, top - ceiling * unit, p1.x - o, top - ceiling * unit, layer);
        Text(name, AcGePoint3d(p0.x + o * 2.0 / 3.0, mid, 0.0), h, colour, layer);
        CString clearText;
        clearText.Format(u"%.2f %s", clear / unit * 0.001, SG::Translate(u"@Meter@m").GetString());
        Text(clearText, AcGePoint3d(p0.x + width - o / 3.0, mid, 0.0), h, colour, layer);
        // Climbs by the full height, slab included, so that the next storey stands on this one.
        y += std::abs(height) * unit;
    }
    Line(p0.x, p0.y, p0.x, p0.y + total, layer);
    Line(p0.x + width, p0.y, p0.x + width, p0.y + total, layer);
    return TRUE;
}

void CSgDrawing::DrawGroundLine()
{
    const tState& st = *m_state;
    if (st.LayoutExtents.isEmpty() || !m_filer) return;
    AcGePoint3d a = st.LayoutExtents.minPoint(), b = st.LayoutExtents.maxPoint();
    for (int i = 0; i < m_filer->GetStoreyCount(); ++i) {
        const SG::tStorey& storey = m_filer->GetStorey(i);
        if (storey.Height > 0) {
            // The first storey above ground fixes the ground line at its base. Until one is found,
            // the upper edge of the latest storey below ground serves.
            a.y = b.y = storey.RunTime.BaseLevel;
            break;
        }
        if (storey.Height < 0) a.y = b.y = storey.RunTime.BaseLevel + std::abs(storey.Height) * st.DrawingUnit;
    }
    // Both corners have been given the same y, so the extents' height no longer enters the
    // distance.
    DrawBuildingSection(a, a.distanceTo(b));
}
