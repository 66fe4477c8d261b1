#pragma once
// The connected net objects of the 3D model, as far as the piping tools
// read them: an entity with connections by index, each connection with its
// position and its component data (calculation type and usage), and the
// net component whose body is drawn by a detail block.
//
// Connected objects are base objects (tvkDbBaseObject.h) with numbered
// values and a reference point and direction. Held in memory only: the
// objects live in a drawing while the program runs and are not written to
// DXF files yet.

#include "platform/arx/base/AcGePoint3d.h"
#include "platform/arx/base/AcGeVector3d.h"
#include "platform/mfc/CString.h"
#include "platform/model3d/tvkDbBaseObject.h"

#include <map>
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
    // What the connection is used for ("Eingang Heizung", "SWP", ...).
    const CString& getVerwendung() const { return m_usage; }

private:
    CString m_calculationType;
    CString m_usage;
};

class TvkAnschluss {
public:
    TvkAnschluss() = default;
    TvkAnschluss(const AcGePoint3d& position, const TvkAnschlussBauteilData& data) : m_position(position), m_data(data)
    {
    }
    AcGePoint3d getPosition() const { return m_position; }
    const TvkAnschlussBauteilData& getBauteilData() const { return m_data; }

private:
    AcGePoint3d m_position;
    TvkAnschlussBauteilData m_data;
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
    // Null for an index out of range; valid while the object is open.
    const TvkAnschluss* getAnschluss(int index) const;
    Acad::ErrorStatus addAnschluss(const TvkAnschluss& connection);

private:
    std::vector<TvkAnschluss> m_connections;
    std::map<int, std::variant<CString, double, int>> m_values;
    AcGePoint3d m_referencePoint;
    AcGeVector3d m_referenceDirection = AcGeVector3d::kXAxis;
};

class tvkDbNetComponent : public tvkDbConnectedObject {
public:
    ACRX_DECLARE_MEMBERS(tvkDbNetComponent);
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
