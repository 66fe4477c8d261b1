#pragma once
// A block: model space, paper space or a block definition, with its base
// point and its entities in the order they were appended.

#include "platform/arx/AcDbSymbolTable.h"
#include "platform/arx/base/AcGePoint3d.h"

class AcDbEntity;
class AcDbBlockTableRecordIterator;

class AcDbBlockTableRecord : public AcDbSymbolTableRecord {
public:
    ACRX_DECLARE_MEMBERS(AcDbBlockTableRecord);
    AcDbBlockTableRecord();
    ~AcDbBlockTableRecord() override;

    AcGePoint3d origin() const { return m_origin; }
    Acad::ErrorStatus setOrigin(const AcGePoint3d& pt);

    // The block must be open for write and in a database, the entity new
    // (eAlreadyInDb otherwise). The entity gets the database's current layer
    // and by-layer properties when it has none, and is open for write
    // afterwards.
    Acad::ErrorStatus appendAcDbEntity(AcDbEntity* pEntity);
    Acad::ErrorStatus appendAcDbEntity(AcDbObjectId& pOutputId, AcDbEntity* pEntity);
    // Appends a new entity to the block of that id and leaves both closed:
    // what opening the block for write, appendAcDbEntity, closing the entity
    // and closing the block do, with the status of the first step that
    // fails and the database left as those steps leave it (changed, the
    // block and the entity listed in its write logs), but without opening
    // anything. A drawing pass appends thousands of entities one at a time;
    // the block's open and close were most of what each one cost.
    static Acad::ErrorStatus appendClosed(AcDbObjectId blockId, AcDbObjectId& pOutputId, AcDbEntity* pEntity);
    // The caller deletes the iterator.
    Acad::ErrorStatus newIterator(AcDbBlockTableRecordIterator*& pIterator, bool atBeginning = true,
                                  bool skipDeleted = true) const;

    bool hasAttributeDefinitions() const;
    // "*U..." (and other names the program makes up, flag 1).
    bool isAnonymous() const;
    // Model space and paper space.
    bool isLayout() const;
    bool isFromExternalReference() const { return false; }
    AcDbObjectId getLayoutId() const { return m_layoutId; }
    Acad::ErrorStatus setLayoutId(AcDbObjectId id);
    Acad::ErrorStatus comments(ACHAR*& pString) const;
    Acad::ErrorStatus setComments(const ACHAR* pString);
    bool explodable() const { return m_explodable; }
    Acad::ErrorStatus setExplodable(bool value);
    // Insertion units of the block (0 none).
    AcDb::UnitsValue blockInsertUnits() const { return m_units; }
    Acad::ErrorStatus setBlockInsertUnits(AcDb::UnitsValue units);

    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
    bool dxfInItem(AcDbDxfFiler* filer, const AcDbDxfItem& item, std::string_view subclass) override;
    bool allowsLeadingStar() const override { return true; }
    const char* recordMarker() const override { return "AcDbBlockTableRecord"; }
    void getOwnedSubObjects(std::vector<AcDbStub*>& out) const override;
    void onAddedToDatabase() override;

    // ---- engine internals
    const std::vector<AcDbStub*>& entities() const { return m_entities; }
    void appendEntityInternal(AcDbStub* entity)
    {
        m_entities.push_back(entity);
        m_attDefsKnown = false;
    }
    // The attribute definitions among the entities (erased ones too), in
    // their order: what every reference of the block reads when it is
    // inserted. Kept until the block's entities change.
    const std::vector<AcDbStub*>& attributeDefinitionStubs() const;
    void removeEntityInternal(AcDbStub* entity);
    void reserveEntities(std::size_t n) { m_entities.reserve(n); }
    // Handles of the BLOCK and ENDBLK entities that frame the block in a file.
    Adesk::UInt64 blockBeginHandle() const { return m_beginHandle; }
    Adesk::UInt64 blockEndHandle() const { return m_endHandle; }
    void setFrameHandles(Adesk::UInt64 begin, Adesk::UInt64 end)
    {
        m_beginHandle = begin;
        m_endHandle = end;
    }
    // The BLOCK entity's own layer and flags, as read.
    AcDbObjectId beginLayerId() const { return m_beginLayer; }
    void setBeginLayerId(AcDbObjectId id) { m_beginLayer = id; }
    Adesk::Int16 blockFlags() const;
    void setBlockFlagsInternal(Adesk::Int16 flags) { m_blockFlags = flags; }
    const std::u16string& commentsText() const { return m_comments; }
    void setCommentsInternal(const std::u16string& text) { m_comments = text; }

private:
    // The append past the checks of the block's state: the entity new, given
    // the database's defaults when it has no layer of it, added (open for
    // write when asked) and listed.
    Acad::ErrorStatus appendNew(AcDbObjectId& pOutputId, AcDbEntity* pEntity, bool leaveOpen);

    AcGePoint3d m_origin;
    std::vector<AcDbStub*> m_entities;
    mutable std::vector<AcDbStub*> m_attDefs;
    mutable bool m_attDefsKnown = false;
    AcDbObjectId m_layoutId;
    AcDbObjectId m_beginLayer;
    std::u16string m_comments;
    Adesk::UInt64 m_beginHandle = 0;
    Adesk::UInt64 m_endHandle = 0;
    Adesk::Int16 m_blockFlags = 0;
    bool m_explodable = true;
    bool m_scaleUniformly = false;
    AcDb::UnitsValue m_units = AcDb::kUnitsUndefined;
};

class AcDbBlockTableRecordIterator {
public:
    void start(bool atBeginning = true, bool skipDeleted = true);
    bool done() const { return m_index < 0 || m_index >= static_cast<int>(m_block->entities().size()); }
    void step(bool forward = true, bool skipDeleted = true);
    Acad::ErrorStatus getEntityId(AcDbObjectId& entityId) const
    {
        if (done()) return Acad::eInvalidIndex;
        entityId = AcDbObjectId(m_block->entities()[static_cast<std::size_t>(m_index)]);
        return Acad::eOk;
    }
    Acad::ErrorStatus getEntity(AcDbEntity*& pEntity, AcDb::OpenMode openMode = AcDb::kForRead,
                                bool openErasedEntity = false) const;
    // The entity to read in place, without opening it: what getEntity for
    // read would give, and where that open fails, the same error and no
    // entity. A walk that reads its entities and keeps none spares the open
    // and the close this way; the entity is not closed, and is read only
    // until the database next changes.
    Acad::ErrorStatus readEntity(const AcDbEntity*& pEntity, bool openErasedEntity = false) const;
    Acad::ErrorStatus seek(AcDbObjectId id);
    Acad::ErrorStatus seek(const AcDbEntity* pEntity);

private:
    friend class AcDbBlockTableRecord;
    explicit AcDbBlockTableRecordIterator(const AcDbBlockTableRecord* block) : m_block(block) {}
    void skip(bool forward, bool skipDeleted);
    void prefetchAhead(bool forward) const;

    const AcDbBlockTableRecord* m_block;
    int m_index = 0;
};

// The names of the two layout blocks.
#define ACDB_MODEL_SPACE u"*Model_Space"
#define ACDB_PAPER_SPACE u"*Paper_Space"
