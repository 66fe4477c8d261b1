#include "platform/cadkit/BlockInsert.h"

#include "platform/arx/AcDbAttribute.h"
#include "platform/arx/AcDbAttributeDefinition.h"
#include "platform/arx/AcDbBlockReference.h"
#include "platform/arx/AcDbBlockTable.h"
#include "platform/arx/AcDbDatabase.h"
#include "platform/arx/AcDbObjectIterator.h"
#include "platform/cadkit/AttributeSources.h"
#include "platform/cadkit/BlockDefs.h"
#include "platform/cadkit/XData.h"

#include <map>
#include <memory>

namespace {

// Attribute texts by tag from the chain's leading (2, 1) pairs; the
// extended data that follows.
const resbuf* attributeTexts(const resbuf* chain, std::map<CString, CString>& texts)
{
    const resbuf* rb = chain;
    while (rb && rb->restype != 1001) {
        if (rb->restype == 2 && rb->rbnext && rb->rbnext->restype == 1) {
            CString tag(rb->resval.rstring);
            tag.MakeUpper();
            texts[tag] = CString(rb->rbnext->resval.rstring);
            rb = rb->rbnext;
        }
        rb = rb->rbnext;
    }
    return rb;
}

// The new attribute, placed and with its text, finished as the
// reference's: the chain's text of its tag, then where given transformed
// by then, appended to the reference. False when it is refused.
bool finishAttribute(AcDbBlockReference* ref, AcDbAttribute* attribute, Acad::ErrorStatus placing,
                     const std::map<CString, CString>& texts, const AcGeMatrix3d* then,
                     ArxTextFrames::Under* aligned)
{
    if (placing != Acad::eOk) {
        delete attribute;
        return false;
    }
    if (!texts.empty()) {
        CString tag(attribute->tagConst());
        tag.MakeUpper();
        const auto text = texts.find(tag);
        if (text != texts.end()) attribute->setTextString(text->second.GetString());
    }
    if (then) attribute->transformBy(*then, *aligned);
    if (ref->appendAttributeClosed(attribute) != Acad::eOk) {
        delete attribute;
        return false;
    }
    return true;
}

// The block's attribute definitions as attributes of the reference, placed
// by toWorld (the reference's block transform when they are made) and then,
// where given, transformed by then: what the reference's transformBy(then)
// does to its attributes, done to each before it enters the drawing. The
// frames of both steps come from frames where their inputs were met before.
bool addAttributes(AcDbBlockReference* ref, const std::map<CString, CString>& texts, const AcGeMatrix3d& toWorld,
                   ArxTextFrames& frames, const AcGeMatrix3d* then = nullptr)
{
    AcDbBlockTableRecord* block = nullptr;
    if (acdbOpenObject(block, ref->blockTableRecord(), AcDb::kForRead) != Acad::eOk) return false;
    bool ok = true;
    // The frames of the two matrices, found once for all the attributes.
    ArxTextFrames::Under& placed = frames.under(toWorld);
    ArxTextFrames::Under* aligned = then ? &frames.under(*then) : nullptr;
    // Only the block's attribute definitions, in their order: a symbol's
    // lines and arcs are passed over without being opened.
    for (AcDbStub* stub : block->attributeDefinitionStubs()) {
        AcDbEntity* ent = nullptr;
        if (acdbOpenObject(ent, AcDbObjectId(stub), AcDb::kForRead) != Acad::eOk) continue;
        const AcDbAttributeDefinition* def = AcDbAttributeDefinition::cast(ent);
        if (def && !def->isConstant()) {
            // setAttributeFromBlock takes the definition's properties too.
            auto* attribute = new AcDbAttribute;
            const Acad::ErrorStatus es = attribute->setAttributeFromBlock(def, toWorld, placed);
            ok = finishAttribute(ref, attribute, es, texts, then, aligned) && ok;
        }
        ent->close();
    }
    block->close();
    return ok;
}

// The same from the block's prepared definitions: no block record and no
// definition is opened while they are unchanged.
bool addAttributes(AcDbBlockReference* ref, const std::map<CString, CString>& texts, const AcGeMatrix3d& toWorld,
                   AttributeSources& sources, const AcGeMatrix3d* then = nullptr)
{
    const std::vector<AttributeSources::Definition>* definitions = sources.definitionsOf(ref->blockTableRecord());
    if (!definitions) return false;
    bool ok = true;
    ArxTextFrames::Under& placed = sources.frames().under(toWorld);
    ArxTextFrames::Under* aligned = then ? &sources.frames().under(*then) : nullptr;
    for (const AttributeSources::Definition& d : *definitions) {
        if (!d.prepared) continue;
        auto* attribute = new AcDbAttribute(AcDbAttribute::FromPrepared{*d.prepared});
        const Acad::ErrorStatus es = attribute->transformBy(toWorld, placed);
        ok = finishAttribute(ref, attribute, es, texts, then, aligned) && ok;
    }
    return ok;
}

} // namespace

