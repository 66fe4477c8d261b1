#pragma once
// The base of everything stored in a drawing database. An object belongs to
// a database once it is added (appended to a block, added to a table or a
// dictionary, or added with AcDbDatabase::addAcDbObject); from then on the
// database owns it and it is reached through acdbOpenObject and released
// with close(). An object that was never added is owned by its creator
// (who deletes it) and can be changed freely.
//
// Open rules: any number of readers or one writer; notify opens are always
// allowed. Changing an object needs it open for write; a setter called on an
// object open only for read changes nothing and answers eNotOpenForWrite.

#include "platform/arx/AcDb.h"
#include "platform/arx/AcDbDxfFiler.h"
#include "platform/arx/AcDbObjectId.h"
#include "platform/arx/AcDbStub.h"
#include "platform/arx/AcDbValueItem.h"
#include "platform/arx/AcRxClass.h"
#include "platform/arx/ResBuf.h"

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

class AcDbDatabase;
class AcDbDictionary;

class AcDbObject : public AcRxObject {
public:
    ACRX_DECLARE_MEMBERS(AcDbObject);
    AcDbObject();
    ~AcDbObject() override;
    AcDbObject(const AcDbObject&) = delete;
    AcDbObject& operator=(const AcDbObject&) = delete;
    // Objects are made in the working database's pool (ArxObjectPool.h), so
    // that a drawing's objects lie together; deleting one gives its room back.
    static void* operator new(std::size_t size);
    static void operator delete(void* p, std::size_t size);

    AcDbObjectId objectId() const { return AcDbObjectId(m_stub); }
    AcDbObjectId ownerId() const { return m_ownerId; }
    virtual Acad::ErrorStatus setOwnerId(AcDbObjectId ownerId);
    void getAcDbHandle(AcDbHandle& handle) const;
    AcDbHandle handle() const;
    // The database the object belongs to; null before it is added.
    AcDbDatabase* database() const { return m_stub ? m_stub->database : nullptr; }
    // The object's database, or the working database while it has none.
    AcDbDatabase* databaseOrWorking() const;

    bool isNewObject() const { return m_stub == nullptr; }
    bool isReadEnabled() const;
    bool isWriteEnabled() const { return writeAllowed(); }
    bool isNotifyEnabled() const;
    bool isErased() const { return m_stub && m_stub->erased; }

    // Releases one open of the object. A write open marks the drawing
    // modified. eNotInDatabase for an object that was never added (its
    // creator deletes it), eNotOpenForRead when it is not open.
    Acad::ErrorStatus close();
    // The only reader becomes the writer; eWasOpenedForRead while other
    // readers hold it.
    Acad::ErrorStatus upgradeOpen();
    Acad::ErrorStatus downgradeOpen();

    // Needs a write open. Erasing an erased object gives eWasErased,
    // un-erasing one that is not erased eWasNotErased.
    Acad::ErrorStatus erase(bool erasing = true);

    // Extended data of one application (all applications for null), as a
    // chain starting with its group 1001; null when there is none. The
    // caller frees it with acutRelRb.
    resbuf* xData(const ACHAR* regappName = nullptr) const;
    // Replaces the records of the applications the chain names (a group 1001
    // followed by nothing removes that application's record). Every name must
    // be registered in the database (eRegappIdNotFound); values must be
    // extended-data groups (1000 to 1071) with binary chunks of at most 127
    // bytes (eInvalidInput). Nothing changes when the chain is refused.
    virtual Acad::ErrorStatus setXData(const resbuf* xdata);
    // Applications with a record on this object, in the order stored.
    AcDbObjectIdArray xDataApplications() const;

    AcDbObjectId extensionDictionary() const { return m_rare ? m_rare->extDictionary : AcDbObjectId(); }
    // Needs a write open and a database; eAlreadyInDb when one exists.
    Acad::ErrorStatus createExtensionDictionary();
    // Erases an empty extension dictionary; eNotApplicable when it holds entries.
    Acad::ErrorStatus releaseExtensionDictionary();

