/*
 * Places a block in space through a position, scale factors, a rotation and a normal, and owns the
 * attributes attached to that placement. blockTransform() builds the matrix from these fields, and
 * setBlockTransform() takes a matrix apart into them again. Exploding, measuring and transforming
 * all go through that matrix. The attributes already stand in the reference's surrounding space,
 * so they are never put through blockTransform(); transformBy moves them separately, and the plain
 * setters leave them where they are. In DXF the position is in the coordinates of the normal's
 * plane and is converted at both ends.
 */
#include "platform/arx/AcDbBlockReference.h"

#include "platform/arx/AcDbAttribute.h"
#include "platform/arx/AcDbAttributeDefinition.h"
#include "platform/arx/AcDbBlockTableRecord.h"
#include "platform/arx/AcDbDatabase.h"
#include "platform/arx/AcDbDatabaseState.h"
#include "platform/arx/AcDbObjectIterator.h"
#include "platform/arx/AcDbStub.h"
#include "platform/arx/ArxEntityGeometry.h"
#include "platform/arx/ArxRecords.h"
#include "platform/arx/DxfNumbers.h"

#include <cmath>

namespace {

// An attribute adds to a reference's extents only when it is drawn: the
// entity is visible and the attribute's own invisible flag is clear.
bool CountsForExtents(const AcDbEntity* attribute)
{
    if (attribute->visibility() != AcDb::kVisible) return false;
    const auto* att = AcDbAttribute::cast(attribute);
    // An entity that is not an attribute has no flag of its own, so its visibility alone decides.
    return !att || !att->isInvisible();
}

} // namespace

ACRX_HVAC_DXF_MEMBERS(AcDbBlockReference, AcDbEntity, u"INSERT")

AcDbBlockReference::AcDbBlockReference() = default;

AcDbBlockReference::AcDbBlockReference(const AcGePoint3d& position, AcDbObjectId blockTableRec)
    : m_block(blockTableRec), m_position(position)
{
}

AcDbBlockReference::~AcDbBlockReference() = default;

