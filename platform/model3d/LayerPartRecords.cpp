/*
 * Maps the fields of a layer part to a chain of coded items and back. Opening checks the kind,
 * fills the fields and keeps the xrecord open; closing after a write open stores all fields again
 * and then renames the dictionary entry if the code was changed. Derived kinds add their own items
 * through a pair of hooks, one called while the chain is built and one for each code the base does
 * not know. Changes to the fields reach the drawing only through close or, for a new record,
 * through the chain.
 */
#include "platform/model3d/LayerPartRecords.h"

#include "platform/arx/AcDbDictionary.h"
#include "platform/arx/AcDbXrecord.h"
#include "platform/arx/ArxText.h"
#include "platform/cadkit/RESBUFCLASS.h"
#include "platform/cadkit/TorvekVarRecord.h"

namespace {

// Must stay the counterpart of loaded; the managers' text lists use the same form.
CString stored(const CString& text) { return "|" + escapeVarText(text) + "|"; }
CString loaded(const AcDbValueItem& item) { return unescapeVarText(CString(item.text)); }

// The name of the entry in its owning dictionary; empty when none.
CString entryName(AcDbObjectId dictionaryId, AcDbObjectId id)
{
    AcDbDictionary* dict = nullptr;
    if (acdbOpenObject(dict, dictionaryId, AcDb::kForRead) != Acad::eOk) return CString();
    ACHAR* name = nullptr;
    CString out;
    if (dict->nameAt(id, name) == Acad::eOk) {
        out = CString(name);
        // nameAt allocates the name for the caller, so it is freed once copied.
        acutDelString(name);
    }
    dict->close();
    return out;
}

} // namespace

tvkLayerPartsBaseRecord::~tvkLayerPartsBaseRecord()
{
    // Only releases the xrecord: field changes are lost unless close() ran before.
    if (m_xrecord) m_xrecord->close();
}

resbuf* tvkLayerPartsBaseRecord::toChain() const
{
    RESBUFCLASS chain;
    // Has to stay the first item, because read() tests the kind at index 0.
    chain.Add(1, CString(m_kind));
    chain.Add(300, stored(m_layerKey));
    chain.Add(301, stored(m_description));
    chain.Add(302, stored(m_linetype));
    chain.Add(70, m_colour);
    chain.Add(71, m_lineWeight);
    chain.Add(290, m_active ? 1 : 0);
    chain.Add(291, m_secondFlag ? 1 : 0);
    writeExtra(chain);
    return chain.Detach();
}

void tvkLayerPartsBaseRecord::writeExtra(RESBUFCLASS&) const {}
void tvkLayerPartsBaseRecord::readExtra(const AcDbValueItem&) {}

bool tvkLayerPartsBaseRecord::read(const AcDbXrecord* record)
{
    const auto& items = record->items();
    // Tested before any field is assigned, so a record of the wrong kind leaves the object's
    // fields untouched.
    if (items.empty() || items[0].code != 1 || items[0].text != std::u16string(m_kind)) return false;
    for (size_t i = 1; i < items.size(); ++i) {
        const AcDbValueItem& item = items[i];
        switch (item.code) {
        case 300: m_layerKey = loaded(item); break;
        case 301: m_description = loaded(item); break;
        case 302: m_linetype = loaded(item); break;
        case 70: m_colour = static_cast<int>(item.integer); break;
        case 71: m_lineWeight = static_cast<int>(item.integer); break;
        case 290: m_active = item.integer != 0; break;
        case 291: m_secondFlag = item.integer != 0; break;
        // A derived kind sees only codes not handled above, so its extra items must not reuse 300
        // to 302, 70, 71, 290 or 291.
        default: readExtra(item); break;
        }
    }
    return true;
}

Acad::ErrorStatus tvkLayerPartsBaseRecord::open(AcDbObjectId id, AcDb::OpenMode mode)
{
    // Goes through the full close, so pending changes of a record open for write are stored before
    // the object turns to the next one.
    if (m_xrecord) close();
    AcDbXrecord* record = nullptr;
    if (const Acad::ErrorStatus es = acdbOpenObject(record, id, mode); es != Acad::eOk) return es;
    if (!read(record)) {
        record->close();
        return Acad::eNotThatKindOfClass;
    }
    m_xrecord = record;
    m_mode = mode;
    m_id = id;
    // The key is not among the items; it comes from the owning dictionary. The second copy lets
    // close() detect a rename.
    m_dictKey = m_openedKey = entryName(record->ownerId(), id);
    return Acad::eOk;
}

