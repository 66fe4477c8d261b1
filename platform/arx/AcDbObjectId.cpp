#include "platform/arx/AcDbObjectId.h"

#include "platform/arx/AcDbObject.h"
#include "platform/arx/AcDbStub.h"

bool AcDbObjectId::isValid() const { return m_stub && m_stub->object; }


bool AcDbObjectId::isEffectivelyErased() const
{
    // Follows the owners up; a cycle cannot occur, but the walk is bounded anyway.
    const AcDbStub* s = m_stub;
    for (int depth = 0; s && depth < 64; ++depth) {
        if (s->erased) return true;
        if (!s->object) return false;
        s = s->object->ownerId().stub();
    }
    return false;
}


AcDbHandle AcDbObjectId::handle() const { return AcDbHandle(m_stub ? m_stub->handle : 0); }

AcRxClass* AcDbObjectId::objectClass() const { return m_stub && m_stub->object ? m_stub->object->isA() : nullptr; }
