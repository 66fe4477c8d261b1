// Application names, extended data, object records, the keys of the
// drawing's "Torvek" dictionary, block attributes and dynamic properties.
#include "cadadapter/CadWrapperImpl.h"

#include "cadadapter/ObjectAccess.h"
#include "platform/arx/AcDbAttribute.h"
#include "platform/arx/AcDbDatabase.h"
#include "platform/arx/AcDbDictionary.h"
#include "platform/arx/AcDbXrecord.h"
#include "platform/arx/base/AcutWcMatch.h"
#include "platform/cadkit/DbHelpers.h"

#include <QByteArray>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

using Adapter::Opened;

// The number a key text begins with, as the C run time reads it (0 for none).
double LeadingNumber(const CString& text)
{
    // The byte array is kept in a local because strtod reads from its buffer. "12a" gives 12,
    // "abc" gives 0, and "1e3" is read as 1000 since strtod accepts exponents.
    const QByteArray latin = text.ToQString().toLatin1();
    return std::strtod(latin.constData(), nullptr);
}

CString WithoutPlus(const ACHAR* tag)
{
    CString text(tag);
    // Removes every plus, not just one at the end: "A+B+" becomes "AB".
    text.Remove(u'+');
    return text;
}

} // namespace

bool CadWrapperImpl::RegisterApplication(const ACHAR* appName)
{
    if (!appName || !*appName) return false;
    return DbRegApp(CString(appName)) == RTNORM;
}

// Replaces the contents of `items` and answers true only if at least one item was found, so an
// object without matching data looks like a failed read.
bool CadWrapperImpl::GetXData(const CString& handle, ResultBufferList& items, const ACHAR* appName)
{
    items.Clear();
    Opened<AcDbObject> object(handle, AcDb::kForRead);
    if (!object) return false;
    // An empty name is refused, whereas a null one is passed on; in ObjectARX null asks for the
    // data of all applications.
    if (appName && !*appName) return false;
    resbuf* data = object->xData(appName);
    object.close();
    items.CopyFrom(data);
    // The chain from xData belongs to this method. It is released only after its contents have
    // been taken into `items`.
    acutRelRb(data);
    return !items.IsEmpty();
}

bool CadWrapperImpl::SetXData(const CString& handle, const ResultBufferList& items)
{
    // A list that yields no chain is refused before the object is opened for writing.
    resbuf* chain = items.ToChain();
    if (!chain) return false;
    bool done = false;
    {
        Opened<AcDbObject> object(handle, AcDb::kForWrite);
        done = object && object->setXData(chain) == Acad::eOk;
    }
    // Runs whether or not the write succeeded, as this method owns the chain, and after the inner
    // scope has closed the object.
    ResultBufferList::FreeChain(chain);
    return done;
}

// Walks from the object to its extension dictionary, on to "TorvekObjectDict", and there to the
// record under `key`. Each scope carries only an id onwards, so every object is closed before the
// next one opens. On any failure `items` stays empty and `kind` is unchanged.
bool CadWrapperImpl::GetObjectRecord(const CString& handle, const CString& key, ResultBufferList& items, int& kind)
{
    items.Clear();
    AcDbObjectId dictionaryId;
    {
        Opened<AcDbObject> object(handle, AcDb::kForRead);
        if (!object) return false;
        dictionaryId = object->extensionDictionary();
    }
    AcDbObjectId ownId;
    {
        Opened<AcDbDictionary> extension(dictionaryId, AcDb::kForRead);
        if (!extension || extension->getAt(u"TorvekObjectDict", ownId) != Acad::eOk) return false;
    }
    AcDbObjectId recordId;
    {
        Opened<AcDbDictionary> own(ownId, AcDb::kForRead);
        if (!own || key.IsEmpty() || own->getAt(key.GetString(), recordId) != Acad::eOk) return false;
    }
    resbuf* chain = nullptr;
    {
        Opened<AcDbXrecord> record(recordId, AcDb::kForRead);
        if (!record || record->rbChain(&chain) != Acad::eOk) return false;
    }
    // The record must begin with an item of type 90 that holds the kind. The items (90, 3), (1,
    // "x") give kind 3 and leave only (1, "x") in `items`.
    const bool hasKind = chain && chain->restype == 90;
    if (hasKind) {
        kind = static_cast<int>(chain->resval.rlong);
        items.CopyFrom(chain);
        items.RemoveAt(0);
        items.ResetCurrent();
    }
    acutRelRb(chain);
    return hasKind;
}