Acad::ErrorStatus AcDbBlockReference::setBlockTableRecord(AcDbObjectId id)
{
    if (const Acad::ErrorStatus es = checkWrite(); es != Acad::eOk) return es;
    m_block = id;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbBlockReference::setPosition(const AcGePoint3d& pt)
{
    if (const Acad::ErrorStatus es = checkWrite(); es != Acad::eOk) return es;
    m_position = pt;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbBlockReference::setScaleFactors(const AcGeScale3d& scale)
{
    if (const Acad::ErrorStatus es = checkWrite(); es != Acad::eOk) return es;
    // A zero factor would flatten the block and leave a matrix that cannot be inverted. Negative
    // factors are allowed and mirror the block.
    if (scale.sx == 0.0 || scale.sy == 0.0 || scale.sz == 0.0) return Acad::eInvalidInput;
    m_scale = scale;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbBlockReference::setRotation(double angle)
{
    if (const Acad::ErrorStatus es = checkWrite(); es != Acad::eOk) return es;
    m_rotation = angle;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbBlockReference::setNormal(const AcGeVector3d& normal)
{
    if (const Acad::ErrorStatus es = checkWrite(); es != Acad::eOk) return es;
    if (normal.isZeroLength()) return Acad::eInvalidInput;
    // Stored at unit length because blockTransform() multiplies it by the z scale; a longer normal
    // would stretch the block.
    m_normal = normal.normal();
    return Acad::eOk;
}

AcGeMatrix3d AcDbBlockReference::blockTransform() const
{
    AcGePoint3d origin;
    // Without a resolved block the base point stays at zero, and the matrix is still built from
    // the reference's own fields.
    if (AcDbStub* s = m_block.stub(); s && s->object)
        if (auto* btr = AcDbBlockTableRecord::cast(s->object)) origin = btr->origin();
    AcGeVector3d dx, dy;
    arxTurnedAxes(m_normal, m_rotation, dx, dy);
    // The placement (the scaled axes and the position as columns) times the
    // move of the base point to the origin.
    AcGeMatrix3d m;
    m.setCoordSystem(m_position, dx * m_scale.sx, dy * m_scale.sy, m_normal * m_scale.sz);
    // With base point (1,0,0), position (10,5,0), scale 2 and no rotation, the block point (3,0,0)
    // moves to (2,0,0), scales to (4,0,0) and lands at (14,5,0). The base point itself lands on
    // the position.
    return m.timesTranslation(AcGePoint3d::kOrigin - origin);
}

Acad::ErrorStatus AcDbBlockReference::setBlockTransform(const AcGeMatrix3d& xform)
{
    if (const Acad::ErrorStatus es = checkWrite(); es != Acad::eOk) return es;
    AcGePoint3d origin;
    if (AcDbStub* s = m_block.stub(); s && s->object)
        if (auto* btr = AcDbBlockTableRecord::cast(s->object)) origin = btr->origin();
    AcGePoint3d o;
    AcGeVector3d vx, vy, vz;
    xform.getCoordSystem(o, vx, vy, vz);
    // The normal comes from the x and y images, not from the z image, which serves only for the z
    // scale and the mirror test. A shear in the matrix has no field to go to and is not kept.
    AcGeVector3d n = vx.crossProduct(vy);
    // Each length once: the zero tests, the unit normal and the scales use
    // the same values.
    const double ln = n.length();
    double sx = vx.length(), sy = vy.length(), sz = vz.length();
    const double zero = AcGeContext::gTol.equalVector();
    // A zero x or y image, or two parallel ones, shows as a zero cross product, so ln covers them
    // both. Nothing has been stored yet, so a refused matrix leaves the reference as it was.
    if (ln <= zero || sz <= zero) return Acad::eDegenerateGeometry;
    n = {n.x / ln, n.y / ln, n.z / ln};
    // A mirrored placement shows as a negative x factor with the normal
    // kept on the side of the z image.
    if (vz.dotProduct(n) < 0.0) {
        n = -n;
        sx = -sx;
    }
    AcGeVector3d ax, ay;
    arxOcsAxes(n, ax, ay);
    // The negative x scale already turns the axis round, so the rotation is measured from the
    // reversed image. For images (-1,0,0), (0,1,0), (0,0,1) the normal flips to +z, sx becomes -1
    // and the rotation comes out as 0.
    const AcGeVector3d dir = sx < 0 ? -vx : vx;
    m_rotation = arxNormalizeAngle(arxAtan2(dir.dotProduct(ay), dir.dotProduct(ax)));
    m_normal = n;
    m_scale = AcGeScale3d(sx, sy, sz);
    // blockTransform() takes the base point off first, so the position has to be the image of the
    // base point and not the matrix's own origin.
    m_position = xform * origin;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbBlockReference::appendAttribute(AcDbAttribute* pAttr)
{
    AcDbObjectId id;
    return appendAttribute(id, pAttr);
}

Acad::ErrorStatus AcDbBlockReference::appendAttribute(AcDbObjectId& id, AcDbAttribute* pAttr)
{
    return addAttribute(id, pAttr, true);
}

Acad::ErrorStatus AcDbBlockReference::appendAttributeClosed(AcDbAttribute* pAttr)
{
    AcDbObjectId id;
    return addAttribute(id, pAttr, false);
}

Acad::ErrorStatus AcDbBlockReference::addAttribute(AcDbObjectId& id, AcDbAttribute* pAttr, bool leaveOpen)
{
    if (!pAttr) return Acad::eNullObjectPointer;
    // The attribute is added to this reference's database with the reference as its owner, so the
    // reference must be in a drawing first. An attribute that is not new is refused.
    if (!stub()) return Acad::eNotInDatabase;
    if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
    if (!pAttr->isNewObject()) return Acad::eAlreadyInDb;
    AcDbDatabase* db = database();
    // A missing layer, or one from another drawing, would be of no use here, so the attribute then
    // takes the reference's properties. One with a layer of this drawing keeps its own.
    if (pAttr->layerId().isNull() || pAttr->layerId().database() != db) pAttr->setPropertiesFrom(this, false);
    // Counted before the attribute goes in: from 100 to 101 means that only the attribute was
    // added, and a higher count means that other objects came after or along with it.
    const std::size_t objectsBefore = db->state().stubs.size();
    id = db->addObjectInternal(pAttr, objectId(), leaveOpen);
    if (!leaveOpen) {
        // The close that is spared would count one more write and list the
        // attribute once more. The logs take a listing of the object they
        // listed last as nothing new, so they are told only when objects
        // were added after it.
        AcDbStub* s = id.stub();
        if (db->state().stubs.size() != objectsBefore + 1)
            db->noteWritten(s);
        else
            ++s->writes;
    }
    m_attributes.push_back(id.stub());
    // One handle serves the whole attribute sequence, so it is drawn with the first attribute
    // only; zero means none has been given yet.
    if (m_seqEnd == 0) m_seqEnd = db->nextHandle();
    return Acad::eOk;
}

AcDbObjectIterator* AcDbBlockReference::attributeIterator() const
{
    // Made with new, so the caller has to delete it.
    return new AcDbObjectIterator(m_attributes.begin(), m_attributes.size());
}

bool AcDbBlockReference::hasLiveAttributes() const
{
    // Erased attributes stay in the list, so a non-empty list does not yet mean that there is
    // something to write. dxfOutFields uses this for its flag.
    for (AcDbStub* s : m_attributes)
        if (!s->erased && s->object) return true;
    return false;
}

bool AcDbBlockReference::adoptSubEntity(AcDbStub* sub)
{
    // Takes an attribute that already has its stub: it is only listed here, with no new handle and
    // no change to its properties. False tells the caller that the object does not belong here.
    if (!sub || !sub->object || !AcDbAttribute::cast(sub->object)) return false;
    m_attributes.push_back(sub);
    return true;
}

void AcDbBlockReference::getOwnedSubObjects(std::vector<AcDbStub*>& out) const
{
    // Stubs go out unfiltered, including erased ones and those without an object; getSubEntities
    // drops only the latter.
    out.insert(out.end(), m_attributes.begin(), m_attributes.end());
}

void AcDbBlockReference::getSubEntities(std::vector<AcDbEntity*>& out) const
{
    for (AcDbStub* s : m_attributes)
        if (s->object) out.push_back(static_cast<AcDbEntity*>(s->object));
}

void AcDbBlockReference::visitSubEntities(void (*visit)(AcDbEntity*, void*), void* context) const
{
    // Gives the same entities as getSubEntities without filling a vector. The loop walks the list
    // itself, so the callback must not add attributes to this reference.
    for (AcDbStub* s : m_attributes)
        if (s->object) visit(static_cast<AcDbEntity*>(s->object), context);
}

Acad::ErrorStatus AcDbBlockReference::explode(AcDbVoidPtrArray& entitySet) const
{
    AcDbStub* bs = m_block.stub();
    if (!bs || !bs->object) return Acad::eNullObjectId;
    auto* btr = AcDbBlockTableRecord::cast(bs->object);
    if (!btr) return Acad::eNotThatKindOfClass;
    const AcGeMatrix3d xform = blockTransform();
    // Copies collect here first, so that a failure can delete them and leave entitySet unchanged.
    // On success they pass to the caller. Nested references come out as whole references, and this
    // reference's own attributes are not part of the result.
    AcDbVoidPtrArray made;
    for (AcDbStub* s : btr->entities()) {
        if (s->erased || !s->object) continue;
        AcDbEntity* copy = nullptr;
        const Acad::ErrorStatus es = static_cast<AcDbEntity*>(s->object)->getTransformedCopy(xform, copy);
        if (es != Acad::eOk) {
            for (void* p : made) delete static_cast<AcDbEntity*>(p);
            return es;
        }
        made.append(copy);
    }
    entitySet.append(made);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbBlockReference::transformBy(const AcGeMatrix3d& xform)
{
    if (const Acad::ErrorStatus es = checkWrite(); es != Acad::eOk) return es;
    // The new transform stands on the left, so it acts on the block after its present placement.
    // If the result cannot be stored, the attributes are not moved either.
    const Acad::ErrorStatus es = setBlockTransform(xform * blockTransform());
    if (es != Acad::eOk) return es;
    for (AcDbStub* s : m_attributes)
        if (s->object) {
            auto* attr = static_cast<AcDbEntity*>(s->object);
            // An attribute may be closed while its reference is open. The building state lets it
            // be changed for this one call and is cleared only if it was set here.
            const bool was = !attr->writeAllowed();
            if (was) attr->setBuilding(true);
            attr->transformBy(xform);
            if (was) attr->setBuilding(false);
        }
    return Acad::eOk;
}

Acad::ErrorStatus AcDbBlockReference::blockExtents(AcDbObjectId block, const AcGeMatrix3d& xform, AcDbExtents& ext,
                                                   int depth)
{
    if (depth > 32) return Acad::eInvalidExtents; // a block that holds itself
    AcDbStub* bs = block.stub();
    auto* btr = bs && bs->object ? AcDbBlockTableRecord::cast(bs->object) : nullptr;
    if (!btr) return Acad::eInvalidExtents;
    for (AcDbStub* s : btr->entities()) {
        // Definitions are patterns; what a reference shows is its own attributes, which are
        // measured separately.
        if (s->erased || !s->object || AcDbAttributeDefinition::cast(s->object)) continue;
        auto* ent = static_cast<AcDbEntity*>(s->object);
        AcDbExtents e;
        if (auto* ref = AcDbBlockReference::cast(ent)) {
            // The nested placement acts first, then the outer one. Its attributes already stand in
            // this block's coordinates, so below they get xform alone. A nested block without
            // extents adds nothing and does not stop the loop.
            if (blockExtents(ref->m_block, xform * ref->blockTransform(), e, depth + 1) == Acad::eOk) ext.addExt(e);
            for (AcDbStub* a : ref->m_attributes)
                if (!a->erased && a->object) {
                    AcDbEntity* copy = nullptr;
                    if (static_cast<AcDbEntity*>(a->object)->getTransformedCopy(xform, copy) == Acad::eOk) {
                        if (CountsForExtents(copy) && copy->getGeomExtents(e) == Acad::eOk) ext.addExt(e);
                        delete copy;
                    }
                }
            continue;
        }
        AcDbEntity* copy = nullptr;
        // Measuring a transformed copy gives a tighter box than transforming a box. A line from
        // (0,0) to (1,1) turned by 45 degrees has width 0, while its turned box would be about
        // 1.41 wide.
        if (ent->getTransformedCopy(xform, copy) != Acad::eOk) {
            // Fall back to the transformed box of the entity's own extents.
            if (ent->getGeomExtents(e) == Acad::eOk) {
                e.transformBy(xform);
                ext.addExt(e);
            }
            continue;
        }
        if (copy->getGeomExtents(e) == Acad::eOk) {
            ext.addExt(e);
        } else if (ent->getGeomExtents(e) == Acad::eOk) {
            // A copy without geometry of its own (a mesh's vertices stay
            // with the original): the transformed box of the original.
            e.transformBy(xform);
            ext.addExt(e);
        }
        delete copy;
    }
    // ext only grows, so the caller passes in an empty one; still empty here means that nothing
    // could be measured.
    return ext.isEmpty() ? Acad::eInvalidExtents : Acad::eOk;
}

Acad::ErrorStatus AcDbBlockReference::geomExtentsBestFit(AcDbExtents& extents, const AcGeMatrix3d& parentXform) const
{
    extents = AcDbExtents();
    // The status is left aside because the attributes alone may still give extents; the test at
    // the end decides for both.
    blockExtents(m_block, parentXform * blockTransform(), extents, 0);
    for (AcDbStub* a : m_attributes) {
        if (a->erased || !a->object) continue;
        auto* attr = static_cast<AcDbEntity*>(a->object);
        if (!CountsForExtents(attr)) continue;
        AcDbExtents e;
        if (attr->getGeomExtents(e) == Acad::eOk) {
            // The attributes are already placed, so only the parent's transform applies, and it is
            // applied to their box.
            if (parentXform != AcGeMatrix3d::kIdentity) e.transformBy(parentXform);
            extents.addExt(e);
        }
    }
    return extents.isEmpty() ? Acad::eInvalidExtents : Acad::eOk;
}

Acad::ErrorStatus AcDbBlockReference::getGeomExtents(AcDbExtents& extents) const
{
    return geomExtentsBestFit(extents, AcGeMatrix3d::kIdentity);
}

Acad::ErrorStatus AcDbBlockReference::dxfOutFields(AcDbDxfFiler* filer) const
{
    AcDbEntity::dxfOutFields(filer);
    filer->writeAscii(100, "AcDbBlockReference");
    if (hasLiveAttributes()) filer->writeInteger(66, 1);
    filer->writeRecordName(2, m_block, u"");
    // Written in the coordinates of the normal's plane, as DXF expects for an INSERT; dxfInDone
    // turns it back.
    filer->writePoint3d(10, arxWorldToOcs(m_normal, m_position));
    // Values equal to the defaults are left out, here and below, so a missing group stands for
    // scale 1, rotation 0 or the z axis.
    if (m_scale.sx != 1.0) filer->writeReal(41, m_scale.sx);
    if (m_scale.sy != 1.0) filer->writeReal(42, m_scale.sy);
    if (m_scale.sz != 1.0) filer->writeReal(43, m_scale.sz);
    if (m_rotation != 0.0) filer->writeReal(50, dxfRadiansToDegrees(m_rotation));
    if (!arxIsZAxis(m_normal)) filer->writeVector3d(210, m_normal);
    return Acad::eOk;
}

bool AcDbBlockReference::dxfInItem(AcDbDxfFiler* filer, const AcDbDxfItem& item, std::string_view subclass)
{
    switch (item.code) {
    case 2:
        m_block = filer->recordByName(static_cast<int>(AcDbRecordKind::kBlock), item);
        return true;
    // Coordinates come one by one and the normal may follow later, so the raw values are kept
    // until dxfInDone converts them.
    case 10: m_position.x = filer->realOf(item); return true;
    case 20: m_position.y = filer->realOf(item); return true;
    case 30: m_position.z = filer->realOf(item); return true;
    case 41: m_scale.sx = filer->realOf(item); return true;
    case 42: m_scale.sy = filer->realOf(item); return true;
    case 43: m_scale.sz = filer->realOf(item); return true;
    case 50: m_rotation = dxfDegreesToRadians(filer->realOf(item)); return true;
    case 66: return true; // attributes follow: the reader hands them over
    case 210: m_normal.x = filer->realOf(item); return true;
    case 220: m_normal.y = filer->realOf(item); return true;
    case 230: m_normal.z = filer->realOf(item); return true;
    default: return AcDbEntity::dxfInItem(filer, item, subclass);
    }
}

void AcDbBlockReference::dxfInDone(AcDbDxfFiler* filer)
{
    // The normal must be made a unit vector first, since the conversion of the position depends on
    // it. This must run once per read: a second pass would convert a position already in world
    // coordinates.
    m_normal = arxUnitNormal(m_normal);
    m_position = arxOcsToWorld(m_normal, m_position);
    // Reading bypasses setScaleFactors, so a zero factor can arrive here; it becomes 1 to keep the
    // placement from collapsing.
    if (m_scale.sx == 0.0) m_scale.sx = 1.0;
    if (m_scale.sy == 0.0) m_scale.sy = 1.0;
    if (m_scale.sz == 0.0) m_scale.sz = 1.0;
    AcDbEntity::dxfInDone(filer);
}

bool AcDbBlockReference::isOwnSubclassMarker(std::string_view marker) const
{
    return marker == "AcDbBlockReference" || AcDbEntity::isOwnSubclassMarker(marker);
}
