#include "platform/model3d/ConnectedObjects.h"

#include "platform/arx/AcDbBlockTableRecord.h"
#include "platform/arx/AcRxClass.h"

ACRX_CONS_DEFINE_MEMBERS(tvkDbConnectedObject, tvkDbBaseObject, 1)

namespace {

enum class ValueKind { None, Text, Real, Integer };

ValueKind KindOf(int id)
{
    if (id == 1 || id == 2) return ValueKind::Text;
    if (id == 100 || id == 101 || (id >= 200 && id <= 205) || (id >= 500 && id <= 502)) return ValueKind::Real;
    if (id == 400 || id == 401) return ValueKind::Integer;
    return ValueKind::None;
}

} // namespace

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
    if (!value || kind == ValueKind::None) return FALSE;
    if (!isWriteEnabled() && upgradeOpen() != Acad::eOk) return FALSE;
    switch (kind) {
    case ValueKind::Text: m_values[valueId] = *static_cast<const CString*>(value); break;
    case ValueKind::Real: m_values[valueId] = *static_cast<const double*>(value); break;
    case ValueKind::Integer: m_values[valueId] = *static_cast<const int*>(value); break;
    case ValueKind::None: return FALSE;
    }
    return TRUE;
}

Acad::ErrorStatus tvkDbConnectedObject::setReference(const AcGePoint3d& point, const AcGeVector3d& direction)
{
    if (const Acad::ErrorStatus es = checkWrite(); es != Acad::eOk) return es;
    m_referencePoint = point;
    m_referenceDirection = direction;
    return Acad::eOk;
}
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
