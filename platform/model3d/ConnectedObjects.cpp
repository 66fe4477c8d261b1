/*
 * Keeps the data of connected drawing objects, namely ports, numbered values, texts and a
 * placement, and carries it to and from DXF. The setters make sure the object is open for writing
 * before they change anything. Writing puts out the fields in a fixed order that reading depends
 * on. Reading gets one item at a time: simple fields go straight into the object, while the
 * matrix, the type texts and the ports gather in m_reading until dxfInDone has checked their
 * numbers. The net component adds its body block in a subclass section of its own and passes the
 * other sections to its base.
 */
#include "platform/model3d/ConnectedObjects.h"

#include "platform/arx/AcDbBlockTableRecord.h"
#include "platform/arx/AcDbDxfFiler.h"
#include "platform/arx/AcRxClass.h"
#include "platform/arx/base/AcDbExtents.h"

ACRX_DXF_DEFINE_MEMBERS(tvkDbConnectedObject, tvkDbBaseObject, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0,
                        TVKDBCONNECTEDOBJECT, TORVEK)

namespace {

enum class ValueKind { None, Text, Real, Integer };

// The id alone fixes the type of a value, and with it the type that the void pointer of getValue
// and setValue must point to. Id 203 lies in 200 to 205 and is a double; 206 lies in no range and
// gives None.
ValueKind KindOf(int id)
{
    if (id == 1 || id == 2) return ValueKind::Text;
    if (id == 100 || id == 101 || (id >= 200 && id <= 205) || (id >= 500 && id <= 502)) return ValueKind::Real;
    if (id == 400 || id == 401) return ValueKind::Integer;
    return ValueKind::None;
}

} // namespace

// The caller must pass a CString, double or int to match KindOf(valueId), as nothing can check the
// pointer's type. FALSE means a null pointer, an id never stored or an unknown id, and leaves the
// target untouched.
BOOL tvkDbConnectedObject::getValue(int valueId, void* value) const
{
    const auto found = m_values.find(valueId);
    if (!value || found == m_values.end()) return FALSE;
    switch (KindOf(valueId)) {
    case ValueKind::Text: *static_cast<CString*>(value) = std::get<CString>(found->second); return TRUE;
    case ValueKind::Real: *static_cast<double*>(value) = std::get<double>(found->second); return TRUE;
    case ValueKind::Integer: *static_cast<int*>(value) = std::get<int>(found->second); return TRUE;
    case ValueKind::None: break;
    }
    return FALSE;
}

BOOL tvkDbConnectedObject::setValue(int valueId, void* value)
{
    const ValueKind kind = KindOf(valueId);
    // Tested before the object is opened for writing, so a bad call does not change its open
    // state.
    if (!value || kind == ValueKind::None) return FALSE;
    // Unlike the other setters, this one tries to raise an object open for reading to writing
    // instead of just refusing.
    if (!isWriteEnabled() && upgradeOpen() != Acad::eOk) return FALSE;
    switch (kind) {
    case ValueKind::Text: m_values[valueId] = *static_cast<const CString*>(value); break;
    case ValueKind::Real: m_values[valueId] = *static_cast<const double*>(value); break;
    case ValueKind::Integer: m_values[valueId] = *static_cast<const int*>(value); break;
    case ValueKind::None: return FALSE;
    }
    return TRUE;
}

// The direction is stored as given, without being brought to unit length.
Acad::ErrorStatus tvkDbConnectedObject::setReference(const AcGePoint3d& point, const AcGeVector3d& direction)
{
    if (const Acad::ErrorStatus es = checkWrite(); es != Acad::eOk) return es;
    m_referencePoint = point;
    m_referenceDirection = direction;
    return Acad::eOk;
}
ACRX_DXF_DEFINE_MEMBERS(tvkDbNetComponent, tvkDbConnectedObject, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0,
                        TVKDBNETCOMPONENT, TORVEK)

const TvkAnschluss* tvkDbConnectedObject::getAnschluss(int index) const
{
    if (index < 0 || index >= getAnschlussCount()) return nullptr;
    // The pointer leads into the port list, so it may dangle once a port is added or the list is
    // replaced.
    return &m_connections[static_cast<size_t>(index)];
}

