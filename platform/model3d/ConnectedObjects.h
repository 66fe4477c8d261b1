#pragma once
// The connected net objects of the 3D model, as far as the piping tools
// read them: an entity with connections by index, each connection with its
// position and its component data (calculation type and usage), and the
// net component whose body is drawn by a detail block.
//
// Connected objects are base objects (tvkDbBaseObject.h) with numbered
// values, ports and a reference point and direction. Nothing here draws
// them; files keep them, each class under its DXF name (NetObjectClasses.h
// for the element classes); a bare connected object under
// "TVKDBCONNECTEDOBJECT", so no object is ever written without a name.

#include "platform/arx/base/AcGePoint3d.h"
#include "platform/arx/base/AcGeMatrix3d.h"
#include "platform/arx/base/AcGeVector3d.h"
#include "platform/mfc/CString.h"
#include "platform/model3d/tvkDbBaseObject.h"

#include <map>
#include <memory>
#include <variant>
#include <vector>

class TvkAnschlussBauteilData {
public:
    TvkAnschlussBauteilData() = default;
    TvkAnschlussBauteilData(const CString& calculationType, const CString& usage)
        : m_calculationType(calculationType), m_usage(usage)
    {
    }
    // The medium the connection is calculated for ("VL", "UDF", empty).
    const CString& getBerechnungsTyp() const { return m_calculationType; }
    void setBerechnungsTyp(const CString& type) { m_calculationType = type; }
    // What the connection is used for ("Eingang Heizung", "SWP", ...).
    const CString& getVerwendung() const { return m_usage; }
    void setVerwendung(const CString& usage) { m_usage = usage; }
    // The nominal size, and the port's measures.
    int getDn() const { return m_dn; }
    void setDn(int dn) { m_dn = dn; }
    double getDurchmesser() const { return m_diameter; }
    void setDurchmesser(double d) { m_diameter = d; }
    double getBreite() const { return m_width; }
    void setBreite(double w) { m_width = w; }
    double getHoehe() const { return m_height; }
    void setHoehe(double h) { m_height = h; }
    // How far apart two ports may lie and still meet; 0 for none.
    double getConnectionDistanceTolerance() const { return m_tolerance; }
    void setConnectionDistanceTolerance(double t) { m_tolerance = t; }
    // The kind of joint (eVerbindungsTyp: 1, 5 round; 13 to 15, 28 to 33 duct).
    int getVerbindungsTyp() const { return m_connectionType; }
    void setVerbindungsTyp(int type) { m_connectionType = type; }
    // The surface-heating number; negative: not a circuit port.
    int getSwpNr() const { return m_swpNumber; }
    void setSwpNr(int number) { m_swpNumber = number; }
    // Whether a net component's port takes part in its connections.
    bool isIncluded() const { return m_included; }
    void setIncluded(bool included) { m_included = included; }

private:
    CString m_calculationType;
    CString m_usage;
    int m_dn = 0;
    double m_diameter = 0.0;
    double m_width = 0.0;
    double m_height = 0.0;
    double m_tolerance = 0.0;
    int m_connectionType = 0;
    int m_swpNumber = 0;
    bool m_included = true;
};

// A port: where it sits, which way it faces, what it is connected to (an
// object and that object's port number), and its component data, whose
// getters it answers too.
class TvkAnschluss : public TvkAnschlussBauteilData {
public:
    TvkAnschluss() = default;
    TvkAnschluss(const AcGePoint3d& position, const TvkAnschlussBauteilData& data)
        : TvkAnschlussBauteilData(data), m_position(position)
    {
    }
    AcGePoint3d getPosition() const { return m_position; }
    void setPosition(const AcGePoint3d& position) { m_position = position; }
    AcGeVector3d getNormal() const { return m_normal; }
    void setNormal(const AcGeVector3d& normal) { m_normal = normal; }
    AcGeVector3d getXVec() const { return m_xVector; }
    AcGeVector3d getYVec() const { return m_yVector; }
    void setAxes(const AcGeVector3d& x, const AcGeVector3d& y)
    {
        m_xVector = x;
        m_yVector = y;
    }
    AcDbObjectId getConnectedObjectId() const { return m_connected; }
    int getConnectedPortNumber() const { return m_connectedPort; }
    AcDbObjectId getConBauteilId() const { return m_connected; }
    int getConAnsNr() const { return m_connectedPort; }
    void setConnection(AcDbObjectId object, int port)
    {
        m_connected = object;
        m_connectedPort = port;
    }
    const TvkAnschlussBauteilData& getBauteilData() const { return *this; }

private:
    AcGePoint3d m_position;
    AcGeVector3d m_normal = AcGeVector3d::kZAxis;
    AcGeVector3d m_xVector = AcGeVector3d::kXAxis;
    AcGeVector3d m_yVector = AcGeVector3d::kYAxis;
    AcDbObjectId m_connected;
    int m_connectedPort = -1;
};

