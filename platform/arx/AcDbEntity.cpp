/*
 * Keeps the properties common to drawing entities (layer, linetype, colour, scale, lineweight,
 * visibility), changes them and exchanges them as DXF groups. A setter checks write access and the
 * value before it stores anything, and then, if asked, puts the same value into the sub-entities
 * reached through visitSubEntities. setDatabaseDefaults and onAddedToDatabase supply starting
 * values without that check. dxfOutFields leaves out values equal to the defaults, and dxfInItem
 * takes groups back one at a time, putting a default in place of a number out of range. Several
 * geometric operations here only refuse, until an entity class overrides them.
 */
#include "platform/arx/AcDbEntity.h"

#include "platform/arx/AcDbBlockTableRecord.h"
#include "platform/arx/AcDbDatabase.h"
#include "platform/arx/AcDbDatabaseState.h"
#include "platform/arx/AcDbLayerTable.h"
#include "platform/arx/AcDbStub.h"
#include "platform/arx/ArxEntityGeometry.h"
#include "platform/arx/ArxRecords.h"
#include "platform/arx/ArxText.h"
#include "platform/arx/base/WideCase.h"

#include <type_traits>
#include <vector>

ACRX_NO_CONS_DEFINE_MEMBERS(AcDbEntity, AcDbObject)

namespace {

// The setters pass a change on to the sub-entities (attributes, vertices),
// and they run for every new block reference: they visit them in place
// rather than collecting them into a new list each time.
template <class F>
void forEachSubEntity(const AcDbEntity& owner, F&& visit)
{
    using Visitor = std::remove_reference_t<F>;
    // A lambda without captures converts to the plain function pointer that visitSubEntities
    // takes, so the real visitor travels as the context pointer and is cast back to its own type
    // here. The pointer refers to the caller's visitor and must not be kept after the call.
    owner.visitSubEntities([](AcDbEntity* e, void* context) { (*static_cast<Visitor*>(context))(e); },
                           const_cast<void*>(static_cast<const void*>(&visit)));
}

} // namespace

AcDbEntity::AcDbEntity() = default;

// The object part is default-constructed and only the six properties are copied, so the new entity
// takes neither identity nor owner from its source.
AcDbEntity::AcDbEntity(PropertiesOf from)
    : m_lineWeight(from.entity.m_lineWeight), m_layerId(from.entity.m_layerId), m_linetypeId(from.entity.m_linetypeId),
      m_color(from.entity.m_color), m_visibility(from.entity.m_visibility),
      m_linetypeScale(from.entity.m_linetypeScale)
{
}
AcDbEntity::~AcDbEntity() = default;

Acad::ErrorStatus AcDbEntity::setColor(const AcCmColor& color, bool doSubents)
{
    if (const Acad::ErrorStatus es = checkWrite(); es != Acad::eOk) return es;
    m_color = color;
    if (doSubents) {
        // The field is written directly instead of through setColor, so the single write check on
        // the owner covers the whole group and no sub-entity can refuse halfway. The other setters
        // do the same.
        forEachSubEntity(*this, [&](AcDbEntity* e) { e->m_color = color; });
    }
    return Acad::eOk;
}

Acad::ErrorStatus AcDbEntity::setColorIndex(Adesk::UInt16 color, bool doSubents)
{
    AcCmColor c;
    // The colour is built and checked first, so a refused index returns its error before the
    // entity is touched.
    if (const Acad::ErrorStatus es = c.setColorIndex(color); es != Acad::eOk) return es;
    return setColor(c, doSubents);
}

ACHAR* AcDbEntity::layer() const
{
    if (m_layerId.isNull()) return nullptr;
    return arxNewString(arxRecordName(m_layerId));
}

Acad::ErrorStatus AcDbEntity::setLayer(const ACHAR* newVal, bool doSubents, bool allowHiddenLayer)
{
    if (!newVal) return Acad::eInvalidInput;
    // An entity outside a database has no layer table of its own, so databaseOrWorking decides
    // where the name is looked up. The overload taking an id then makes the remaining checks.
    const AcDbObjectId id = arxFindRecord(databaseOrWorking(), AcDbRecordKind::kLayer, newVal);
    if (id.isNull()) return Acad::eKeyNotFound;
    return setLayer(id, doSubents, allowHiddenLayer);
}

