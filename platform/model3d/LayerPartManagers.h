#pragma once
// The registers of layer parts in a drawing (the working database when none
// is given): trades, components, media and storeys, each a dictionary of
// records (LayerPartRecords.h). A manager finds records by dictionary code
// and by layer short code, counts them, adds them and keeps the kind's
// active selection (an xrecord "<dictionary>_AKTIV" beside the kind's
// dictionary holding the selected code).

#include "platform/arx/AcDbObjectId.h"
#include "platform/mfc/CString.h"
#include "platform/mfc/CStringArray.h"

class AcDbDatabase;
class tvkLayerPartsBaseRecord;

class tvkBaseLayerPartManager {
public:
    virtual ~tvkBaseLayerPartManager() = default;

    int getCount(AcDbDatabase* pDb = nullptr) const;
    // The records in the dictionary's order (codes ignoring case).
    AcDbObjectIdArray getObjectIds(AcDbDatabase* pDb = nullptr) const;
    AcDbObjectId getAtDictkuerzel(const CString& code, AcDbDatabase* pDb = nullptr) const;
    // The first record whose layer short code is this one (case ignored).
    AcDbObjectId getAtLayerkuerzel(const CString& shortCode, AcDbDatabase* pDb = nullptr) const;
    // Fields of a record by id; empty when it cannot be opened.
    CString getLayerkuerzel(AcDbObjectId id) const;
    CString getBezeichnung(AcDbObjectId id) const;
    CString getDictkuerzel(AcDbObjectId id) const;

    AcDbObjectId getActSelection(AcDbDatabase* pDb = nullptr) const;
    // False when the id is no record of this kind.
    bool setActSelection(AcDbObjectId id);

    // Adds the record (not open) under its dictionary code; null when the
    // code is empty, taken, or the drawing refuses it.
    AcDbObjectId addRecord(const tvkLayerPartsBaseRecord& record, AcDbDatabase* pDb = nullptr) const;

    const char16_t* dictionaryName() const { return m_dictionary; }

protected:
    explicit tvkBaseLayerPartManager(const char16_t* dictionary) : m_dictionary(dictionary) {}
    // A new record of the manager's kind, for reading.
    virtual tvkLayerPartsBaseRecord* newRecord() const = 0;

private:
    const char16_t* m_dictionary;
};

class tvkGewerkeManager : public tvkBaseLayerPartManager {
public:
    static tvkGewerkeManager* instance();
    // The trade to use for a code: the code when the drawing has that
    // trade, else the active trade's code, else the code as given.
    static CString preferGewerk(const CString& code, AcDbDatabase* pDb = nullptr);
    // The catalogues switched on and off for the drawing.
    bool getActDeActivatedCatalogs(CStringArray& activated, CStringArray& deactivated,
                                   AcDbDatabase* pDb = nullptr) const;
    bool setActDeActivatedCatalogs(const CStringArray& activated, const CStringArray& deactivated,
                                   AcDbDatabase* pDb = nullptr) const;

protected:
    tvkGewerkeManager() : tvkBaseLayerPartManager(u"GEWERKE") {}
    tvkLayerPartsBaseRecord* newRecord() const override;
};

class tvkKomponentenManager : public tvkBaseLayerPartManager {
public:
    static tvkKomponentenManager* instance();

protected:
    tvkKomponentenManager() : tvkBaseLayerPartManager(u"KOMPONENTEN") {}
    tvkLayerPartsBaseRecord* newRecord() const override;
};

class tvkMedienManager : public tvkBaseLayerPartManager {
public:
    static tvkMedienManager* instance();

protected:
    tvkMedienManager() : tvkBaseLayerPartManager(u"MEDIEN") {}
    tvkLayerPartsBaseRecord* newRecord() const override;
};

class tvkGeschossRecord;

class tvkGeschossManager : public tvkBaseLayerPartManager {
public:
    static tvkGeschossManager* instance();
    // The storey with that number; null when there is none.
    AcDbObjectId getAtNummer(int number, AcDbDatabase* pDb = nullptr) const;
    // The storey that holds the level (millimetres): its base level at or
    // below it, its base level plus its height above it; null when none does.
    AcDbObjectId getAtLevel(double level, AcDbDatabase* pDb = nullptr) const;
    // Adds the storey with the number; null when the number or the key is taken.
    AcDbObjectId appendRec(tvkGeschossRecord& record, int number, AcDbDatabase* pDb = nullptr) const;
    // Sets every storey's base level: the sum of the heights of the storeys
    // with lower numbers (0 for the lowest).
    void updateRecordPoints(AcDbDatabase* pDb = nullptr) const;

protected:
    tvkGeschossManager() : tvkBaseLayerPartManager(u"GESCHOSSE") {}
    tvkLayerPartsBaseRecord* newRecord() const override;
};