Acad::ErrorStatus tvkLayerPartsBaseRecord::close()
{
    if (!m_xrecord) return Acad::eNotOpenForRead;
    Acad::ErrorStatus result = Acad::eOk;
    if (m_mode == AcDb::kForWrite) {
        // The chain is built from all fields, changed or not, so items that neither the base nor
        // the derived kind reads are not carried over.
        resbuf* chain = toChain();
        result = m_xrecord->setFromRbChain(*chain);
        acutRelRb(chain);
    }
    // Fetched while the xrecord is still open; the rename below needs it after the release.
    const AcDbObjectId owner = m_xrecord->ownerId();
    m_xrecord->close();
    m_xrecord = nullptr;
    if (m_mode == AcDb::kForWrite && !m_dictKey.IsEmpty() && m_dictKey != m_openedKey) {
        AcDbDictionary* dict = nullptr;
        if (acdbOpenObject(dict, owner, AcDb::kForWrite) == Acad::eOk) {
            // Keys ignore case, so for a change from "eg" to "EG" has() finds the entry itself;
            // the comparison lets that rename pass. The fields were stored above, so a duplicate
            // key costs only the rename.
            if (dict->has(m_dictKey.GetString()) && m_dictKey.CompareNoCase(m_openedKey) != 0)
                result = Acad::eDuplicateKey;
            else if (dict->setName(m_openedKey.GetString(), m_dictKey.GetString()) != Acad::eOk)
                result = Acad::eInvalidKey;
            dict->close();
        }
    }
    return result;
}

Acad::ErrorStatus tvkLayerPartsBaseRecord::erase()
{
    if (!m_xrecord) return Acad::eNotOpenForRead;
    if (m_mode != AcDb::kForWrite) return Acad::eNotOpenForWrite;
    // Taken before the xrecord is erased and closed, since the dictionary entry is removed
    // afterwards.
    const AcDbObjectId owner = m_xrecord->ownerId();
    Acad::ErrorStatus es = m_xrecord->erase();
    m_xrecord->close();
    m_xrecord = nullptr;
    AcDbDictionary* dict = nullptr;
    if (es == Acad::eOk && acdbOpenObject(dict, owner, AcDb::kForWrite) == Acad::eOk) {
        dict->remove(m_id);
        dict->close();
    }
    return es;
}

void tvkGewerkRecord::writeExtra(RESBUFCLASS& chain) const { chain.Add(303, stored(m_standard)); }

void tvkGewerkRecord::readExtra(const AcDbValueItem& item)
{
    // Other codes are ignored, so an unknown item does not make the record unreadable.
    if (item.code == 303) m_standard = loaded(item);
}

CString tvkGeschossRecord::getLayerkuerzel() const
{
    const CString own = tvkLayerPartsBaseRecord::getLayerkuerzel();
    // The fallback is computed on reading and never stored: item 300 stays empty, and the layer
    // code follows a later change of the key.
    return own.IsEmpty() ? getDictKuerzel() : own;
}

void tvkGeschossRecord::writeExtra(RESBUFCLASS& chain) const
{
    // Codes here and in readExtra must match pairwise; 90 holds an integer, 40 to 44 hold reals.
    chain.Add(90, m_number);
    chain.Add(40, Height);
    chain.Add(41, Bodenaufbau);
    chain.Add(42, Abhangdecke);
    chain.Add(43, Deckendicke);
    chain.Add(44, BaseLevel);
}

void tvkGeschossRecord::readExtra(const AcDbValueItem& item)
{
    switch (item.code) {
    case 90: m_number = static_cast<int>(item.integer); break;
    case 40: Height = item.real[0]; break;
    case 41: Bodenaufbau = item.real[0]; break;
    case 42: Abhangdecke = item.real[0]; break;
    case 43: Deckendicke = item.real[0]; break;
    case 44: BaseLevel = item.real[0]; break;
    default: break;
    }
}