Acad::ErrorStatus AcDbEntity::setLayer(AcDbObjectId newVal, bool doSubents, bool allowHiddenLayer)
{
    if (const Acad::ErrorStatus es = checkWrite(); es != Acad::eOk) return es;
    // The id must lead to an object that is loaded, is a layer record and is not erased. These
    // tests all come before the assignment, so a refused layer leaves the entity and its
    // sub-entities unchanged.
    AcDbStub* s = newVal.stub();
    auto* rec = s && s->object ? AcDbLayerTableRecord::cast(s->object) : nullptr;
    if (!rec || s->erased) return Acad::eInvalidInput;
    // An entity not yet in a database has nothing to compare with, so it accepts a layer of any
    // database.
    if (database() && s->database != database()) return Acad::eWrongDatabase;
    if (rec->isHidden() && !allowHiddenLayer) return Acad::eInvalidInput;
    m_layerId = newVal;
    if (doSubents) {
        forEachSubEntity(*this, [&](AcDbEntity* e) { e->m_layerId = newVal; });
    }
    return Acad::eOk;
}

ACHAR* AcDbEntity::linetype() const
{
    // Unlike layer(), which gives null for a missing id, this falls back to the name ByLayer, both
    // for a null id and as the default handed to arxRecordName.
    if (m_linetypeId.isNull()) return arxNewString(u"ByLayer");
    return arxNewString(arxRecordName(m_linetypeId, u"ByLayer"));
}

Acad::ErrorStatus AcDbEntity::setLinetype(const ACHAR* newVal, bool doSubents)
{
    if (!newVal) return Acad::eInvalidInput;
    const AcDbObjectId id = arxFindRecord(databaseOrWorking(), AcDbRecordKind::kLinetype, newVal);
    if (id.isNull()) return Acad::eKeyNotFound;
    return setLinetype(id, doSubents);
}

Acad::ErrorStatus AcDbEntity::setLinetype(AcDbObjectId newVal, bool doSubents)
{
    if (const Acad::ErrorStatus es = checkWrite(); es != Acad::eOk) return es;
    AcDbStub* s = newVal.stub();
    if (!s || !s->object || s->erased || !AcDbSymbolTableRecord::cast(s->object)) return Acad::eInvalidInput;
    // As with layers, the database is compared only once the entity belongs to one.
    if (database() && s->database != database()) return Acad::eWrongDatabase;
    m_linetypeId = newVal;
    if (doSubents) {
        forEachSubEntity(*this, [&](AcDbEntity* e) { e->m_linetypeId = newVal; });
    }
    return Acad::eOk;
}

Acad::ErrorStatus AcDbEntity::setLinetypeScale(double newVal, bool doSubents)
{
    if (const Acad::ErrorStatus es = checkWrite(); es != Acad::eOk) return es;
    // Written as a negated comparison so that NaN is refused together with zero and negative
    // scales; newVal <= 0.0 would let NaN through.
    if (!(newVal > 0.0)) return Acad::eInvalidInput;
    m_linetypeScale = newVal;
    if (doSubents) {
        forEachSubEntity(*this, [&](AcDbEntity* e) { e->m_linetypeScale = newVal; });
    }
    return Acad::eOk;
}

Acad::ErrorStatus AcDbEntity::setLineWeight(AcDb::LineWeight newVal, bool doSubents)
{
    if (const Acad::ErrorStatus es = checkWrite(); es != Acad::eOk) return es;
    // Only the two ends of the range are compared, which relies on the numeric order of the enum
    // values.
    if (newVal < AcDb::kLnWtByLwDefault || newVal > AcDb::kLnWt211) return Acad::eInvalidInput;
    m_lineWeight = newVal;
    if (doSubents) {
        forEachSubEntity(*this, [&](AcDbEntity* e) { e->m_lineWeight = newVal; });
    }
    return Acad::eOk;
}

Acad::ErrorStatus AcDbEntity::setVisibility(AcDb::Visibility newVal, bool doSubents)
{
    if (const Acad::ErrorStatus es = checkWrite(); es != Acad::eOk) return es;
    m_visibility = newVal;
    if (doSubents) {
        forEachSubEntity(*this, [&](AcDbEntity* e) { e->m_visibility = newVal; });
    }
    return Acad::eOk;
}

