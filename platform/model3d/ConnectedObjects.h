#pragma once
// The connected net objects of the 3D model, as far as the piping tools
// read them: an entity with connections by index, each connection with its
// position and its component data (calculation type and usage), and the
// net component whose body is drawn by a detail block.
//
// Held in memory only: the objects live in a drawing while the program
// runs and are not written to DXF files (their file form comes with the 3D
// model).

#include "platform/arx/AcDbEntity.h"
#include "platform/arx/base/AcGePoint3d.h"
#include "platform/mfc/CString.h"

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

class tvkDbConnectedObject : public AcDbEntity {
public:
    ACRX_DECLARE_MEMBERS(tvkDbConnectedObject);
    tvkDbConnectedObject() = default;

    int getAnschlussCount() const { return static_cast<int>(m_connections.size()); }
    // Null for an index out of range; valid while the object is open.
    const TvkAnschluss* getAnschluss(int index) const;
    Acad::ErrorStatus addAnschluss(const TvkAnschluss& connection);

private:
    std::vector<TvkAnschluss> m_connections;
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
