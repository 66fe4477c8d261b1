#include "platform/model3d/ConnectedObjects.h"

#include "platform/arx/AcDbBlockTableRecord.h"
#include "platform/arx/AcRxClass.h"

ACRX_CONS_DEFINE_MEMBERS(tvkDbConnectedObject, AcDbEntity, 1)
ACRX_CONS_DEFINE_MEMBERS(tvkDbNetComponent, tvkDbConnectedObject, 1)

const TvkAnschluss* tvkDbConnectedObject::getAnschluss(int index) const
{
    if (index < 0 || index >= getAnschlussCount()) return nullptr;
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