Acad::ErrorStatus tvkDbConnectedObject::addAnschluss(const TvkAnschluss& connection)
{
    if (const Acad::ErrorStatus es = checkWrite(); es != Acad::eOk) return es;
    m_connections.push_back(connection);
    return Acad::eOk;
}

Acad::ErrorStatus tvkDbNetComponent::setKoerperDetailBtrId(AcDbObjectId blockId)
{
    if (const Acad::ErrorStatus es = checkWrite(); es != Acad::eOk) return es;
    m_bodyBlock = blockId;
    return Acad::eOk;
}

// Gives an empty string when the block cannot be opened. The name is copied before close, because
// the pointer from getName belongs to the open record.
CString tvkDbUtil::gettBlockDefName(AcDbObjectId blockId)
{
    AcDbBlockTableRecord* block = nullptr;
    if (acdbOpenObject(block, blockId, AcDb::kForRead) != Acad::eOk) return CString();
    const ACHAR* name = nullptr;
    block->getName(name);
    CString out(name);
    block->close();
    return out;
}

// --- ports, texts and placement ---------------------------------------------------

Acad::ErrorStatus tvkDbConnectedObject::setAnschluss(int index, const TvkAnschluss& connection)
{
    if (const Acad::ErrorStatus es = checkWrite(); es != Acad::eOk) return es;
    // Replaces an existing port and never extends the list: with two ports, index 2 is already
    // invalid. The write check comes first, so its error wins when both apply.
    if (index < 0 || index >= getAnschlussCount()) return Acad::eInvalidIndex;
    m_connections[static_cast<size_t>(index)] = connection;
    return Acad::eOk;
}

Acad::ErrorStatus tvkDbConnectedObject::setTexts(const CString& description, const CString& dimension)
{
    if (const Acad::ErrorStatus es = checkWrite(); es != Acad::eOk) return es;
    m_description = description;
    m_dimension = dimension;
    return Acad::eOk;
}

Acad::ErrorStatus tvkDbConnectedObject::setFitting(bool fitting)
{
    if (const Acad::ErrorStatus es = checkWrite(); es != Acad::eOk) return es;
    m_fitting = fitting;
    return Acad::eOk;
}

// Changes the matrix alone; ports and reference point stay where they are. transformBy moves them
// all together.
Acad::ErrorStatus tvkDbConnectedObject::setCoordSystem(const AcGeMatrix3d& matrix)
{
    if (const Acad::ErrorStatus es = checkWrite(); es != Acad::eOk) return es;
    m_coordSystem = matrix;
    return Acad::eOk;
}

const CString& tvkDbConnectedObject::getTypeText(int index) const
{
    // Static, because the method returns a reference that must stay valid after the call, for an
    // index outside 0 to 6 too.
    static const CString none;
    return index >= 0 && index < 7 ? m_typeTexts[index] : none;
}

Acad::ErrorStatus tvkDbConnectedObject::setTypeText(int index, const CString& text)
{
    if (const Acad::ErrorStatus es = checkWrite(); es != Acad::eOk) return es;
    if (index < 0 || index >= 7) return Acad::eInvalidIndex;
    m_typeTexts[index] = text;
    return Acad::eOk;
}

// The box spans the placement origin and the port positions, not the body's geometry. Thanks to
// the origin it holds a point even without ports.
Acad::ErrorStatus tvkDbConnectedObject::getGeomExtents(AcDbExtents& extents) const
{
    extents = AcDbExtents();
    // A copy is needed, since transformBy changes the point it is called on and kOrigin is a
    // shared constant.
    AcGePoint3d origin = AcGePoint3d::kOrigin;
    extents.addPoint(origin.transformBy(m_coordSystem));
    for (const TvkAnschluss& port : m_connections) extents.addPoint(port.getPosition());
    return Acad::eOk;
}

// Moves ports, reference and placement in one step, so that they keep their relation to each
// other.
Acad::ErrorStatus tvkDbConnectedObject::transformBy(const AcGeMatrix3d& xform)
{
    if (const Acad::ErrorStatus es = checkWrite(); es != Acad::eOk) return es;
    for (TvkAnschluss& port : m_connections) {
        AcGePoint3d p = port.getPosition();
        port.setPosition(p.transformBy(xform));
        // Copies again, transformed in place and written back. Vectors take up the rotation and
        // scale of the matrix but not its translation.
        AcGeVector3d n = port.getNormal(), x = port.getXVec(), y = port.getYVec();
        port.setNormal(n.transformBy(xform));
        port.setAxes(x.transformBy(xform), y.transformBy(xform));
    }
    m_referencePoint.transformBy(xform);
    m_referenceDirection.transformBy(xform);
    // The new transform stands on the left so that it acts after the old placement. If the old one
    // shifts by (1,0,0) and the new one turns 90 degrees about z, the origin ends at (0,1,0); the
    // other way round it would stay at (1,0,0).
    m_coordSystem = xform * m_coordSystem;
    return Acad::eOk;
}

