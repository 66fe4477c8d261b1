#include "platform/arx/AcDbRawObject.h"

#include "platform/arx/ArxRecords.h"
#include "platform/arx/ArxText.h"
#include "platform/arx/AcDbStub.h"
#include "platform/arx/DxfNumbers.h"

ACRX_HVAC_DXF_MEMBERS(AcDbRawObject, AcDbObject, u"")
ACRX_HVAC_DXF_MEMBERS(AcDbRawEntity, AcDbEntity, u"")
ACRX_HVAC_DXF_MEMBERS(AcDbRawSymbolTableRecord, AcDbSymbolTableRecord, u"")
ACRX_HVAC_DXF_MEMBERS(AcDbRawSymbolTable, AcDbSymbolTable, u"")

Acad::ErrorStatus AcDbRawContent::readAll(AcDbDxfFiler* filer, AcDbObjectId& owner, std::u16string* name)
{
    m_groups.clear();
    bool ownerSeen = false;
    bool subclassSeen = false; // the owner comes before the first subclass marker
    int depth = 0;
    AcDbDxfItem item;
    while (filer->nextItem(item)) {
        if (item.code == 102 && !item.value.empty()) {
            if (item.value.front() == '{') ++depth;
            else if (item.value.front() == '}' && depth > 0) --depth;
        }
        if (item.code == 100) subclassSeen = true;
        if (item.code == 330 && !ownerSeen && depth == 0 && !subclassSeen) {
            owner = filer->referenceOf(item);
            ownerSeen = true;
        } else if (filer->refersToMissing(item)) {
            // A reactor naming nothing is left out; another pointer names none.
            if (depth == 0) m_groups.emplace_back(item.code, "0");
            continue;
        }
        if (item.code == 2 && name && name->empty()) *name = filer->textOf(item);
        Adesk::UInt64 handle = 0;
        if (dxfIsPointerCode(item.code) && dxfParseHandle(item.value, handle)) {
            // A pointer is kept in its plain form: the blanks a parser allows
            // around it would come back as control characters and no handle.
            m_groups.emplace_back(item.code, arxToUtf8(AcDbHandle(handle).toString()));
            continue;
        }
        m_groups.emplace_back(item.code, arxToUtf8(filer->decodeText(item.value)));
    }
    return filer->filerStatus();
}

void AcDbRawContent::writeAll(AcDbDxfFiler* filer, Adesk::UInt64 handle, AcDbObjectId owner) const
{
    // An object read without a handle got one: it is written too, so that it
    // keeps it.
    // Dimension styles keep their handle in group 105 (group 5 is a name there).
    const int handleCode = m_type == "DIMSTYLE" ? 105 : 5;
    bool hasHandle = false;
    for (const auto& [code, text] : m_groups)
        if (code == handleCode) hasHandle = true;
    if (!hasHandle && handle != 0) filer->writeHandleValue(handleCode, handle);
    // The owner group stands before the first subclass marker (after the
    // handle where there is none); files that left it out get it there, as
    // every object but the root has an owner.
    std::size_t ownerAt = m_groups.size();
    bool ownerRead = false;
    int depth = 0;
    for (std::size_t k = 0; k < m_groups.size() && !ownerRead; ++k) {
        const auto& [code, text] = m_groups[k];
        if (code == 102 && !text.empty()) depth += text.front() == '{' ? 1 : (depth > 0 ? -1 : 0);
        if (code == 330 && depth == 0) {
            ownerRead = true;
            ownerAt = k;
        }
        if (code == 100) {
            if (ownerAt == m_groups.size()) ownerAt = k;
            break;
        }
    }
    if (!ownerRead && ownerAt == m_groups.size()) {
        ownerAt = 0;
        for (std::size_t k = 0; k < m_groups.size(); ++k)
            if (m_groups[k].first == handleCode) {
                ownerAt = k + 1;
                break;
            }
    }
    const bool insertOwner = !ownerRead && !owner.isNull();
    if (insertOwner && ownerAt == 0) filer->writeReference(330, owner);
    for (std::size_t k = 0; k < m_groups.size(); ++k) {
        const auto& [code, text] = m_groups[k];
        if (ownerRead && k == ownerAt) filer->writeReference(330, owner);
        else if (code == handleCode && handle != 0) filer->writeHandleValue(code, handle);
        else filer->writeText(code, arxFromUtf8(text));
        if (insertOwner && k + 1 == ownerAt) filer->writeReference(330, owner);
    }
}