namespace {

// A new reference of the block, not yet in a database; null when a value
// is refused.
AcDbBlockReference* newReference(AcDbDatabase* db, AcDbObjectId blockDefId, AcDbObjectId layerId,
                                 const AcGePoint3d& point, double rotation, const AcGeScale3d& scale,
                                 const AcGeVector3d& normal)
{
    auto* ref = new AcDbBlockReference(point, blockDefId);
    ref->setDatabaseDefaults(db);
    if (ref->setScaleFactors(scale) != Acad::eOk || ref->setNormal(normal.normal()) != Acad::eOk ||
        ref->setRotation(rotation) != Acad::eOk ||
        (!layerId.isNull() && ref->setLayer(layerId, false) != Acad::eOk)) { // no attributes yet
        delete ref;
        return nullptr;
    }
    return ref;
}

bool isBlockDefinition(AcDbObjectId id)
{
    if (!id.database()) return false;
    const AcRxClass* cls = id.objectClass();
    return cls && cls->isDerivedFrom(AcDbBlockTableRecord::desc());
}

// Whether the block may be inserted into the open space: another block of
// the space's drawing.
bool mayInsertInto(const AcDbBlockTableRecord* openSpace, AcDbObjectId blockDefId)
{
    return openSpace && isBlockDefinition(blockDefId) && openSpace->objectId() != blockDefId &&
           openSpace->database() == blockDefId.database();
}

// Appends the reference to the open space, fills its attributes and
// extended data; its id, null (the reference deleted) when refused.
AcDbObjectId appendReference(AcDbBlockTableRecord* space, AcDbBlockReference* ref, const resbuf* chain,
                             AttributeSources* sources)
{
    AcDbObjectId id;
    if (space->appendAcDbEntity(id, ref) != Acad::eOk) {
        delete ref;
        return AcDbObjectId::kNull;
    }
    std::map<CString, CString> texts;
    const resbuf* xdata = attributeTexts(chain, texts);
    if (sources) {
        addAttributes(ref, texts, ref->blockTransform(), *sources);
    } else {
        ArxTextFrames frames;
        addAttributes(ref, texts, ref->blockTransform(), frames);
    }
    ref->close();
    if (xdata) XData::SetXData(id, xdata);
    return id;
}

} // namespace