// --- file form -------------------------------------------------------------------

namespace {

// The filer takes and gives text as UTF-16; these two convert between that and CString.
std::u16string Text(const CString& s) { return s.ToQString().toStdU16String(); }
CString FromText(const std::u16string& s) { return CString(QString::fromStdU16String(s)); }

} // namespace

// What one DXF read has gathered so far. It is made by the first item of this class's section and
// dropped in dxfInDone, so it exists during a read alone.
struct tvkDbConnectedObject::Reading {
    std::vector<double> matrix;
    std::vector<CString> typeTexts;
    int valueId = 0;
    // True between a value id (90) and the value that must follow it.
    bool valueOpen = false;
    // Starts at -1, which no list size equals, so a section without its count (92) is reported
    // even if it has no ports.
    long long portCount = -1;
    std::vector<TvkAnschluss> ports;
    int coordinate = 0; // which of 10/11/12/13 the last x began
};

// The order is part of the format: an id comes before its value, and a port's position before its
// other fields, because dxfInItem attaches each item to what came last.
Acad::ErrorStatus tvkDbConnectedObject::dxfOutFields(AcDbDxfFiler* filer) const
{
    tvkDbBaseObject::dxfOutFields(filer);
    filer->writeAscii(100, "tvkDbConnectedObject");
    filer->writePoint3d(10, m_referencePoint);
    filer->writeVector3d(11, m_referenceDirection);
    filer->writeText(300, Text(m_description));
    filer->writeText(301, Text(m_dimension));
    filer->writeInteger(290, m_fitting ? 1 : 0);
    // Sixteen reals under one code, row by row. Element (1,2) is number 6 counted from 0, and
    // dxfInDone finds it again as 6 / 4 = 1 and 6 % 4 = 2.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) filer->writeReal(40, m_coordSystem(r, c));
    for (const CString& t : m_typeTexts) filer->writeText(302, Text(t));
    for (const auto& [id, value] : m_values) {
        filer->writeInteger(90, id);
        // The stored type picks the group code, 1 for text, 41 for a real and 91 for an integer,
        // and the reader recovers the type from that code.
        if (const CString* text = std::get_if<CString>(&value)) filer->writeText(1, Text(*text));
        else if (const double* real = std::get_if<double>(&value)) filer->writeReal(41, *real);
        else filer->writeInteger(91, std::get<int>(value));
    }
    filer->writeInteger(92, getAnschlussCount());
    for (const TvkAnschluss& port : m_connections) {
        // Code 12 opens a port: the reader starts a new one at each 12 and gives it the fields
        // that follow.
        filer->writePoint3d(12, port.getPosition());
        filer->writeVector3d(13, port.getNormal());
        filer->writeReference(331, port.getConnectedObjectId());
        filer->writeInteger(93, port.getConnectedPortNumber());
        filer->writeVector3d(14, port.getXVec());
        filer->writeVector3d(15, port.getYVec());
        filer->writeInteger(94, port.getDn());
        filer->writeInteger(95, port.getVerbindungsTyp());
        filer->writeInteger(96, port.getSwpNr());
        filer->writeInteger(291, port.isIncluded() ? 1 : 0);
        filer->writeReal(42, port.getDurchmesser());
        filer->writeReal(43, port.getBreite());
        filer->writeReal(44, port.getHoehe());
        filer->writeReal(45, port.getConnectionDistanceTolerance());
        filer->writeText(303, Text(port.getVerwendung()));
        filer->writeText(304, Text(port.getBerechnungsTyp()));
    }
    return Acad::eOk;
}

