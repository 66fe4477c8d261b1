#pragma once
// A dictionary: objects by name (names unique without regard to case),
// iterated in name order. The dictionary owns its entries. The named object
// dictionary of a database and the extension dictionaries of objects are
// dictionaries.

#include "platform/arx/AcDbObject.h"

#include <map>
#include <string>

class AcDbDictionaryIterator;

class AcDbDictionary : public AcDbObject {
public:
    ACRX_DECLARE_MEMBERS(AcDbDictionary);
    AcDbDictionary();
    ~AcDbDictionary() override;

    Acad::ErrorStatus getAt(const ACHAR* entryName, AcDbObject*& entryObj, AcDb::OpenMode mode) const;
    Acad::ErrorStatus getAt(const ACHAR* entryName, AcDbObjectId& entryObj) const;
    // The entry's name; eKeyNotFound when the id is no entry of this dictionary.
    Acad::ErrorStatus nameAt(AcDbObjectId objId, ACHAR*& name) const;
    bool has(const ACHAR* entryName) const;
    bool has(AcDbObjectId objId) const;
    Adesk::UInt32 numEntries() const;

    // Adds a new object under the name (or puts it in place of the entry of
    // that name, which is erased). The dictionary must be open for write and
    // in a database; the object must be new and is open for write afterwards.
    Acad::ErrorStatus setAt(const ACHAR* srchKey, AcDbObject* newValue, AcDbObjectId& retObjId);
    // Takes the entry out (the object stays, without an owner).
    Acad::ErrorStatus remove(const ACHAR* key);
    Acad::ErrorStatus remove(const ACHAR* key, AcDbObjectId& returnId);
    Acad::ErrorStatus remove(AcDbObjectId objId);
    Acad::ErrorStatus setName(const ACHAR* oldName, const ACHAR* newName);

    bool isTreatElementsAsHard() const { return m_hard; }
    void setTreatElementsAsHard(bool doIt) { m_hard = doIt; }
    Adesk::Int16 mergeStyle() const { return m_mergeStyle; }
    void setMergeStyle(Adesk::Int16 style) { m_mergeStyle = style; }

    // The caller deletes the iterator.
    AcDbDictionaryIterator* newIterator() const;

    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
    bool dxfInItem(AcDbDxfFiler* filer, const AcDbDxfItem& item, std::string_view subclass) override;
    bool isOwnSubclassMarker(std::string_view marker) const override;
    void getOwnedSubObjects(std::vector<AcDbStub*>& out) const override;

    struct Entry {
        std::u16string name;
        AcDbStub* object;
    };
    // Entries by lower-case name, erased objects included.
    const std::map<std::u16string, Entry>& entries() const { return m_entries; }
    void setAtInternal(const std::u16string& name, AcDbStub* object);

private:
    std::map<std::u16string, Entry> m_entries;
    std::u16string m_pendingName;
    bool m_hard = false;
    Adesk::Int16 m_mergeStyle = 1;
};

class AcDbDictionaryIterator {
public:
    const ACHAR* name() const;
    AcDbObjectId objectId() const;
    Acad::ErrorStatus getObject(AcDbObject*& pObject, AcDb::OpenMode openMode = AcDb::kForRead);
    bool done() const;
    bool next();
    bool setPosition(AcDbObjectId objId);

private:
    friend class AcDbDictionary;
    explicit AcDbDictionaryIterator(const AcDbDictionary* dict);
    void skipErased();

    const AcDbDictionary* m_dict;
    std::map<std::u16string, AcDbDictionary::Entry>::const_iterator m_it;
};