Acad::ErrorStatus AcDbEntity::setPropertiesFrom(const AcDbEntity* pEntity, bool doSubents)
{
    if (!pEntity) return Acad::eNullObjectPointer;
    if (const Acad::ErrorStatus es = checkWrite(); es != Acad::eOk) return es;
    // Layer and linetype are ids that mean something only in their own database, so copying
    // between two different databases is refused. If either entity is still outside a database the
    // copy goes ahead.
    if (database() && pEntity->database() && database() != pEntity->database()) return Acad::eWrongDatabase;
    m_layerId = pEntity->m_layerId;
    m_linetypeId = pEntity->m_linetypeId;
    m_color = pEntity->m_color;
    m_linetypeScale = pEntity->m_linetypeScale;
    m_lineWeight = pEntity->m_lineWeight;
    m_visibility = pEntity->m_visibility;
    if (doSubents) {
        // The values are taken from this entity's fields, which already hold the copied properties
        // at this point.
        forEachSubEntity(*this, [&](AcDbEntity* e) {
            e->m_layerId = m_layerId;
            e->m_linetypeId = m_linetypeId;
            e->m_color = m_color;
            e->m_linetypeScale = m_linetypeScale;
            e->m_lineWeight = m_lineWeight;
            e->m_visibility = m_visibility;
        });
    }
    return Acad::eOk;
}

void AcDbEntity::setDatabaseDefaults(AcDbDatabase* pDb)
{
    // With neither a given nor a working database the entity keeps what it has, and the caller is
    // not told.
    if (!pDb) pDb = databaseOrWorking();
    if (!pDb) return;
    const AcDbObjectId current = pDb->clayer();
    // Layer zero stands in when the database has no current layer. Sub-entities are not visited
    // here.
    m_layerId = current.isNull() ? pDb->layerZero() : current;
    m_linetypeId = pDb->byLayerLinetype();
    m_color = AcCmColor();
    m_lineWeight = AcDb::kLnWtByLayer;
    m_linetypeScale = 1.0;
}

// Fills only the ids that are still null, so a layer or linetype chosen before the entity was
// added survives. database() must already return the new owner, since it is used without a null
// test.
void AcDbEntity::onAddedToDatabase()
{
    AcDbDatabase* db = database();
    if (m_layerId.isNull()) m_layerId = db->clayer().isNull() ? db->layerZero() : db->clayer();
    if (m_linetypeId.isNull()) m_linetypeId = db->byLayerLinetype();
}

void AcDbEntity::getSubEntities(std::vector<AcDbEntity*>&) const {}

// The list is complete before the first visit, and getSubEntities is virtual, so a class that
// overrides only that method is still visited correctly.
void AcDbEntity::visitSubEntities(void (*visit)(AcDbEntity*, void*), void* context) const
{
    std::vector<AcDbEntity*> subs;
    getSubEntities(subs);
    for (AcDbEntity* e : subs) visit(e, context);
}

Acad::ErrorStatus AcDbEntity::transformBy(const AcGeMatrix3d&) { return Acad::eNotApplicable; }

// Clones first and transforms the clone, leaving this entity unchanged. When the class refuses the
// matrix, the clone is deleted and pEnt set to null, so the caller receives an object only
// together with eOk.
Acad::ErrorStatus AcDbEntity::getTransformedCopy(const AcGeMatrix3d& xform, AcDbEntity*& pEnt) const
{
    pEnt = AcDbEntity::cast(clone());
    if (!pEnt) return Acad::eNotApplicable;
    const Acad::ErrorStatus es = pEnt->transformBy(xform);
    if (es != Acad::eOk) {
        delete pEnt;
        pEnt = nullptr;
    }
    return es;
}

Acad::ErrorStatus AcDbEntity::getGeomExtents(AcDbExtents&) const { return Acad::eInvalidExtents; }

Acad::ErrorStatus AcDbEntity::explode(AcDbVoidPtrArray&) const { return Acad::eNotApplicable; }

Acad::ErrorStatus AcDbEntity::intersectWith(const AcDbEntity* pEnt, AcDb::Intersect intType,
                                            AcGePoint3dArray& points) const
{
    return arxIntersectEntities(this, pEnt, intType, points);
}

Acad::ErrorStatus AcDbEntity::dxfInFields(AcDbDxfFiler* filer) { return AcDbObject::dxfInFields(filer); }