// True means the item was recognised, even if it came out of order and set an error on the filer;
// false means the code is unknown here. Items of other subclass sections go to the base class.
bool tvkDbConnectedObject::dxfInItem(AcDbDxfFiler* filer, const AcDbDxfItem& item, std::string_view subclass)
{
    if (subclass != "tvkDbConnectedObject") return tvkDbBaseObject::dxfInItem(filer, item, subclass);
    if (!m_reading) m_reading = std::make_shared<Reading>();
    Reading& r = *m_reading;
    // Gives the port opened last, or sets an error and returns null when no 12 has come yet. The
    // cases below then skip the field.
    const auto port = [&]() -> TvkAnschluss* {
        if (r.ports.empty()) {
            filer->setError(Acad::eBadDxfSequence, "connected object: port field before its port");
            return nullptr;
        }
        return &r.ports.back();
    };
    // Stores a value under the id read just before and closes that id, so a second value without a
    // new 90 is an error.
    const auto value = [&](std::variant<CString, double, int> v) {
        if (!r.valueOpen) {
            filer->setError(Acad::eBadDxfSequence, "connected object: value without its id");
            return;
        }
        m_values[r.valueId] = std::move(v);
        r.valueOpen = false;
    };
    switch (item.code) {
    case 10: m_referencePoint.x = filer->realOf(item); return true;
    case 20: m_referencePoint.y = filer->realOf(item); return true;
    case 30: m_referencePoint.z = filer->realOf(item); return true;
    case 11: m_referenceDirection.x = filer->realOf(item); return true;
    case 21: m_referenceDirection.y = filer->realOf(item); return true;
    case 31: m_referenceDirection.z = filer->realOf(item); return true;
    case 300: m_description = FromText(filer->textOf(item)); return true;
    case 301: m_dimension = FromText(filer->textOf(item)); return true;
    case 290: m_fitting = filer->boolOf(item); return true;
    case 40: r.matrix.push_back(filer->realOf(item)); return true;
    case 302: r.typeTexts.push_back(FromText(filer->textOf(item))); return true;
    case 90:
        r.valueId = static_cast<int>(filer->integerOf(item));
        r.valueOpen = true;
        return true;
    case 1: value(FromText(filer->textOf(item))); return true;
    case 41: value(filer->realOf(item)); return true;
    case 91: value(static_cast<int>(filer->integerOf(item))); return true;
    case 92: r.portCount = filer->integerOf(item); return true;
    case 12: {
        // The item with code 12 carries x alone; y and z stay 0 until 22 and 32 fill them in.
        TvkAnschluss p;
        p.setPosition(AcGePoint3d(filer->realOf(item), 0, 0));
        r.ports.push_back(p);
        return true;
    }
    case 22:
    case 32:
        if (TvkAnschluss* p = port()) {
            // Position, normal and axes are read, changed in one coordinate and set back whole, as
            // each item brings a single coordinate.
            AcGePoint3d at = p->getPosition();
            (item.code == 22 ? at.y : at.z) = filer->realOf(item);
            p->setPosition(at);
        }
        return true;
    case 13:
    case 23:
    case 33:
        if (TvkAnschluss* p = port()) {
            AcGeVector3d n = p->getNormal();
            (item.code == 13 ? n.x : item.code == 23 ? n.y : n.z) = filer->realOf(item);
            p->setNormal(n);
        }
        return true;
    case 331:
        // setConnection takes object and port number together, so each of the two cases passes on
        // the half already there, and 331 and 93 may come in either order.
        if (TvkAnschluss* p = port()) p->setConnection(filer->referenceOf(item), p->getConnectedPortNumber());
        return true;
    case 93:
        if (TvkAnschluss* p = port()) p->setConnection(p->getConnectedObjectId(), static_cast<int>(filer->integerOf(item)));
        return true;
    case 14:
    case 24:
    case 34:
    case 15:
    case 25:
    case 35:
        if (TvkAnschluss* p = port()) {
            AcGeVector3d x = p->getXVec(), y = p->getYVec();
            // The last digit picks the axis, 4 for x and 5 for y, and the tens pick the
            // coordinate: 25 is the y coordinate of the y axis.
            AcGeVector3d& v = (item.code % 10 == 4) ? x : y;
            (item.code < 20 ? v.x : item.code < 30 ? v.y : v.z) = filer->realOf(item);
            p->setAxes(x, y);
        }
        return true;
    case 94:
        if (TvkAnschluss* p = port()) p->setDn(static_cast<int>(filer->integerOf(item)));
        return true;
    case 95:
        if (TvkAnschluss* p = port()) p->setVerbindungsTyp(static_cast<int>(filer->integerOf(item)));
        return true;
    case 96:
        if (TvkAnschluss* p = port()) p->setSwpNr(static_cast<int>(filer->integerOf(item)));
        return true;
    case 291:
        if (TvkAnschluss* p = port()) p->setIncluded(filer->boolOf(item));
        return true;
    case 42:
        if (TvkAnschluss* p = port()) p->setDurchmesser(filer->realOf(item));
        return true;
    case 43:
        if (TvkAnschluss* p = port()) p->setBreite(filer->realOf(item));
        return true;
    case 44:
        if (TvkAnschluss* p = port()) p->setHoehe(filer->realOf(item));
        return true;
    case 45:
        if (TvkAnschluss* p = port()) p->setConnectionDistanceTolerance(filer->realOf(item));
        return true;
    case 303:
        if (TvkAnschluss* p = port()) p->setVerwendung(FromText(filer->textOf(item)));
        return true;
    case 304:
        if (TvkAnschluss* p = port()) p->setBerechnungsTyp(FromText(filer->textOf(item)));
        return true;
    default: return false;
    }
}