// Empties `keys`, then fills it with the matching names, shortened by the prefix and sorted. The
// result is their number; 0 also stands for a missing database or dictionary.
int CadWrapperImpl::GetDictionaryKeys(CString pattern, CStringList& keys)
{
    keys.RemoveAll();
    AcDbDatabase* db = Adapter::WorkingDatabase();
    if (!db) return 0;
    AcDbObjectId torvekId;
    {
        AcDbDictionary* named = nullptr;
        if (db->getNamedObjectsDictionary(named, AcDb::kForRead) != Acad::eOk) return 0;
        const bool found = named->getAt(u"Torvek", torvekId) == Acad::eOk;
        // This dictionary is held by a raw pointer, so it must be closed by hand, and before the
        // return for a missing entry.
        named->close();
        if (!found) return 0;
    }
    // Holds the shortened names: with the pattern "NET_*", 4 characters are cut and "NET_12" is
    // kept as "12". An empty pattern cuts nothing.
    std::vector<CString> found;
    {
        Opened<AcDbDictionary> torvek(torvekId, AcDb::kForRead);
        if (!torvek) return 0;
        // The pattern's fixed prefix is cut: all but its final character.
        const int cut = std::max(0, pattern.GetLength() - 1);
        std::unique_ptr<AcDbDictionaryIterator> it(torvek->newIterator());
        for (; it && !it->done(); it->next())
            if (acutWcMatchEx(it->name(), pattern.GetString(), true) == RTNORM)
                found.push_back(CString(it->name()).Mid(cut));
    }
    // Sorts by leading number and then by text, so "10", "2a", "2" become "2", "2a", "10"; a plain
    // text order would put "10" first.
    std::stable_sort(found.begin(), found.end(), [](const CString& a, const CString& b) {
        const double na = LeadingNumber(a), nb = LeadingNumber(b);
        if (na != nb) return na < nb;
        return a.ToQString() < b.ToQString();
    });
    for (const CString& k : found) keys.AddTail(k);
    return static_cast<int>(keys.GetCount());
}

// The tag must match exactly, including case and any plus. The first match wins, and `text` is
// already empty when false is returned.
bool CadWrapperImpl::GetAttributeText(const CString& handle, const ACHAR* tag, CString& text)
{
    text.Empty();
    if (!tag || !*tag) return false;
    const AcDbObjectIdArray ids = Adapter::AttributeIds(handle);
    for (int i = 0; i < ids.length(); ++i) {
        const AcDbObjectId id = ids[i];
        Opened<AcDbAttribute> attribute(id, AcDb::kForRead);
        if (!attribute || CString(attribute->tagConst()) != CString(tag)) continue;
        text = CString(attribute->textStringConst());
        return true;
    }
    return false;
}

bool CadWrapperImpl::SetAttributeText(const CString& handle, const ACHAR* tag, const ACHAR* text)
{
    // Null is refused as the new text, but an empty text is allowed and clears the attribute.
    if (!tag || !*tag || !text) return false;
    const AcDbObjectIdArray ids = Adapter::AttributeIds(handle);
    for (int i = 0; i < ids.length(); ++i) {
        const AcDbObjectId id = ids[i];
        Opened<AcDbAttribute> attribute(id, AcDb::kForWrite);
        if (!attribute || CString(attribute->tagConst()) != CString(tag)) continue;
        // Only the first attribute with this tag is written, and its result is final: a failed
        // write does not move on to a later one with the same tag.
        return attribute->setTextString(text) == Acad::eOk;
    }
    return false;
}

// Replaces the list with one record per attribute that can be opened; the others are skipped.
// False means that the list ended up empty.
bool CadWrapperImpl::GetBlockAttributes(const CString& handle, CArray<tvkAttribute>& attributes)
{
    attributes.RemoveAll();
    const AcDbObjectIdArray ids = Adapter::AttributeIds(handle);
    for (int i = 0; i < ids.length(); ++i) {
        const AcDbObjectId id = ids[i];
        Opened<AcDbAttribute> attribute(id, AcDb::kForRead);
        if (!attribute) continue;
        tvkAttribute record;
        // Names are listed without plus signs, while GetAttributeText and SetAttributeText compare
        // the raw tag. An attribute tagged "DN+" appears here as "DN" but is found there only as
        // "DN+".
        record.name = WithoutPlus(attribute->tagConst());
        record.text = CString(attribute->textStringConst());
        record.kind = tvkAttribute::kText;
        record.precision = 0;
        attributes.Add(record);
    }
    return attributes.GetSize() > 0;
}

// Our drawing database has no dynamic block definitions.
bool CadWrapperImpl::GetDynamicBlockProperty(const CString&, const CString&, double&) { return false; }
