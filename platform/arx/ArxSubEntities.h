#pragma once
// The sub-entities an entity owns outright in a file's sequence (the
// vertices of old-style polylines and meshes): held while the owner is new,
// added to the database with it, written after it up to a SEQEND marker.

#include "platform/arx/AcDbObjectId.h"
#include "platform/arx/base/AcadErrorStatus.h"

#include <vector>

class AcDbEntity;

class ArxSubEntities {
public:
    ArxSubEntities() = default;
    ArxSubEntities(const ArxSubEntities&) = delete;
    ArxSubEntities& operator=(const ArxSubEntities&) = delete;
    ~ArxSubEntities();

    // Takes the new sub-entity: at once into the database when the owner is
    // there (open for write afterwards), else when the owner is added.
    Acad::ErrorStatus append(AcDbEntity* owner, AcDbEntity* sub, AcDbObjectId& id);
    void ownerAdded(AcDbEntity* owner);
    void adopt(AcDbStub* stub) { m_items.push_back(stub); }
    // Resident and pending ones, in order.
    std::vector<AcDbEntity*> entities() const;
    const std::vector<AcDbStub*>& stubs() const { return m_items; }
    Adesk::UInt64 seqEnd = 0;

private:
    std::vector<AcDbStub*> m_items;
    std::vector<AcDbEntity*> m_pending;
};