Acad::ErrorStatus AcDbRawObject::dxfInFields(AcDbDxfFiler* filer)
{
    AcDbObjectId owner;
    const Acad::ErrorStatus es = readAll(filer, owner, nullptr);
    setOwnerIdInternal(owner);
    return es;
}

Acad::ErrorStatus AcDbRawObject::dxfOutFields(AcDbDxfFiler* filer) const
{
    writeAll(filer, handle().value(), ownerId());
    return Acad::eOk;
}

Acad::ErrorStatus AcDbRawEntity::dxfInFields(AcDbDxfFiler* filer)
{
    AcDbObjectId owner;
    const Acad::ErrorStatus es = readAll(filer, owner, nullptr);
    setOwnerIdInternal(owner);
    for (const auto& [code, text] : groups())
        if (code == 8) {
            setLayerIdInternal(arxFindRecord(filer->database(), AcDbRecordKind::kLayer, arxFromUtf8(text)));
            break;
        }
    return es;
}

Acad::ErrorStatus AcDbRawEntity::dxfOutFields(AcDbDxfFiler* filer) const
{
    writeAll(filer, handle().value(), ownerId());
    return Acad::eOk;
}

bool AcDbRawEntity::adoptSubEntity(AcDbStub* sub)
{
    if (!sub || !sub->object) return false;
    m_subs.push_back(sub);
    return true;
}

void AcDbRawEntity::getOwnedSubObjects(std::vector<AcDbStub*>& out) const
{
    out.insert(out.end(), m_subs.begin(), m_subs.end());
}

Acad::ErrorStatus AcDbRawSymbolTableRecord::dxfInFields(AcDbDxfFiler* filer)
{
    AcDbObjectId owner;
    std::u16string name;
    const Acad::ErrorStatus es = readAll(filer, owner, &name);
    setOwnerIdInternal(owner);
    setNameInternal(name);
    return es;
}

Acad::ErrorStatus AcDbRawSymbolTableRecord::dxfOutFields(AcDbDxfFiler* filer) const
{
    writeAll(filer, handle().value(), ownerId());
    return Acad::eOk;
}

Acad::ErrorStatus AcDbRawSymbolTable::dxfInFields(AcDbDxfFiler* filer)
{
    AcDbObjectId owner;
    const Acad::ErrorStatus es = readAll(filer, owner, nullptr);
    setOwnerIdInternal(owner);
    return es;
}

Acad::ErrorStatus AcDbRawSymbolTable::dxfOutFields(AcDbDxfFiler* filer) const
{
    // The record count follows the records actually kept.
    int count = 0;
    for (AcDbStub* r : records())
        if (!r->erased) ++count;
    bool countWritten = false;
    bool hasHandle = false;
    for (const auto& [code, text] : groups())
        if (code == 5) hasHandle = true;
    for (const auto& [code, text] : groups()) {
        if (code == 5 || code == 105) filer->writeHandleValue(code, handle().value());
        else if (code == 2 && !hasHandle) {
            // A table read without a handle got one: it is written after the name.
            filer->writeText(2, arxFromUtf8(text));
            filer->writeHandleValue(5, handle().value());
            hasHandle = true;
        } else if (code == 70 && !countWritten) {
            filer->writeInteger(70, count);
            countWritten = true;
        } else filer->writeText(code, arxFromUtf8(text));
    }
    return Acad::eOk;
}

bool AcDbRawSymbolTable::acceptsRecord(const AcDbSymbolTableRecord* pRecord) const
{
    return AcDbRawSymbolTableRecord::cast(pRecord) != nullptr;
}