Acad::ErrorStatus AcDbEntity::dxfOutFields(AcDbDxfFiler* filer) const
{
    AcDbObject::dxfOutFields(filer);
    filer->writeAscii(100, "AcDbEntity");
    AcDbDatabase* db = databaseOrWorking();
    // Group 67 is written only for entities owned by the paper space block. The reader ignores it,
    // because the owning block already tells the space.
    if (db && !ownerId().isNull() && ownerId() == db->paperSpaceId()) filer->writeInteger(67, 1);
    filer->writeRecordName(8, m_layerId, u"0");
    // A by-layer linetype is the default and is left out. Without a database that comparison
    // cannot be made, so any linetype that is set gets written.
    if (!m_linetypeId.isNull() && (!db || m_linetypeId != db->byLayerLinetype()))
        filer->writeRecordName(6, m_linetypeId, u"ByLayer");
    // Either 420 or 62 is written, never both, and a by-layer colour writes neither.
    if (m_color.isByColor()) {
        filer->writeInteger(420, static_cast<Adesk::Int64>(m_color.rgb()));
    } else if (!m_color.isByLayer()) {
        filer->writeInteger(62, m_color.colorIndex());
    }
    if (m_lineWeight != AcDb::kLnWtByLayer) filer->writeInteger(370, m_lineWeight);
    if (m_linetypeScale != 1.0) filer->writeReal(48, m_linetypeScale);
    if (m_visibility == AcDb::kInvisible) filer->writeInteger(60, 1);
    return Acad::eOk;
}

bool AcDbEntity::dxfInItem(AcDbDxfFiler* filer, const AcDbDxfItem& item, std::string_view subclass)
{
    // The common groups have no other meaning in the entity classes' own
    // parts, so they are taken wherever they come (lists given to
    // acdbEntMod need not keep the file's order).
    switch (item.code) {
    case 8: {
        // An unknown layer name does not fail the read: arxEnsureLayer is asked for a layer of
        // that name in the filer's database.
        m_layerId = filer->recordByName(static_cast<int>(AcDbRecordKind::kLayer), item);
        if (m_layerId.isNull())
            m_layerId = arxEnsureLayer(filer->database(), filer->textOf(item), filer->keepsNamesAsRead());
        return true;
    }
    case 6: {
        m_linetypeId = filer->recordByName(static_cast<int>(AcDbRecordKind::kLinetype), item);
        if (m_linetypeId.isNull() && filer->database()) m_linetypeId = filer->database()->byLayerLinetype();
        return true;
    }
    case 62: {
        const Adesk::Int64 c = filer->integerOf(item);
        // A true colour wins whatever the order: after 420 an index is ignored, and after 62 the
        // setRGB below replaces it. An index outside 0 to 257 becomes 256, by-layer, so -7 reads
        // as 256.
        if (!m_color.isByColor()) m_color.setColorIndex(static_cast<Adesk::UInt16>(c >= 0 && c <= 257 ? c : 256));
        return true;
    }
    case 420: {
        const auto rgb = static_cast<Adesk::UInt32>(filer->integerOf(item));
        // Each cast keeps the low eight bits of the shifted value: 0x112233 gives red 0x11, green
        // 0x22 and blue 0x33.
        m_color.setRGB(static_cast<Adesk::UInt8>(rgb >> 16), static_cast<Adesk::UInt8>(rgb >> 8),
                       static_cast<Adesk::UInt8>(rgb));
        return true;
    }
    case 370: {
        const Adesk::Int64 w = filer->integerOf(item);
        m_lineWeight = (w >= -3 && w <= 211) ? static_cast<AcDb::LineWeight>(w) : AcDb::kLnWtByLayer;
        return true;
    }
    case 48:
        m_linetypeScale = filer->realOf(item);
        // Where setLinetypeScale refuses such a value, reading replaces zero, negative or NaN
        // scales with 1.0 and carries on.
        if (!(m_linetypeScale > 0.0)) m_linetypeScale = 1.0;
        return true;
    case 60:
        m_visibility = filer->integerOf(item) ? AcDb::kInvisible : AcDb::kVisible;
        return true;
    case 67:
        return true; // the block decides the space
    default:
        return AcDbObject::dxfInItem(filer, item, subclass);
    }
}

bool AcDbEntity::isOwnSubclassMarker(std::string_view marker) const { return marker == "AcDbEntity"; }

Acad::ErrorStatus acdbOpenAcDbEntity(AcDbEntity*& pEnt, AcDbObjectId id, AcDb::OpenMode mode, bool openErased)
{
    return acdbOpenObject(pEnt, id, mode, openErased);
}
