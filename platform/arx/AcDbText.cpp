/*
 * Keeps one line of text as world points, a unit normal, a rotation in radians and sizes, and
 * edits, transforms, measures and exchanges it as DXF. The setters and both transforms call
 * checkWrite before they touch a field. A transform works in two halves: a frame is computed from
 * the normal and rotation alone, then applied to the points and sizes. DXF output turns the points
 * into the plane's coordinates. Input stores items as they arrive, in any order, and dxfInDone
 * must run afterwards to turn the points back into world coordinates.
 */
#include "platform/arx/AcDbText.h"

#include "platform/arx/AcDbDatabase.h"
#include "platform/arx/ArxEntityGeometry.h"
#include "platform/arx/ArxRecords.h"
#include "platform/arx/ArxText.h"
#include "platform/arx/DxfNumbers.h"

#include <cmath>

ACRX_HVAC_DXF_MEMBERS(AcDbText, AcDbEntity, u"TEXT")

AcDbText::AcDbText() = default;

// m_generation and m_alignmentRead are not in the list, so they take their member defaults, 0 and
// false. A field added to the class has to be added here too, or the new text silently gets its
// default.
AcDbText::AcDbText(BodyOf from)
    : AcDbEntity(PropertiesOf{from.text}), m_position(from.text.m_position), m_alignment(from.text.m_alignment),
      m_normal(from.text.m_normal), m_text(from.text.m_text), m_style(from.text.m_style), m_height(from.text.m_height),
      m_widthFactor(from.text.m_widthFactor), m_rotation(from.text.m_rotation), m_oblique(from.text.m_oblique),
      m_thickness(from.text.m_thickness), m_horz(from.text.m_horz), m_vert(from.text.m_vert)
{
}

// The alignment point is not derived from the position here. Extents and DXF output read it only
// once a mode other than left/base is set.
AcDbText::AcDbText(const AcGePoint3d& position, const ACHAR* text, AcDbObjectId style, double height, double rotation)
    : m_position(position), m_text(arxText(text)), m_style(style), m_height(height), m_rotation(rotation)
{
}

AcDbText::~AcDbText() = default;