class tvkDbConnectedObject : public tvkDbBaseObject {
public:
    ACRX_DECLARE_MEMBERS(tvkDbConnectedObject);
    tvkDbConnectedObject() = default;

    // Numbered values, typed by id: 1 and 2 texts (CString*); 100, 101,
    // 200 to 205 and 500 to 502 reals (double*); 400 and 401 integers
    // (int*). FALSE for another id, a null value or a value the object
    // lacks. The setter follows the reader and opens the object for write
    // itself when it is open for read.
    virtual BOOL getValue(int valueId, void* value) const;
    virtual BOOL setValue(int valueId, void* value);

    // Where the object sits and which way it points.
    AcGePoint3d getReferencePoint() const { return m_referencePoint; }
    AcGeVector3d getReferenceDirection() const { return m_referenceDirection; }
    Acad::ErrorStatus setReference(const AcGePoint3d& point, const AcGeVector3d& direction);

    int getAnschlussCount() const { return static_cast<int>(m_connections.size()); }
    // By selector: 0 and 1 count the same ports.
    int getAnschlussCount(int selector) const { return selector == 0 || selector == 1 ? getAnschlussCount() : 0; }
    // Null for an index out of range; valid while the object is open.
    const TvkAnschluss* getAnschluss(int index) const;
    Acad::ErrorStatus addAnschluss(const TvkAnschluss& connection);
    // Replaces port `index`; eInvalidIndex outside.
    Acad::ErrorStatus setAnschluss(int index, const TvkAnschluss& connection);

    // The description and dimension texts of the component.
    const CString& getBeschreibung() const { return m_description; }
    const CString& getDimensionText() const { return m_dimension; }
    Acad::ErrorStatus setTexts(const CString& description, const CString& dimension);
    // Whether the object is a fitting (ducts tell fittings from straight runs).
    bool isFitting() const { return m_fitting; }
    Acad::ErrorStatus setFitting(bool fitting);
    // The object's own coordinate system (its origin where it is placed).
    AcGeMatrix3d getCoordSystem() const { return m_coordSystem; }
    Acad::ErrorStatus setCoordSystem(const AcGeMatrix3d& matrix);
    // The seven type texts of the component classification.
    const CString& getTypeText(int index) const;
    Acad::ErrorStatus setTypeText(int index, const CString& text);

    // The extents of the port positions and the origin.
    Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const override;
    Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;

    // File form: after the marker "tvkDbConnectedObject" the reference point
    // (10) and direction (11), the texts (300, 301), the fitting flag (290),
    // the coordinate system (40, sixteen values), the seven type texts
    // (302), the values (90 id, then 1, 41 or 91), and the ports (92 count,
    // then per port 12 position, 13 normal, 14 x and 15 y vector, 331
    // connected object, 93 its port, 94 DN, 95 connection type, 96 SWP
    // number, 291 included, 42 to 45 diameter, width, height, tolerance, 303
    // usage, 304 calculation type).
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
    bool dxfInItem(AcDbDxfFiler* filer, const AcDbDxfItem& item, std::string_view subclass) override;
    bool isOwnSubclassMarker(std::string_view marker) const override;
    void dxfInDone(AcDbDxfFiler* filer) override;

private:
    std::vector<TvkAnschluss> m_connections;
    std::map<int, std::variant<CString, double, int>> m_values;
    AcGePoint3d m_referencePoint;
    AcGeVector3d m_referenceDirection = AcGeVector3d::kXAxis;
    CString m_description;
    CString m_dimension;
    bool m_fitting = false;
    AcGeMatrix3d m_coordSystem;
    CString m_typeTexts[7];
    // While reading.
    struct Reading;
    std::shared_ptr<Reading> m_reading;
};

class tvkDbNetComponent : public tvkDbConnectedObject {
public:
    ACRX_DECLARE_MEMBERS(tvkDbNetComponent);
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
    bool dxfInItem(AcDbDxfFiler* filer, const AcDbDxfItem& item, std::string_view subclass) override;
    bool isOwnSubclassMarker(std::string_view marker) const override;
    tvkDbNetComponent() = default;

    AcDbObjectId getKoerperDetailBtrId() const { return m_bodyBlock; }
    Acad::ErrorStatus setKoerperDetailBtrId(AcDbObjectId blockId);

private:
    AcDbObjectId m_bodyBlock;
};

namespace tvkDbUtil {
// The name of the block definition; empty when the id opens none.
CString gettBlockDefName(AcDbObjectId blockId);
} // namespace tvkDbUtil
