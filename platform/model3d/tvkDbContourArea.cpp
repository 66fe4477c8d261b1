/*
 * Keeps a contour, a type number and a stamp id as one drawing object and carries them through
 * edits, transforms and the DXF form. The setters and transformBy ask checkWrite first and change
 * nothing when it refuses. Reading runs in two steps: dxfInItem collects the points and their
 * announced number in m_readPoints and m_readCount, and dxfInDone moves them into m_area once the
 * two agree. Loading the library registers the model's classes through a static initializer.
 */
#include "platform/model3d/tvkDbContourArea.h"

#include "platform/model3d/NetObjectClasses.h"

#include "platform/arx/AcDbDxfFiler.h"
#include "platform/arx/AcRxClass.h"
#include "platform/arx/base/AcDbExtents.h"
#include "platform/arx/base/AcGeMatrix3d.h"

ACRX_DXF_DEFINE_MEMBERS(tvkDbContourArea, tvkDbBaseObject, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0,
                        tvkDbContourArea, TORVEK)

Acad::ErrorStatus tvkDbContourArea::setTypeNumber(int type)
{
    if (const Acad::ErrorStatus es = checkWrite(); es != Acad::eOk) return es;
    m_type = type;
    return Acad::eOk;
}

Acad::ErrorStatus tvkDbContourArea::setKontur(const AcGePoint3dArray& contour)
{
    if (const Acad::ErrorStatus es = checkWrite(); es != Acad::eOk) return es;
    m_area.setKontur(contour);
    return Acad::eOk;
}

Acad::ErrorStatus tvkDbContourArea::setRaumstempelId(AcDbObjectId stamp)
{
    if (const Acad::ErrorStatus es = checkWrite(); es != Acad::eOk) return es;
    m_stamp = stamp;
    return Acad::eOk;
}

// The box is reset first, so points from an earlier call never widen the result, and an empty
// contour hands back a fresh box together with eInvalidExtents.
Acad::ErrorStatus tvkDbContourArea::getGeomExtents(AcDbExtents& extents) const
{
    extents = AcDbExtents();
    for (int i = 0; i < m_area.getKonturPointCount(); ++i) extents.addPoint(m_area.getKonturPoint(i));
    return m_area.getKonturPointCount() > 0 ? Acad::eOk : Acad::eInvalidExtents;
}

// Transforms copies of the points and replaces the contour in one step. The stamp is only
// referenced by its id and is not moved here.
Acad::ErrorStatus tvkDbContourArea::transformBy(const AcGeMatrix3d& xform)
{
    if (const Acad::ErrorStatus es = checkWrite(); es != Acad::eOk) return es;
    AcGePoint3dArray moved;
    for (int i = 0; i < m_area.getKonturPointCount(); ++i) {
        AcGePoint3d p = m_area.getKonturPoint(i);
        moved.append(p.transformBy(xform));
    }
    m_area.setKontur(moved);
    return Acad::eOk;
}

Acad::ErrorStatus tvkDbContourArea::dxfOutFields(AcDbDxfFiler* filer) const
{
    tvkDbBaseObject::dxfOutFields(filer);
    filer->writeAscii(100, "tvkDbContourArea");
    filer->writeInteger(90, m_type);
    filer->writeReference(340, m_stamp);
    filer->writeInteger(91, m_area.getKonturPointCount());
    for (int i = 0; i < m_area.getKonturPointCount(); ++i) filer->writePoint3d(10, m_area.getKonturPoint(i));
    return Acad::eOk;
}

// A point arrives as three separate items: 10 opens it with y and z at 0, then 20 and 30 fill in
// the last one opened. For example 10 = 4, 20 = 2.5, 30 = 0 gives (4, 2.5, 0).
bool tvkDbContourArea::dxfInItem(AcDbDxfFiler* filer, const AcDbDxfItem& item, std::string_view subclass)
{
    if (subclass != "tvkDbContourArea") return tvkDbBaseObject::dxfInItem(filer, item, subclass);
    switch (item.code) {
    case 90: m_type = static_cast<int>(filer->integerOf(item)); return true;
    case 91: m_readCount = filer->integerOf(item); return true;
    case 340: m_stamp = filer->referenceOf(item); return true;
    case 10: m_readPoints.append(AcGePoint3d(filer->realOf(item), 0.0, 0.0)); return true;
    case 20:
    case 30:
        if (m_readPoints.isEmpty()) {
            filer->setError(Acad::eBadDxfSequence, "contour coordinate before its point");
            return true;
        }
        (item.code == 20 ? m_readPoints.last().y : m_readPoints.last().z) = filer->realOf(item);
        return true;
    default: return false;
    }
}

// The count starts at -1, so a record without group 91 fails even when it has no points. A count
// of 4 with three points fails too, and m_area keeps its old contour.
void tvkDbContourArea::dxfInDone(AcDbDxfFiler* filer)
{
    if (m_readCount != m_readPoints.length())
        filer->setError(Acad::eBadDxfSequence, "contour area: point count does not match its points");
    else
        m_area.setKontur(m_readPoints);
    // Emptied on both paths, so that a further read starts without leftover points.
    m_readPoints.setLogicalLength(0);
    m_readCount = -1;
    tvkDbBaseObject::dxfInDone(filer);
}

bool tvkDbContourArea::isOwnSubclassMarker(std::string_view marker) const
{
    return marker == "tvkDbContourArea" || tvkDbBaseObject::isOwnSubclassMarker(marker);
}

// The base comes before the classes derived from it, because a class is registered beneath its
// parent.
void tvkRegisterNetObjectClasses()
{
    tvkDbBaseObject::rxInit();
    tvkDbConnectedObject::rxInit();
    tvkDbNetComponent::rxInit();
    tvkDbRohr::rxInit();
    tvkDbFlexRohr::rxInit();
    tvkDbBogen::rxInit();
    tvkDbTStueck::rxInit();
    tvkDbUebergang::rxInit();
    tvkDbFlansch::rxInit();
    tvkDbEndbauteil::rxInit();
    tvkDbPipeArea::rxInit();
    tvkDbDuct::rxInit();
    tvkDbVariant::rxInit();
    tvkDbContourArea::rxInit();
}

namespace {
// The library has no entry point: its classes are known once it is loaded.
const bool g_registered = (tvkRegisterNetObjectClasses(), true);
} // namespace
