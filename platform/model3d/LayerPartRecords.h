#pragma once
// The records of the layer framework, kept in the drawing: one xrecord per
// layer part in the dictionary of its kind, "TVK_LAYERFRAMEWORK" of the
// named object dictionary holding "GEWERKE" (trades), "KOMPONENTEN"
// (components), "MEDIEN" (media) and "GESCHOSSE" (storeys). The entry name
// is the part's dictionary code ("H", "ZEICHNEN", "$OHNE$", a storey key).
//
// A record object is a view of one xrecord: open() reads it, holding the
// xrecord open in the mode asked (the database's open rules apply), and
// close() writes the changed fields back when it was opened for write and
// releases it. The items of the xrecord:
//   1 the kind ("GEWERK", "KOMPONENTE", "MEDIUM", "GESCHOSS")
//   300 layer short code   301 description   302 linetype
//   70 colour index   71 lineweight   290 active   291 second flag
//   trades: 303 layer standard text
//   storeys: 90 number, 40 height, 41 floor build-up, 42 suspended ceiling,
//   43 ceiling thickness, 44 base level (all in millimetres)
// Texts are stored escaped as the drawing variables' texts are.

#include "platform/arx/AcDb.h"
#include "platform/arx/AcDbObjectId.h"
#include "platform/arx/base/AcadErrorStatus.h"
#include "platform/mfc/CString.h"

class AcDbXrecord;
class RESBUFCLASS;
struct AcDbValueItem;

class tvkLayerPartsBaseRecord {
public:
    virtual ~tvkLayerPartsBaseRecord();
    tvkLayerPartsBaseRecord(const tvkLayerPartsBaseRecord&) = delete;
    tvkLayerPartsBaseRecord& operator=(const tvkLayerPartsBaseRecord&) = delete;

    // eNotThatKindOfClass (nothing left open) when the xrecord is no
    // record of this kind; a record open already is closed first.
    Acad::ErrorStatus open(AcDbObjectId id, AcDb::OpenMode mode);
    // Writes back (for write) and releases. A changed dictionary code
    // renames the entry; eDuplicateKey when the new code is taken (the
    // other fields are written all the same).
    Acad::ErrorStatus close();
    // Needs a write open: removes the record from its dictionary and the
    // drawing; the record object is closed afterwards.
    Acad::ErrorStatus erase();
    bool isOpen() const { return m_xrecord != nullptr; }
    AcDbObjectId objectId() const { return m_id; }

    const CString& getDictKuerzel() const { return m_dictKey; }
    void setDictKuerzel(const CString& key) { m_dictKey = key; }
    // The code that layer names carry.
    virtual CString getLayerkuerzel() const { return m_layerKey; }
    void setLayerkuerzel(const CString& code) { m_layerKey = code; }
    const CString& getBezeichnung() const { return m_description; }
    void setBezeichnung(const CString& text) { m_description = text; }
    int getColorIndex() const { return m_colour; }
    void setColorIndex(int colour) { m_colour = colour; }
    int getLineWeight() const { return m_lineWeight; }
    void setLineWeight(int weight) { m_lineWeight = weight; }
    const CString& getLinetype() const { return m_linetype; }
    void setLinetype(const CString& name) { m_linetype = name; }
    bool isActive() const { return m_active; }
    void setActive(bool active) { m_active = active; }
    bool getSecondFlag() const { return m_secondFlag; }
    void setSecondFlag(bool flag) { m_secondFlag = flag; }

    // The kind's name in the record and the kind's dictionary.
    const char16_t* kindName() const { return m_kind; }
    const char16_t* dictionaryName() const { return m_dictionary; }

    // The xrecord chain of the fields; the caller owns it.
    struct resbuf* toChain() const;

protected:
    tvkLayerPartsBaseRecord(const char16_t* kind, const char16_t* dictionary) : m_kind(kind), m_dictionary(dictionary) {}
    virtual void writeExtra(RESBUFCLASS& chain) const;
    virtual void readExtra(const AcDbValueItem& item);

private:
    bool read(const AcDbXrecord* record);

    const char16_t* m_kind;
    const char16_t* m_dictionary;
    AcDbObjectId m_id;
    AcDbXrecord* m_xrecord = nullptr;
    AcDb::OpenMode m_mode = AcDb::kForRead;
    CString m_openedKey;
    CString m_dictKey;
    CString m_layerKey;
    CString m_description;
    CString m_linetype;
    int m_colour = 7;
    int m_lineWeight = -3;
    bool m_active = true;
    bool m_secondFlag = false;
};

class tvkGewerkRecord : public tvkLayerPartsBaseRecord {
public:
    tvkGewerkRecord() : tvkLayerPartsBaseRecord(u"GEWERK", u"GEWERKE") {}
    const CString& getLayerStandard() const { return m_standard; }
    void setLayerStandard(const CString& text) { m_standard = text; }

protected:
    void writeExtra(RESBUFCLASS& chain) const override;
    void readExtra(const AcDbValueItem& item) override;

private:
    CString m_standard;
};

class tvkKomponenteRecord : public tvkLayerPartsBaseRecord {
public:
    tvkKomponenteRecord() : tvkLayerPartsBaseRecord(u"KOMPONENTE", u"KOMPONENTEN") {}
};

class tvkMediumRecord : public tvkLayerPartsBaseRecord {
public:
    tvkMediumRecord() : tvkLayerPartsBaseRecord(u"MEDIUM", u"MEDIEN") {}
};

class tvkGeschossRecord : public tvkLayerPartsBaseRecord {
public:
    tvkGeschossRecord() : tvkLayerPartsBaseRecord(u"GESCHOSS", u"GESCHOSSE") {}
    // A storey's layer code is its key unless it has a code of its own.
    CString getLayerkuerzel() const override;

    int getNummer() const { return m_number; }
    void setNummer(int number) { m_number = number; }
    double Height = 0.0;
    double Bodenaufbau = 0.0;
    double Abhangdecke = 0.0;
    double Deckendicke = 0.0;
    // The height of the storey's floor, as updateRecordPoints sets it.
    double BaseLevel = 0.0;

protected:
    void writeExtra(RESBUFCLASS& chain) const override;
    void readExtra(const AcDbValueItem& item) override;

private:
    int m_number = 0;
};