AcDbObjectId TorvekInsert(AcDbObjectId blockDefId, AcDbObjectId layerId, const AcGePoint3d& point, double rotation,
                          const AcGeScale3d& scale, const AcGeVector3d& normal, const CString& ownerSpace,
                          const resbuf* chain, AttributeSources* sources)
{
    AcDbDatabase* db = blockDefId.database();
    if (!isBlockDefinition(blockDefId)) return AcDbObjectId::kNull;
    // Model space, not named or named as the callers name it, is the
    // database's own: no look-up by name (other spellings are looked up).
    const bool modelSpace = ownerSpace.IsEmpty() || ownerSpace == ModelSpaceName();
    const AcDbObjectId spaceId = modelSpace ? db->modelSpaceId() : getBlockDefId(ownerSpace, db);
    if (spaceId.isNull() || spaceId == blockDefId) return AcDbObjectId::kNull;
    AcDbBlockReference* ref = newReference(db, blockDefId, layerId, point, rotation, scale, normal);
    if (!ref) return AcDbObjectId::kNull;
    AcDbBlockTableRecord* space = nullptr;
    if (acdbOpenObject(space, spaceId, AcDb::kForWrite) != Acad::eOk) {
        delete ref;
        return AcDbObjectId::kNull;
    }
    const AcDbObjectId id = appendReference(space, ref, chain, sources);
    space->close();
    return id;
}

BOOL AttributeEinfuegen(AcDbBlockReference* newRef, const AcDbBlockReference* oldRef)
{
    if (!newRef) return FALSE;
    std::map<CString, CString> texts;
    if (oldRef) {
        std::unique_ptr<AcDbObjectIterator> it(oldRef->attributeIterator());
        for (; it && !it->done(); it->step()) {
            AcDbAttribute* a = nullptr;
            if (acdbOpenObject(a, it->objectId(), AcDb::kForRead) != Acad::eOk) continue;
            CString tag(a->tagConst());
            tag.MakeUpper();
            texts[tag] = CString(a->textStringConst());
            a->close();
        }
    }
    ArxTextFrames frames;
    return addAttributes(newRef, texts, newRef->blockTransform(), frames) ? TRUE : FALSE;
}

AcDbObjectId TorvekInsert(AcDbBlockTableRecord* openSpace, AcDbObjectId blockDefId, AcDbObjectId layerId,
                          const AcGePoint3d& point, double rotation, const AcGeScale3d& scale,
                          const AcGeVector3d& normal, const resbuf* chain)
{
    if (!mayInsertInto(openSpace, blockDefId)) return AcDbObjectId::kNull;
    AcDbBlockReference* ref = newReference(blockDefId.database(), blockDefId, layerId, point, rotation, scale, normal);
    return ref ? appendReference(openSpace, ref, chain, nullptr) : AcDbObjectId::kNull;
}

AcDbObjectId TorvekInsertAligned(AcDbBlockTableRecord* openSpace, AcDbObjectId blockDefId, AcDbObjectId layerId,
                                 const AcGePoint3d& point, const AcGeScale3d& scale, const AcGeMatrix3d& xform,
                                 const AcDbObjectId* linetype, const AcDb::LineWeight* lineWeight,
                                 AttributeSources* sources)
{
    if (!mayInsertInto(openSpace, blockDefId)) return AcDbObjectId::kNull;
    AcDbBlockReference* ref =
        newReference(blockDefId.database(), blockDefId, layerId, point, 0.0, scale, AcGeVector3d::kZAxis);
    if (!ref) return AcDbObjectId::kNull;
    AcDbObjectId id;
    if (openSpace->appendAcDbEntity(id, ref) != Acad::eOk) {
        delete ref;
        return AcDbObjectId::kNull;
    }
    // The attributes are placed by the first block transform and then
    // transformed as transformBy transforms them; where transformBy refuses
    // the reference's new placement, it leaves them too.
    const AcGeMatrix3d first = ref->blockTransform();
    const bool placed = ref->setBlockTransform(xform * first) == Acad::eOk;
    if (sources) {
        addAttributes(ref, {}, first, *sources, placed ? &xform : nullptr);
    } else {
        ArxTextFrames frames;
        addAttributes(ref, {}, first, frames, placed ? &xform : nullptr);
    }
    // The reference checks the values once, as its setters check them, and
    // hands them to its attributes (an attribute that took the reference's
    // properties on appending ends with the same values).
    if (linetype && !linetype->isNull()) ref->setLinetype(*linetype, true);
    if (lineWeight) ref->setLineWeight(*lineWeight, true);
    ref->close();
    return id;
}

