/*
 * Bridges block references and ids of the drawing with the plain records of the model. Symbol
 * types, extents and ids are translated in both directions or looked up, so that model code needs
 * no CAD types. The helpers that open entities close them again before going on, and pass over ids
 * that do not open.
 */
#include "scheme/drawing/SgBlockHelpers.h"

#include "scheme/model/SgSymbolDrawData.h"
#include "scheme/model/SgSymbolTypes.h"

#include "platform/arx/AcDbAttributeDefinition.h"
#include "platform/arx/AcDbBlockReference.h"
#include "platform/arx/AcDbBlockTableRecord.h"
#include "platform/arx/base/AcGeMatrix3d.h"
#include "platform/arx/AcDbObjectIterator.h"
#include "platform/cadkit/BlockInsert.h"
#include "platform/cadkit/EntityUtils.h"

#include <memory>

int GetConnTypeIndex(const CString& name)
{
    if (name == CString(u"ConnType_Reihe")) return 1;
    if (name == CString(u"ConnType_Ring")) return 2;
    if (name == CString(u"ConnType_TStueck")) return 3;
    if (name == CString(u"ConnType_RingKwWw")) return 4;
    return 0;
}

// The result refers to a per-thread variable that the next successful call on the same thread
// overwrites, so copy the id to keep it. With a null name and type 0 nothing matches.
const AcDbObjectId& FindDrawDataBlock(const SG::tSymbolDrawData& data, int type, const wchar_t* name)
{
    static const AcDbObjectId none;
    static thread_local AcDbObjectId found;
    const CString wanted = name ? CString(QString::fromWCharArray(name)) : CString();
    for (SG::tObjectId value : data.Entities) {
        const AcDbObjectId id = ToId(value);
        const CString block = getBlockname(id);
        if (block.IsEmpty()) continue;
        if ((name && block.CompareNoCase(wanted) == 0) || (type != 0 && SG::GetSymbolType(block) == type)) {
            found = id;
            return found;
        }
    }
    return none;
}

void TranslateExtents(AcDbExtents& extents, const AcGeVector3d& v)
{
    if (extents.isEmpty()) return;
    extents.set(extents.minPoint() + v, extents.maxPoint() + v);
}

void GetEntitiesExtents(const AcDbObjectIdArray& ids, AcDbExtents& extents)
{
    // Earlier contents of the caller's extents are discarded, not extended.
    extents = AcDbExtents();
    for (const AcDbObjectId& id : ids) {
        AcDbEntity* entity = nullptr;
        if (acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk) continue;
        AcDbExtents part;
        // An entity that reports no extents adds nothing but still has to be closed.
        if (entity->getGeomExtents(part) == Acad::eOk) extents.addExt(part);
        entity->close();
    }
}

void RemoveAllIds(CArrayEx<AcDbObjectId>& ids, const AcDbObjectId& id)
{
    // The index advances just when nothing was removed, since RemoveAt pulls the next id into
    // place i. Removing A from A, A, B stays at 0 twice, then passes B.
    for (INT_PTR i = 0; i < ids.GetSize();) {
        if (ids[i] == id) ids.RemoveAt(i);
        else ++i;
    }
}

SG::tExtents3 ToExtents3(const AcDbExtents& extents)
{
    SG::tExtents3 out;
    if (extents.isEmpty()) return out;
    const AcGePoint3d a = extents.minPoint(), b = extents.maxPoint();
    out.Min = {a.x, a.y, a.z};
    out.Max = {b.x, b.y, b.z};
    return out;
}

AcDbExtents ToAcDbExtents(const SG::tExtents3& extents)
{
    if (extents.IsEmpty()) return AcDbExtents();
    return AcDbExtents(AcGePoint3d(extents.Min.X, extents.Min.Y, extents.Min.Z),
                       AcGePoint3d(extents.Max.X, extents.Max.Y, extents.Max.Z));
}

// The value is an old-style id, good for the running session and not for storing in a file.
AcDbObjectId ToId(std::uintptr_t value)
{
    AcDbObjectId id;
    id.setFromOldId(static_cast<Adesk::IntPtr>(value));
    return id;
}

std::uintptr_t ToIdValue(const AcDbObjectId& id) { return static_cast<std::uintptr_t>(id.asOldId()); }

void GiveDefinitionAttributes(const AcDbObjectIdArray& ids)
{
    for (const AcDbObjectId& id : ids) {
        AcDbBlockReference* ref = nullptr;
        if (acdbOpenObject(ref, id, AcDb::kForWrite) != Acad::eOk) continue;
        std::unique_ptr<AcDbObjectIterator> it(ref->attributeIterator());
        // An iterator that is done at once means no attributes. References that have at least one
        // are left alone, so filled-in values are not doubled.
        if (!it || it->done()) AttributeEinfuegen(ref, nullptr);
        ref->close();
    }
}