// Checks what was gathered and takes it over, then lets the base class finish, which happens even
// when no item of this section was read.
void tvkDbConnectedObject::dxfInDone(AcDbDxfFiler* filer)
{
    if (m_reading) {
        Reading& r = *m_reading;
        // A section without any matrix entries is accepted and leaves the coordinate system as it
        // was; any other number than 16 is an error.
        if (r.matrix.size() != 16 && !r.matrix.empty())
            filer->setError(Acad::eBadDxfSequence, "connected object: coordinate system incomplete");
        else if (r.matrix.size() == 16)
            for (int i = 0; i < 16; ++i) m_coordSystem(i / 4, i % 4) = r.matrix[static_cast<size_t>(i)];
        if (r.typeTexts.size() > 7) filer->setError(Acad::eBadDxfSequence, "connected object: too many type texts");
        // Fewer than seven texts fill the first slots and leave the rest alone; the bound keeps
        // surplus ones out of the array.
        for (size_t i = 0; i < r.typeTexts.size() && i < 7; ++i) m_typeTexts[i] = r.typeTexts[i];
        if (r.valueOpen) filer->setError(Acad::eBadDxfSequence, "connected object: value id without its value");
        // The ports replace the object's list only when their number matches the count, so after a
        // mismatch the earlier list remains.
        if (r.portCount != static_cast<long long>(r.ports.size()))
            filer->setError(Acad::eBadDxfSequence, "connected object: port count does not match its ports");
        else
            m_connections = std::move(r.ports);
        m_reading.reset();
    }
    tvkDbBaseObject::dxfInDone(filer);
}

// Accepts the markers of the whole base chain as well, since an object's data is split into one
// section per class. A derived class has to extend this along with dxfInItem.
bool tvkDbConnectedObject::isOwnSubclassMarker(std::string_view marker) const
{
    return marker == "tvkDbConnectedObject" || tvkDbBaseObject::isOwnSubclassMarker(marker);
}

Acad::ErrorStatus tvkDbNetComponent::dxfOutFields(AcDbDxfFiler* filer) const
{
    // The base fields come first, so that the items after the next marker belong to this class
    // alone.
    tvkDbConnectedObject::dxfOutFields(filer);
    filer->writeAscii(100, "tvkDbNetComponent");
    filer->writeReference(340, m_bodyBlock);
    return Acad::eOk;
}

bool tvkDbNetComponent::dxfInItem(AcDbDxfFiler* filer, const AcDbDxfItem& item, std::string_view subclass)
{
    // Everything outside this class's own section goes to the base, where the same code may mean
    // something else.
    if (subclass != "tvkDbNetComponent") return tvkDbConnectedObject::dxfInItem(filer, item, subclass);
    if (item.code != 340) return false;
    // Taken over at once, with no need for m_reading, as a single reference has nothing to be
    // checked against.
    m_bodyBlock = filer->referenceOf(item);
    return true;
}

bool tvkDbNetComponent::isOwnSubclassMarker(std::string_view marker) const
{
    return marker == "tvkDbNetComponent" || tvkDbConnectedObject::isOwnSubclassMarker(marker);
}
