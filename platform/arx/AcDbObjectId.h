#pragma once
// The id of an object in a loaded database. Ids are cheap to copy and stay
// the same for the life of the database, also while the object is erased;
// the null id names no object. Ids compare and hash by identity.

#include "platform/arx/AcDbHandle.h"
#include "platform/arx/AcDbStub.h"
#include "platform/arx/base/AcArray.h"

#include <cstddef>
#include <functional>

class AcDbDatabase;
class AcRxClass;
struct AcDbStub;

class AcDbObjectId {
public:
    constexpr AcDbObjectId() = default;
    explicit AcDbObjectId(AcDbStub* stub) : m_stub(stub) {}

    static const AcDbObjectId kNull;

    bool isNull() const { return m_stub == nullptr; }
    void setNull() { m_stub = nullptr; }
    // Not null, and an object stands behind the id.
    bool isValid() const;
    // Inline, as the other small questions of the stub: asked for nearly
    // every object a drawing makes or reads.
    bool isErased() const { return m_stub && m_stub->erased; }
    // Erased, or owned (directly or further up) by an erased object.
    bool isEffectivelyErased() const;
    AcDbDatabase* database() const { return m_stub ? m_stub->database : nullptr; }
    AcDbHandle handle() const;
    // The class of the object behind the id; null when there is none.
    AcRxClass* objectClass() const;

    // A number standing for the id (for maps keyed by integers); 0 for null.
    Adesk::IntPtr asOldId() const { return reinterpret_cast<Adesk::IntPtr>(m_stub); }
    AcDbObjectId& setFromOldId(Adesk::IntPtr oldId)
    {
        m_stub = reinterpret_cast<AcDbStub*>(oldId);
        return *this;
    }

    AcDbStub* stub() const { return m_stub; }

    bool operator==(const AcDbObjectId& o) const { return m_stub == o.m_stub; }
    bool operator!=(const AcDbObjectId& o) const { return m_stub != o.m_stub; }
    bool operator<(const AcDbObjectId& o) const { return std::less<const AcDbStub*>()(m_stub, o.m_stub); }
    bool operator>(const AcDbObjectId& o) const { return o < *this; }
    bool operator<=(const AcDbObjectId& o) const { return !(o < *this); }
    bool operator>=(const AcDbObjectId& o) const { return !(*this < o); }

private:
    AcDbStub* m_stub = nullptr;
};

inline const AcDbObjectId AcDbObjectId::kNull;

using AcDbObjectIdArray = AcArray<AcDbObjectId>;

template <>
struct std::hash<AcDbObjectId> {
    std::size_t operator()(const AcDbObjectId& id) const noexcept { return std::hash<const void*>()(id.stub()); }
};
