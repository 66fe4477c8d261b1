/*
 * Places a block of text by a point, a normal and a direction in the plane across that normal. The
 * rotation angle is not stored: rotation() computes it from the two vectors and setRotation()
 * turns an angle back into a direction. Code that changes the normal therefore has to settle the
 * direction too, as setNormal, transformBy and dxfInDone do. Reading DXF gathers raw components
 * and text chunks first, and dxfInDone makes them consistent once all groups are in.
 */
#include "platform/arx/AcDbMText.h"

#include "platform/arx/ArxEntityGeometry.h"
#include "platform/arx/ArxRecords.h"
#include "platform/arx/ArxText.h"
#include "platform/arx/DxfNumbers.h"

#include <algorithm>
#include <cmath>

ACRX_HVAC_DXF_MEMBERS(AcDbMText, AcDbEntity, u"MTEXT")

AcDbMText::AcDbMText() = default;
AcDbMText::~AcDbMText() = default;

Acad::ErrorStatus AcDbMText::setLocation(const AcGePoint3d& pt)
{
    if (const Acad::ErrorStatus es = checkWrite(); es != Acad::eOk) return es;
    m_location = pt;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbMText::setNormal(const AcGeVector3d& n)
{
    if (const Acad::ErrorStatus es = checkWrite(); es != Acad::eOk) return es;
    if (n.isZeroLength()) return Acad::eInvalidInput;
    // Measured against the old normal and applied again under the new one, so the text keeps its
    // angle while its plane turns. Taken after the assignment, it would measure the old direction
    // in the new plane.
    const double angle = rotation();
    m_normal = n.normal();
    return setRotation(angle);
}

Acad::ErrorStatus AcDbMText::setDirection(const AcGeVector3d& dir)
{
    if (const Acad::ErrorStatus es = checkWrite(); es != Acad::eOk) return es;
    // Removes the part along the normal: with normal (0,0,1), a dir of (3,4,5) becomes (3,4,0) and
    // is stored as (0.6,0.8,0). A dir parallel to the normal leaves nothing and is refused.
    const AcGeVector3d inPlane = dir - m_normal * dir.dotProduct(m_normal);
    if (inPlane.isZeroLength()) return Acad::eInvalidInput;
    m_direction = inPlane.normal();
    return Acad::eOk;
}

double AcDbMText::rotation() const
{
    const AcGeVector3d ax = arxOcsXAxis(m_normal);
    const AcGeVector3d ay = m_normal.crossProduct(ax).normal();
    // atan2 takes the components along both plane axes, so the quadrant comes out right and the
    // length of the direction does not matter.
    return arxNormalizeAngle(std::atan2(m_direction.dotProduct(ay), m_direction.dotProduct(ax)));
}

Acad::ErrorStatus AcDbMText::setRotation(double angle)
{
    if (const Acad::ErrorStatus es = checkWrite(); es != Acad::eOk) return es;
    const AcGeVector3d ax = arxOcsXAxis(m_normal);
    const AcGeVector3d ay = m_normal.crossProduct(ax).normal();
    m_direction = ax * std::cos(angle) + ay * std::sin(angle);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbMText::setWidth(double width)
{
    if (const Acad::ErrorStatus es = checkWrite(); es != Acad::eOk) return es;
    // 0 is accepted and means no reference width; getGeomExtents then estimates one from the text.
    if (width < 0.0) return Acad::eInvalidInput;
    m_width = width;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbMText::setTextHeight(double height)
{
    if (const Acad::ErrorStatus es = checkWrite(); es != Acad::eOk) return es;
    // The negated test refuses NaN along with zero and negative heights.
    if (!(height > 0.0)) return Acad::eInvalidInput;
    m_height = height;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbMText::setAttachment(AttachmentPoint type)
{
    if (const Acad::ErrorStatus es = checkWrite(); es != Acad::eOk) return es;
    // getGeomExtents derives a column and a row from this number, so it must stay within 1 to 9.
    if (type < kTopLeft || type > kBottomRight) return Acad::eInvalidInput;
    m_attachment = type;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbMText::setTextStyle(AcDbObjectId style)
{
    if (const Acad::ErrorStatus es = checkWrite(); es != Acad::eOk) return es;
    m_style = style;
    return Acad::eOk;
}

ACHAR* AcDbMText::contents() const { return arxNewString(m_contents); }

Acad::ErrorStatus AcDbMText::setContents(const ACHAR* text)
{
    if (const Acad::ErrorStatus es = checkWrite(); es != Acad::eOk) return es;
    // Null is refused, but an empty string is accepted and clears the text.
    if (!text) return Acad::eInvalidInput;
    m_contents = text;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbMText::setLineSpacingFactor(double factor)
{
    if (const Acad::ErrorStatus es = checkWrite(); es != Acad::eOk) return es;
    if (factor < 0.25 || factor > 4.0) return Acad::eInvalidInput;
    m_spacing = factor;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbMText::transformBy(const AcGeMatrix3d& xform)
{
    if (const Acad::ErrorStatus es = checkWrite(); es != Acad::eOk) return es;
    const AcGeVector3d up = m_normal.crossProduct(m_direction).normal();
    const AcGeVector3d x = xform * m_direction, y = xform * up;
    // Taken from the transformed edges, the normal stays perpendicular to the text even under
    // uneven scaling. A mirror flips it: for text along X, mirroring x turns (0,0,1) into
    // (0,0,-1).
    AcGeVector3d n = x.crossProduct(y);
    // Tested before the first member changes, so a degenerate matrix leaves the text as it was.
    if (x.isZeroLength() || y.isZeroLength() || n.isZeroLength()) return Acad::eDegenerateGeometry;
    m_location.transformBy(xform);
    // The edges were unit vectors, so their new lengths are the scale factors: scaling by 2 turns
    // a height of 2.5 into 5.
    m_height *= y.length();
    m_width *= x.length();
    m_normal = n.normal();
    m_direction = x.normal();
    return Acad::eOk;
}

Acad::ErrorStatus AcDbMText::getGeomExtents(AcDbExtents& extents) const
{
    extents = AcDbExtents();
    // Paragraphs are separated by "\P".
    int lines = 1;
    std::size_t longest = 0, current = 0;
    for (std::size_t i = 0; i < m_contents.size(); ++i) {
        // Both characters of a break are skipped: "AB\PCDE" gives 2 lines and a longest of 3.
        // Other format codes count as ordinary characters and widen the estimate.
        if (m_contents[i] == u'\\' && i + 1 < m_contents.size() && m_contents[i + 1] == u'P') {
            ++lines;
            longest = std::max(longest, current);
            current = 0;
            ++i;
            continue;
        }
        ++current;
    }
    // The last paragraph has no break after it, so it is compared here.
    longest = std::max(longest, current);
    const double w = m_width > 0.0 ? m_width : 0.6 * m_height * static_cast<double>(longest);
    // A spacing below 1 does not shrink the box: three lines of height 2.5 give 7.5 at a spacing
    // of 0.5 and 15 at 2.0.
    const double h = m_height * lines * std::max(1.0, m_spacing);
    const AcGeVector3d up = m_normal.crossProduct(m_direction).normal();
    const int col = (m_attachment - 1) % 3; // 0 left, 1 centre, 2 right
    const int row = (m_attachment - 1) / 3; // 0 top, 1 middle, 2 bottom
    // Steps from the insertion point to the top left corner. Attachment 6 has col 2 and row 1, so
    // it moves back the full width and up half the height.
    const AcGePoint3d topLeft = m_location - m_direction * (w * col / 2.0) + up * (h * row / 2.0);
    // All four corners are needed, since two opposite ones do not bound a rotated box.
    extents.addPoint(topLeft);
    extents.addPoint(topLeft + m_direction * w);
    extents.addPoint(topLeft - up * h);
    extents.addPoint(topLeft + m_direction * w - up * h);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbMText::dxfOutFields(AcDbDxfFiler* filer) const
{
    AcDbEntity::dxfOutFields(filer);
    filer->writeAscii(100, "AcDbMText");
    filer->writePoint3d(10, m_location);
    filer->writeReal(40, m_height);
    filer->writeReal(41, m_width);
    filer->writeInteger(71, m_attachment);
    filer->writeInteger(72, m_flow);
    // Texts longer than 250 characters go in chunks of group 3.
    std::size_t pos = 0;
    // 600 characters normally go out as 250, 250 and a last 100, while exactly 250 fit in group 1
    // alone. More than 250 remain whenever pos moves on, so the unsigned difference cannot wrap.
    while (m_contents.size() - pos > 250) {
        std::size_t n = 250;
        if (m_contents[pos + n - 1] >= 0xD800 && m_contents[pos + n - 1] < 0xDC00) --n; // keep surrogate pairs
        filer->writeText(3, std::u16string_view(m_contents).substr(pos, n));
        pos += n;
    }
    filer->writeText(1, std::u16string_view(m_contents).substr(pos));
    filer->writeRecordName(7, m_style, u"Standard");
    if (!arxIsZAxis(m_normal)) filer->writeVector3d(210, m_normal);
    filer->writeVector3d(11, m_direction);
    filer->writeInteger(73, m_spacingStyle);
    filer->writeReal(44, m_spacing);
    return Acad::eOk;
}

bool AcDbMText::dxfInItem(AcDbDxfFiler* filer, const AcDbDxfItem& item, std::string_view subclass)
{
    switch (item.code) {
    case 10: m_location.x = filer->realOf(item); return true;
    case 20: m_location.y = filer->realOf(item); return true;
    case 30: m_location.z = filer->realOf(item); return true;
    case 40: m_height = filer->realOf(item); return true;
    case 41: m_width = filer->realOf(item); return true;
    case 71: {
        const Adesk::Int64 a = filer->integerOf(item);
        m_attachment = static_cast<AttachmentPoint>(a >= 1 && a <= 9 ? a : 1);
        return true;
    }
    case 72: m_flow = static_cast<Adesk::Int16>(filer->integerOf(item)); return true;
    case 3: m_pending += filer->textOf(item); return true;
    case 1:
        // Group 1 ends the text: with "ab" and "cd" pending, "ef" gives "abcdef".
        m_contents = m_pending + filer->textOf(item);
        m_pending.clear();
        return true;
    case 7: m_style = filer->recordByName(static_cast<int>(AcDbRecordKind::kTextStyle), item); return true;
    case 210: m_normal.x = filer->realOf(item); return true;
    case 220: m_normal.y = filer->realOf(item); return true;
    case 230: m_normal.z = filer->realOf(item); return true;
    case 11: m_direction.x = filer->realOf(item); m_directionRead = true; return true;
    case 21: m_direction.y = filer->realOf(item); return true;
    case 31: m_direction.z = filer->realOf(item); return true;
    case 50:
        // Kept aside because turning an angle into a direction needs the normal, whose groups may
        // still follow.
        m_rotationRead = dxfDegreesToRadians(filer->realOf(item));
        m_rotationGiven = true;
        return true;
    case 73: m_spacingStyle = static_cast<Adesk::Int16>(filer->integerOf(item)); return true;
    case 44: m_spacing = filer->realOf(item); return true;
    case 42:
    case 43:
    case 46:
        return true; // extents the drawing program measured; not kept
    default: return AcDbEntity::dxfInItem(filer, item, subclass);
    }
}

void AcDbMText::dxfInDone(AcDbDxfFiler* filer)
{
    // Comes first, since the plane axes below are built from it.
    m_normal = arxUnitNormal(m_normal);
    // Chunks with no group 1 after them would otherwise be lost.
    if (!m_pending.empty()) {
        m_contents = m_pending + m_contents;
        m_pending.clear();
    }
    // A direction that was read wins over a rotation. With neither, or with a direction of zero
    // length, the text runs along the x axis of its plane.
    if (!m_directionRead && m_rotationGiven) {
        const AcGeVector3d ax = arxOcsXAxis(m_normal);
        const AcGeVector3d ay = m_normal.crossProduct(ax).normal();
        m_direction = ax * std::cos(m_rotationRead) + ay * std::sin(m_rotationRead);
    } else if (m_directionRead && !m_direction.isZeroLength()) {
        m_direction = arxUnitNormal(m_direction);
    } else {
        m_direction = arxOcsXAxis(m_normal);
    }
    // Cleared so that a later read into this object does not act on groups seen in this one.
    m_directionRead = m_rotationGiven = false;
    AcDbEntity::dxfInDone(filer);
}

bool AcDbMText::isOwnSubclassMarker(std::string_view marker) const
{
    return marker == "AcDbMText" || AcDbEntity::isOwnSubclassMarker(marker);
}
