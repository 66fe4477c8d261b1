#pragma once
// A block reference: a block placed at a position with scale factors, a
// rotation about the normal and its own attributes.

#include "platform/arx/AcDbEntity.h"
#include "platform/arx/ArxShortStubList.h"
#include "platform/arx/base/AcGeScale3d.h"

class AcDbAttribute;
class AcDbObjectIterator;

class AcDbBlockReference : public AcDbEntity {
public:
    ACRX_DECLARE_MEMBERS(AcDbBlockReference);
    AcDbBlockReference();
    AcDbBlockReference(const AcGePoint3d& position, AcDbObjectId blockTableRec);
    ~AcDbBlockReference() override;

    AcDbObjectId blockTableRecord() const { return m_block; }
    Acad::ErrorStatus setBlockTableRecord(AcDbObjectId id);
    AcGePoint3d position() const { return m_position; }
    Acad::ErrorStatus setPosition(const AcGePoint3d& pt);
    AcGeScale3d scaleFactors() const { return m_scale; }
    // Zero factors are refused (eInvalidInput).
    Acad::ErrorStatus setScaleFactors(const AcGeScale3d& scale);
    double rotation() const { return m_rotation; }
    Acad::ErrorStatus setRotation(double angle);
    AcGeVector3d normal() const { return m_normal; }
    Acad::ErrorStatus setNormal(const AcGeVector3d& normal);
    // Block coordinates to world coordinates: the block's base point goes
    // to the position, then scaling, rotation and the normal's plane.
    AcGeMatrix3d blockTransform() const;
    Acad::ErrorStatus setBlockTransform(const AcGeMatrix3d& xform);

    // The reference must be in a database and open for write; the attribute
    // new. It is open for write afterwards.
    Acad::ErrorStatus appendAttribute(AcDbAttribute* pAttr);
    Acad::ErrorStatus appendAttribute(AcDbObjectId& id, AcDbAttribute* pAttr);
    // The same followed by the attribute's close, in one step: the attribute
    // is added closed. Same answers, and the database, its logs and the
    // attribute's write count end as after appendAttribute and close.
    Acad::ErrorStatus appendAttributeClosed(AcDbAttribute* pAttr);
    // The caller deletes the iterator.
    AcDbObjectIterator* attributeIterator() const;

    // Copies of the block's entities placed by the reference (attribute
    // definitions included, the reference's own attributes not).
    Acad::ErrorStatus explode(AcDbVoidPtrArray& entitySet) const override;
    Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;
    // The placed block's entities and the visible attributes; eInvalidExtents
    // for an empty block.
    Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const override;
    Acad::ErrorStatus geomExtentsBestFit(AcDbExtents& extents,
                                         const AcGeMatrix3d& parentXform = AcGeMatrix3d::kIdentity) const;

    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
    bool dxfInItem(AcDbDxfFiler* filer, const AcDbDxfItem& item, std::string_view subclass) override;
    bool isOwnSubclassMarker(std::string_view marker) const override;
    void dxfInDone(AcDbDxfFiler* filer) override;

    void getOwnedSubObjects(std::vector<AcDbStub*>& out) const override;
    void getSubEntities(std::vector<AcDbEntity*>& out) const override;
    void visitSubEntities(void (*visit)(AcDbEntity*, void*), void* context) const override;
    Adesk::UInt64 seqEndHandle() const override { return hasLiveAttributes() ? m_seqEnd : 0; }
    void setSeqEndHandle(Adesk::UInt64 h) override { m_seqEnd = h; }
    bool adoptSubEntity(AcDbStub* sub) override;
    // The stubs of the reference's attributes, in order. Only attributes
    // enter the list (addAttribute takes one, adoptSubEntity checks the
    // class, and a file that gives one handle twice is refused), so readers
    // may take a live stub's object as an attribute without asking.
    const ArxShortStubList& attributeStubs() const { return m_attributes; }

    // Extents of a block placed by a transform (nesting depth guarded).
    static Acad::ErrorStatus blockExtents(AcDbObjectId block, const AcGeMatrix3d& xform, AcDbExtents& ext,
                                          int depth);

private:
    bool hasLiveAttributes() const;
    Acad::ErrorStatus addAttribute(AcDbObjectId& id, AcDbAttribute* pAttr, bool leaveOpen);
    AcDbObjectId m_block;
    AcGePoint3d m_position;
    AcGeScale3d m_scale;
    AcGeVector3d m_normal = AcGeVector3d::kZAxis;
    double m_rotation = 0.0;
    ArxShortStubList m_attributes;
    Adesk::UInt64 m_seqEnd = 0;
};
