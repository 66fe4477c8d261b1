/*
 * Reports every block as not dynamic, and finds a reference's block through its stub, giving the
 * null id when no block reference is there.
 */
#include "platform/arx/AcDbDynBlockReference.h"

#include "platform/arx/AcDbBlockReference.h"
#include "platform/arx/AcDbStub.h"

bool AcDbDynBlockReference::isDynamicBlock(AcDbObjectId) { return false; }

AcDbObjectId AcDbDynBlockReference::dynamicBlockTableRecord() const
{
    AcDbStub* s = m_ref.stub();
    if (!s || !s->object) return AcDbObjectId::kNull;
    const auto* ref = AcDbBlockReference::cast(s->object);
    return ref ? ref->blockTableRecord() : AcDbObjectId::kNull;
}