Acad::ErrorStatus AcDbText::setPosition(const AcGePoint3d& pt)
{
    if (const Acad::ErrorStatus es = checkWrite(); es != Acad::eOk) return es;
    m_position = pt;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbText::setAlignmentPoint(const AcGePoint3d& pt)
{
    if (const Acad::ErrorStatus es = checkWrite(); es != Acad::eOk) return es;
    m_alignment = pt;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbText::setHeight(double height)
{
    if (const Acad::ErrorStatus es = checkWrite(); es != Acad::eOk) return es;
    if (height < 0.0) return Acad::eInvalidInput;
    m_height = height;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbText::setWidthFactor(double factor)
{
    if (const Acad::ErrorStatus es = checkWrite(); es != Acad::eOk) return es;
    // Written as a negated comparison so that NaN is refused along with zero and negative factors.
    if (!(factor > 0.0)) return Acad::eInvalidInput;
    m_widthFactor = factor;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbText::setRotation(double angle)
{
    if (const Acad::ErrorStatus es = checkWrite(); es != Acad::eOk) return es;
    // Kept as given, in radians and not brought into a range. A later transform replaces it with
    // an angle measured afresh in the new plane.
    m_rotation = angle;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbText::setOblique(double angle)
{
    if (const Acad::ErrorStatus es = checkWrite(); es != Acad::eOk) return es;
    m_oblique = angle;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbText::setThickness(double value)
{
    if (const Acad::ErrorStatus es = checkWrite(); es != Acad::eOk) return es;
    m_thickness = value;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbText::setNormal(const AcGeVector3d& value)
{
    if (const Acad::ErrorStatus es = checkWrite(); es != Acad::eOk) return es;
    // The zero test comes before normal(), since a zero vector has no direction to scale to unit
    // length. The points are world coordinates and stay where they are when the plane changes.
    if (value.isZeroLength()) return Acad::eInvalidInput;
    m_normal = value.normal();
    return Acad::eOk;
}

void AcDbText::copyCString(std::u16string& to, const std::u16string& from)
{
    // For the four characters A, B, NUL, C the length is 2 and the size 4, so only "AB" is
    // assigned.
    const std::size_t length = std::char_traits<char16_t>::length(from.c_str());
    if (length == from.size()) to = from;
    else to.assign(from.c_str(), length);
}

ACHAR* AcDbText::textString() const { return arxNewString(m_text); }

Acad::ErrorStatus AcDbText::setTextString(const ACHAR* text)
{
    if (const Acad::ErrorStatus es = checkWrite(); es != Acad::eOk) return es;
    if (!text) return Acad::eInvalidInput;
    // The characters are copied up to the terminating NUL, so the caller keeps its buffer. An
    // empty string is accepted; only null is refused.
    m_text = text;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbText::setTextStyle(AcDbObjectId style)
{
    if (const Acad::ErrorStatus es = checkWrite(); es != Acad::eOk) return es;
    m_style = style;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbText::setHorizontalMode(AcDb::TextHorzMode mode)
{
    if (const Acad::ErrorStatus es = checkWrite(); es != Acad::eOk) return es;
    // An enum can carry any number after a cast, so the range is checked here. The DXF reader
    // differs: it replaces a number out of range by 0 instead of failing.
    if (mode < AcDb::kTextLeft || mode > AcDb::kTextFit) return Acad::eInvalidInput;
    m_horz = mode;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbText::setVerticalMode(AcDb::TextVertMode mode)
{
    if (const Acad::ErrorStatus es = checkWrite(); es != Acad::eOk) return es;
    if (mode < AcDb::kTextBase || mode > AcDb::kTextTop) return Acad::eInvalidInput;
    m_vert = mode;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbText::mirroredInX(bool mirror)
{
    if (const Acad::ErrorStatus es = checkWrite(); es != Acad::eOk) return es;
    // Only the bit of value 2 changes. With 4 already set, mirroring gives 6 and undoing it gives
    // 4 again, so the Y flag survives. The cast narrows the int that the bit operation yields.
    m_generation = static_cast<Adesk::Int16>(mirror ? (m_generation | 2) : (m_generation & ~2));
    return Acad::eOk;
}

Acad::ErrorStatus AcDbText::mirroredInY(bool mirror)
{
    if (const Acad::ErrorStatus es = checkWrite(); es != Acad::eOk) return es;
    m_generation = static_cast<Adesk::Int16>(mirror ? (m_generation | 4) : (m_generation & ~4));
    return Acad::eOk;
}

// The new frame from the images of the text's own x and y directions and
// of its normal: all that the matrix's linear part decides. Inline into
// its callers, so that the short way's constant directions fold (a product
// with 1 is the entry itself); the products with 0 stay, as they decide
// the signs of zeros.
[[gnu::always_inline]] inline ArxTextFrames::Frame AcDbText::frameOf(const AcGeMatrix3d& xform,
                                                                     const AcGeVector3d& dirX,
                                                                     const AcGeVector3d& dirY,
                                                                     const AcGeVector3d& normal)
{
    ArxTextFrames::Frame frame{};
    frame.status = Acad::eOk;
    const AcGeVector3d newX = xform * dirX;
    const AcGeVector3d newY = xform * dirY;
    // The normal is rebuilt from the images of x and y rather than transformed itself, so it stays
    // perpendicular to the text's plane under uneven scaling. A matrix that negates world x maps
    // the axes to (-1,0,0) and (0,1,0), whose product (0,0,-1) turns the normal over.
    AcGeVector3d newN = newX.crossProduct(newY);
    // Each length once: the zero tests, the unit normal and the scales use
    // the same values.
    const double sx = newX.length(), sy = newY.length(), sn = newN.length();
    // The third length catches what the first two miss: directions that keep their lengths but
    // fall onto one line, leaving no plane. It also guards the divisions by sn and sy below.
    const double zero = AcGeContext::gTol.equalVector();
    if (sx <= zero || sy <= zero || sn <= zero) {
        frame.status = Acad::eDegenerateGeometry;
        return frame;
    }
    newN = {newN.x / sn, newN.y / sn, newN.z / sn};
    // The height follows the y direction and the width factor takes only the ratio. With x scaled
    // by 4 and y by 2, height and width factor both double, so the width, which is proportional to
    // their product, grows by 4.
    frame.heightScale = sy;
    frame.widthScale = sx / sy;
    // A length is never negative, so a negative thickness keeps its sign.
    frame.thicknessScale = (xform * normal).length();
    AcGeVector3d ax, ay;
    arxOcsAxes(newN, ax, ay);
    // The rotation is the angle of the new x direction within the new plane's own axes. An
    // unturned text in the world plane, turned a quarter about Z, has newX (0,1,0), and atan2(1,
    // 0) gives pi/2.
    const double angle = arxAtan2(newX.dotProduct(ay), newX.dotProduct(ax));
    // A zero angle (either sign) is its own normal form.
    frame.rotation = angle == 0.0 ? angle : arxNormalizeAngle(angle);
    frame.normalX = newN.x;
    frame.normalY = newN.y;
    frame.normalZ = newN.z;
    return frame;
}

// The frame this text takes under the matrix.
[[gnu::always_inline]] inline ArxTextFrames::Frame AcDbText::frameUnder(const AcGeMatrix3d& xform) const
{
    // An unturned text in the world plane (every attribute before its
    // block's placement, and after a placement that only scales and moves):
    // its directions are the world axes, bit for bit what the general rule
    // gives for the normal (+0, +0, 1) and a rotation of either zero.
    if (arxIsWorldNormal(m_normal) && m_rotation == 0.0)
        return frameOf(xform, AcGeVector3d(1.0, 0.0, 0.0), AcGeVector3d(0.0, 1.0, 0.0), AcGeVector3d(0.0, 0.0, 1.0));
    return turnedFrameUnder(xform);
}

// Out of line, so that the short way above keeps a small frame.
[[gnu::noinline]] ArxTextFrames::Frame AcDbText::turnedFrameUnder(const AcGeMatrix3d& xform) const
{
    // The text's own axes in the world; the new normal, height, width
    // factor and rotation follow from their images.
    AcGeVector3d dirX, dirY;
    arxTurnedAxes(m_normal, m_rotation, dirX, dirY);
    return frameOf(xform, dirX, dirY, m_normal);
}

// The positions under the whole matrix, the rest from the frame; a refused
// frame leaves the text as it was.
[[gnu::always_inline]] inline Acad::ErrorStatus AcDbText::applyFrame(const AcGeMatrix3d& xform,
                                                                    const ArxTextFrames::Frame& frame)
{
    if (frame.status != Acad::eOk) return frame.status;
    // Both points move, whatever the alignment, so a mode set later finds the alignment point
    // already in the right place.
    m_position.transformBy(xform);
    m_alignment.transformBy(xform);
    m_height *= frame.heightScale;
    m_widthFactor *= frame.widthScale;
    m_thickness *= frame.thicknessScale;
    m_normal = {frame.normalX, frame.normalY, frame.normalZ};
    m_rotation = frame.rotation;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbText::transformBy(const AcGeMatrix3d& xform)
{
    if (const Acad::ErrorStatus es = checkWrite(); es != Acad::eOk) return es;
    // The frame is complete before applyFrame starts to write, which matters because it is
    // computed from the normal and rotation that applyFrame replaces.
    return applyFrame(xform, frameUnder(xform));
}

Acad::ErrorStatus AcDbText::transformBy(const AcGeMatrix3d& xform, ArxTextFrames::Under& frames)
{
    if (const Acad::ErrorStatus es = checkWrite(); es != Acad::eOk) return es;
    const ArxTextFrames::Frame* frame = frames.find(m_normal, m_rotation);
    // The key must be the old normal and rotation, so the frame is kept before it is applied.
    // Those two suffice for one matrix, since height, position and string have no part in the
    // frame. A refused frame is handed over as well, with its status.
    if (!frame) frame = &frames.keep(m_normal, m_rotation, frameUnder(xform));
    return applyFrame(xform, *frame);
}

Acad::ErrorStatus AcDbText::getGeomExtents(AcDbExtents& extents) const
{
    extents = AcDbExtents();
    AcGeVector3d dirX, dirY;
    arxTurnedAxes(m_normal, m_rotation, dirX, dirY);
    // Five characters of height 2 and factor 1 give 0.6 * 2 * 1 * 5 = 6. The size counts UTF-16
    // units, so a character stored as a surrogate pair counts twice.
    const double width = 0.6 * m_height * m_widthFactor * static_cast<double>(m_text.size());
    AcGePoint3d origin = m_position;
    // The origin becomes the box's lower left corner, found by stepping back from the alignment
    // point. For right/top at (10,10), width 6 and height 2, unturned in the world plane, it is
    // (4,8).
    if (!isDefaultAlignment()) {
        origin = m_alignment;
        if (m_horz == AcDb::kTextCenter || m_horz == AcDb::kTextMid) origin -= dirX * (width / 2);
        else if (m_horz == AcDb::kTextRight) origin -= dirX * width;
        // kTextMid centres in both directions by itself. One joined test keeps the half height
        // from being taken off twice when the vertical mode is middle as well.
        if (m_vert == AcDb::kTextVertMid || m_horz == AcDb::kTextMid) origin -= dirY * (m_height / 2);
        else if (m_vert == AcDb::kTextTop) origin -= dirY * m_height;
    }
    // All four corners are needed, because in a turned text any of them can be the extreme one.
    // Obliquing, thickness and mirroring do not enter the estimate.
    extents.addPoint(origin);
    extents.addPoint(origin + dirX * width);
    extents.addPoint(origin + dirY * m_height);
    extents.addPoint(origin + dirX * width + dirY * m_height);
    return Acad::eOk;
}

// Each group left out stands for the member's default value, so a new text that reads the rest
// ends up with the same state. Changing a default in the class therefore means changing its
// condition here.
void AcDbText::writeTextBody(AcDbDxfFiler* filer) const
{
    filer->writeAscii(100, "AcDbText");
    if (m_thickness != 0.0) filer->writeReal(39, m_thickness);
    filer->writePoint3d(10, arxWorldToOcs(m_normal, m_position));
    filer->writeReal(40, m_height);
    filer->writeText(1, m_text);
    if (m_rotation != 0.0) filer->writeReal(50, dxfRadiansToDegrees(m_rotation));
    if (m_widthFactor != 1.0) filer->writeReal(41, m_widthFactor);
    if (m_oblique != 0.0) filer->writeReal(51, dxfRadiansToDegrees(m_oblique));
    filer->writeRecordName(7, m_style, u"Standard");
    if (m_generation != 0) filer->writeInteger(71, m_generation);
    if (m_horz != AcDb::kTextLeft) filer->writeInteger(72, m_horz);
    // Tests both modes, so a left-aligned text with a vertical mode other than base still writes
    // its point. When it is left out, dxfInDone fills the alignment point from the position.
    if (!isDefaultAlignment()) filer->writePoint3d(11, arxWorldToOcs(m_normal, m_alignment));
    if (!arxIsZAxis(m_normal)) filer->writeVector3d(210, m_normal);
}

namespace {

// Points are read in the plane's coordinates and turned into world
// coordinates once the normal is known (dxfInDone).
AcGePoint3d* coordTarget(AcGePoint3d& p, int code, double*& slot)
{
    // The tens digit picks the coordinate: 10 gives 1 for x, 20 gives 2 for y, and anything else
    // is z.
    slot = code / 10 % 10 == 1 ? &p.x : (code / 10 % 10 == 2 ? &p.y : &p.z);
    return &p;
}

} // namespace

bool AcDbText::readTextBody(AcDbDxfFiler* filer, const AcDbDxfItem& item)
{
    double* slot = nullptr;
    switch (item.code) {
    case 10:
    case 20:
    case 30:
        coordTarget(m_position, item.code, slot);
        *slot = filer->realOf(item);
        return true;
    case 11:
    case 21:
    case 31:
        coordTarget(m_alignment, item.code - 1, slot);
        *slot = filer->realOf(item);
        // Tells dxfInDone that the file gave an alignment point, which its value alone could not
        // show, as a point at the origin is valid. Any one of the three coordinates sets it.
        m_alignmentRead = true;
        return true;
    case 39: m_thickness = filer->realOf(item); return true;
    case 40: m_height = filer->realOf(item); return true;
    case 1: m_text = filer->textOf(item); return true;
    case 50: m_rotation = dxfDegreesToRadians(filer->realOf(item)); return true;
    case 41: m_widthFactor = filer->realOf(item); return true;
    case 51: m_oblique = dxfDegreesToRadians(filer->realOf(item)); return true;
    case 7: {
        m_style = filer->recordByName(static_cast<int>(AcDbRecordKind::kTextStyle), item);
        return true;
    }
    case 71: m_generation = static_cast<Adesk::Int16>(filer->integerOf(item)); return true;
    case 72: {
        const Adesk::Int64 h = filer->integerOf(item);
        // The range is tested on the wide integer before the cast, so 9 or -1 becomes 0 and no
        // number outside 0 to 5 reaches the enum.
        m_horz = static_cast<AcDb::TextHorzMode>(h >= 0 && h <= 5 ? h : 0);
        return true;
    }
    // The three parts arrive as separate items, so the normal need not have unit length until
    // dxfInDone.
    case 210: m_normal.x = filer->realOf(item); return true;
    case 220: m_normal.y = filer->realOf(item); return true;
    case 230: m_normal.z = filer->realOf(item); return true;
    default: return false;
    }
}

Acad::ErrorStatus AcDbText::dxfOutFields(AcDbDxfFiler* filer) const
{
    AcDbEntity::dxfOutFields(filer);
    writeTextBody(filer);
    // The marker is written a second time, and the vertical mode follows it alone. On reading,
    // both parts carry the same subclass name, so only the code 73 tells this field apart.
    filer->writeAscii(100, "AcDbText");
    if (m_vert != AcDb::kTextBase) filer->writeInteger(73, m_vert);
    return Acad::eOk;
}

bool AcDbText::dxfInItem(AcDbDxfFiler* filer, const AcDbDxfItem& item, std::string_view subclass)
{
    // Handled here because readTextBody does not know 73 and would report it as not taken. Items
    // without a subclass are accepted too.
    if (item.code == 73 && (subclass == "AcDbText" || subclass.empty())) {
        const Adesk::Int64 v = filer->integerOf(item);
        m_vert = static_cast<AcDb::TextVertMode>(v >= 0 && v <= 3 ? v : 0);
        return true;
    }
    if (subclass == "AcDbText" || subclass.empty())
        if (readTextBody(filer, item)) return true;
    return AcDbEntity::dxfInItem(filer, item, subclass);
}

void AcDbText::dxfInDone(AcDbDxfFiler* filer)
{
    // The order matters. Both conversions need the finished unit normal, and a missing alignment
    // point must copy the position while that is still in plane coordinates; copied afterwards, it
    // would be converted twice.
    m_normal = arxUnitNormal(m_normal);
    if (!m_alignmentRead) m_alignment = m_position;
    m_position = arxOcsToWorld(m_normal, m_position);
    m_alignment = arxOcsToWorld(m_normal, m_alignment);
    // Cleared so that a further read into the same object starts without a remembered alignment
    // point.
    m_alignmentRead = false;
    AcDbEntity::dxfInDone(filer);
}

bool AcDbText::isOwnSubclassMarker(std::string_view marker) const
{
    return marker == "AcDbText" || AcDbEntity::isOwnSubclassMarker(marker);
}