    // DXF groups of the object after its type group. The base writes the
    // handle, the extension dictionary and the owner.
    virtual Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer);
    virtual Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const;

    // A copy that belongs to no database (same class, same content, no
    // extended data owner links); the caller owns it.
    AcRxObject* clone() const override;
    Acad::ErrorStatus copyFrom(const AcRxObject* other) override;

    // ---- internals of the database engine
    AcDbStub* stub() const { return m_stub; }
    void attachStub(AcDbStub* stub) { m_stub = stub; }
    void setOwnerIdInternal(AcDbObjectId id) { m_ownerId = id; }
    void setExtensionDictionaryInternal(AcDbObjectId id)
    {
        if (m_rare || !id.isNull()) rare().extDictionary = id;
    }
    const std::vector<AcDbXDataRecord>* xdataRecords() const { return m_rare ? m_rare->xdata.get() : nullptr; }
    std::vector<AcDbXDataRecord>& xdataRecordsForWrite();
    // One group of the object's DXF; false when the group is not this
    // class's (the base then skips it). subclass is the last marker read.
    virtual bool dxfInItem(AcDbDxfFiler* filer, const AcDbDxfItem& item, std::string_view subclass);
    // Called when the built-in groups have been read (points kept in plane
    // coordinates are turned into world coordinates here).
    virtual void dxfInDone(AcDbDxfFiler* filer);
    // Whether a subclass marker belongs to the built-in part of the class
    // chain; reading stops at others, for a module's class to continue.
    virtual bool isOwnSubclassMarker(std::string_view marker) const;
    // Objects this object owns outright (attributes, vertices) that go with
    // it when it is erased or written.
    virtual void getOwnedSubObjects(std::vector<AcDbStub*>& out) const;
    // The type name of group 0 in a file ("LINE"); the class's DXF name.
    virtual std::string dxfTypeName() const;
    // Whether the object reads its extended data itself (kept-as-read objects).
    virtual bool readsOwnExtendedData() const { return false; }
    // Called after the object was added to a database.
    virtual void onAddedToDatabase() {}
    // Whether writing needs a write open (false while the reader builds it).
    bool writeAllowed() const { return !m_stub || m_stub->writer || m_building; }
    void setBuilding(bool building) { m_building = building; }

protected:
    // eNotOpenForWrite unless the object may be changed.
    Acad::ErrorStatus checkWrite() const { return writeAllowed() ? Acad::eOk : Acad::eNotOpenForWrite; }
    virtual void subErase(bool erasing);

private:
    // What few objects have, behind one pointer: every object (a drawing
    // makes them by the hundred thousand) is 8 bytes smaller.
    struct Rare {
        AcDbObjectId extDictionary;
        std::unique_ptr<std::vector<AcDbXDataRecord>> xdata;
    };
    Rare& rare();

    AcDbStub* m_stub = nullptr;
    AcDbObjectId m_ownerId;
    std::unique_ptr<Rare> m_rare;
    bool m_building = false;
};

// Opens the object behind the id. eNullObjectId for a null id,
// ePermanentlyErased when no object stands behind it, eWasErased for an
// erased object unless openErased; for read eWasOpenedForWrite while a writer
// holds it; for write eWasOpenedForWrite / eWasOpenedForRead while anybody
// holds it.
Acad::ErrorStatus acdbOpenObject(AcDbObject*& obj, AcDbObjectId id, AcDb::OpenMode mode, bool openErased = false);
Acad::ErrorStatus acdbOpenAcDbObject(AcDbObject*& obj, AcDbObjectId id, AcDb::OpenMode mode, bool openErased = false);

// The typed form: eNotThatKindOfClass (nothing left open) when the object is
// not a T.
template <typename T>
Acad::ErrorStatus acdbOpenObject(T*& obj, AcDbObjectId id, AcDb::OpenMode mode, bool openErased = false)
{
    obj = nullptr;
    AcDbObject* p = nullptr;
    const Acad::ErrorStatus es = acdbOpenObject(p, id, mode, openErased);
    if (es != Acad::eOk) return es;
    T* typed = T::cast(p);
    if (!typed) {
        p->close();
        return Acad::eNotThatKindOfClass;
    }
    obj = typed;
    return Acad::eOk;
}

// Objects still open in any database (every open not yet closed).
int acdbOpenObjectCount();
