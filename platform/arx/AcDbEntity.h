#pragma once
// An object with geometry, kept in a block (model space, paper space or a
// block definition). Every entity has a layer, a colour, a linetype with its
// scale, a lineweight and a visibility; the geometric operations below are
// overridden by the entity classes.

#include "platform/arx/AcCmColor.h"
#include "platform/arx/AcDbObject.h"
#include "platform/arx/base/AcArray.h"
#include "platform/arx/base/AcDbExtents.h"
#include "platform/arx/base/AcGeMatrix3d.h"
#include "platform/arx/base/AcGePoint3dArray.h"

using AcDbVoidPtrArray = AcArray<void*>;

class AcDbEntity : public AcDbObject {
public:
    ACRX_DECLARE_MEMBERS(AcDbEntity);
    AcDbEntity();
    ~AcDbEntity() override;

    // The block the entity belongs to.
    AcDbObjectId blockId() const { return ownerId(); }

    AcCmColor color() const { return m_color; }
    Acad::ErrorStatus setColor(const AcCmColor& color, bool doSubents = true);
    Adesk::UInt16 colorIndex() const { return m_color.colorIndex(); }
    Acad::ErrorStatus setColorIndex(Adesk::UInt16 color, bool doSubents = true);

    // A copy of the layer name (the caller frees it with acutDelString);
    // null when the entity has no layer yet.
    ACHAR* layer() const;
    AcDbObjectId layerId() const { return m_layerId; }
    // eKeyNotFound for a layer the database does not hold; a hidden layer is
    // refused with eInvalidInput unless allowed.
    Acad::ErrorStatus setLayer(const ACHAR* newVal, bool doSubents = true, bool allowHiddenLayer = false);
    Acad::ErrorStatus setLayer(AcDbObjectId newVal, bool doSubents = true, bool allowHiddenLayer = false);

    // "ByLayer", "ByBlock" or the linetype's name; a copy for the caller.
    ACHAR* linetype() const;
    AcDbObjectId linetypeId() const { return m_linetypeId; }
    Acad::ErrorStatus setLinetype(const ACHAR* newVal, bool doSubents = true);
    Acad::ErrorStatus setLinetype(AcDbObjectId newVal, bool doSubents = true);
    double linetypeScale() const { return m_linetypeScale; }
    Acad::ErrorStatus setLinetypeScale(double newVal, bool doSubents = true);

    AcDb::LineWeight lineWeight() const { return m_lineWeight; }
    Acad::ErrorStatus setLineWeight(AcDb::LineWeight newVal, bool doSubents = true);

    AcDb::Visibility visibility() const { return m_visibility; }
    Acad::ErrorStatus setVisibility(AcDb::Visibility newVal, bool doSubents = true);

    // Layer, colour, linetype, linetype scale, lineweight and visibility of
    // the other entity.
    Acad::ErrorStatus setPropertiesFrom(const AcDbEntity* pEntity, bool doSubents = true);
    // Current layer, by-layer colour, linetype and lineweight of the
    // database (the working database for null).
    void setDatabaseDefaults(AcDbDatabase* pDb = nullptr);

    virtual Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform);
    // A transformed clone; the caller owns it.
    virtual Acad::ErrorStatus getTransformedCopy(const AcGeMatrix3d& xform, AcDbEntity*& pEnt) const;
    // eInvalidExtents when the entity has no extent.
    virtual Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const;
    // Simpler entities the entity is made of, new and owned by the caller;
    // eNotApplicable for entities that do not explode.
    virtual Acad::ErrorStatus explode(AcDbVoidPtrArray& entitySet) const;
    // Points the two entities have in common (on planar curves in one plane).
    virtual Acad::ErrorStatus intersectWith(const AcDbEntity* pEnt, AcDb::Intersect intType,
                                            AcGePoint3dArray& points) const;

    // There is no screen: highlighting is accepted and has no effect.
    Acad::ErrorStatus highlight() const { return Acad::eOk; }
    Acad::ErrorStatus unhighlight() const { return Acad::eOk; }

    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
    bool dxfInItem(AcDbDxfFiler* filer, const AcDbDxfItem& item, std::string_view subclass) override;
    bool isOwnSubclassMarker(std::string_view marker) const override;

    // Entities whose properties follow this one's (attributes of a block
    // reference, vertices of a polyline).
    virtual void getSubEntities(std::vector<AcDbEntity*>& out) const;
    // Calls visit(entity, context) for each of them, in that order. The base
    // collects them with getSubEntities; a class that holds them in a list
    // walks that list without a copy.
    virtual void visitSubEntities(void (*visit)(AcDbEntity*, void*), void* context) const;
    // Entity subclasses write their own groups after the common ones.
    void setLayerIdInternal(AcDbObjectId id) { m_layerId = id; }
    void setLinetypeIdInternal(AcDbObjectId id) { m_linetypeId = id; }
    void onAddedToDatabase() override;
    // Entities followed in a file by their sub-entities and an end marker
    // (block references with attributes, old-style polylines) give the
    // marker's handle; 0 for all others.
    virtual Adesk::UInt64 seqEndHandle() const { return 0; }
    virtual void setSeqEndHandle(Adesk::UInt64) {}
    // Takes a sub-entity read from a file (attribute, vertex); false when
    // the entity has none of that kind.
    virtual bool adoptSubEntity(AcDbStub*) { return false; }
    // A new sub-entity for a VERTEX read from a file (its group 70 given);
    // null when the entity takes none.
    virtual AcDbEntity* newSubEntity(int /*flags*/) const { return nullptr; }

protected:
    // A new entity with the other's layer, colour, linetype and its scale,
    // lineweight and visibility: what setPropertiesFrom(&other, false)
    // gives a new entity outside a drawing.
    struct PropertiesOf {
        const AcDbEntity& entity;
    };
    explicit AcDbEntity(PropertiesOf from);

private:
    // The lineweight first: it fills the room the object part leaves at its
    // end, and the visibility the room after the colour, so that every
    // entity is 8 bytes smaller (a drawing makes them by the hundred thousand).
    AcDb::LineWeight m_lineWeight = AcDb::kLnWtByLayer;
    AcDbObjectId m_layerId;
    AcDbObjectId m_linetypeId;
    AcCmColor m_color;
    AcDb::Visibility m_visibility = AcDb::kVisible;
    double m_linetypeScale = 1.0;
};

// Opens an entity: as acdbOpenObject, eNotThatKindOfClass for objects that
// are no entities.
Acad::ErrorStatus acdbOpenAcDbEntity(AcDbEntity*& pEnt, AcDbObjectId id, AcDb::OpenMode mode, bool openErased = false);
