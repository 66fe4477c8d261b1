/*
 * Hands out a range of DXF pairs one by one and resolves the handles and names in them to objects
 * of the database. A reference whose target does not exist is no error: it is counted by kind,
 * replaced by a default where there is one, and reported at the end by missingReferenceNotes.
 */
#include "platform/arx/DxfFileInFiler.h"

#include "platform/arx/AcDbDatabase.h"
#include "platform/arx/ArxRecords.h"
#include "platform/arx/DxfNumbers.h"
#include "platform/arx/DxfText.h"

bool DxfFileInFiler::nextItem(AcDbDxfItem& item)
{
    if (m_pos >= m_end) {
        // One past the end, so that pushBackItem returns to m_end and the next call fails again;
        // otherwise it would bring back the last pair.
        m_pos = m_end + 1; // a push-back after the end stays at the end
        return false;
    }
    const DxfPair& p = m_pairs[m_pos++];
    item.code = p.code;
    item.value = p.value;
    item.ref = nullptr;
    item.hasRef = false;
    return true;
}

void DxfFileInFiler::pushBackItem()
{
    if (m_pos > m_begin) --m_pos;
}

std::u16string DxfFileInFiler::decodeText(std::string_view raw) const { return dxfDecodeText(raw, m_ansi); }

// Returns 0 both for a null handle and for text that is no handle; the error set on the filer
// tells the two apart. The message quotes at most 40 characters of the value.
Adesk::UInt64 DxfFileInFiler::handleValueOf(const AcDbDxfItem& item)
{
    Adesk::UInt64 h = 0;
    if (!dxfParseHandle(item.value, h)) {
        setError(Acad::eBadDxfFile,
                 "Gruppe " + std::to_string(item.code) + ": \"" + std::string(item.value.substr(0, 40)) + "\" ist kein Handle.");
        return 0;
    }
    return h;
}

AcDbObjectId DxfFileInFiler::referenceOf(const AcDbDxfItem& item)
{
    return referenceOrDefault(item, AcDbReferenceKind::kObject);
}

AcDbObjectId DxfFileInFiler::referenceOrDefault(const AcDbDxfItem& item, AcDbReferenceKind kind)
{
    const Adesk::UInt64 h = handleValueOf(item);
    // A null reference is legitimate and is not counted as missing.
    if (h == 0) return AcDbObjectId::kNull;
    if (AcDbStub* s = stubOf(h)) return AcDbObjectId(s);
    // Other programs leave references to objects they did not write (plot
    // styles above all); every CAD program opens such files.
    noteMissing(item.code, kind);
    return defaultOf(kind);
}

// The database's own handles come first; an alias counts only where the database has no object
// under that handle.
AcDbStub* DxfFileInFiler::stubOf(Adesk::UInt64 handle) const
{
    if (AcDbStub* s = m_db->stubOfHandle(handle)) return s;
    const auto alias = m_aliases.find(handle);
    return alias == m_aliases.end() ? nullptr : alias->second;
}

// True only for a pointer group with a readable, non-zero handle that leads nowhere, and the miss
// is then counted. Unlike handleValueOf it sets no error for unreadable text.
bool DxfFileInFiler::refersToMissing(const AcDbDxfItem& item)
{
    const int c = item.code;
    if (!dxfIsPointerCode(c)) return false;
    Adesk::UInt64 h = 0;
    // Kept groups need not be handles; only what reads as one is looked up.
    if (!dxfParseHandle(item.value, h) || h == 0 || stubOf(h)) return false;
    noteMissing(c, c >= 390 && c <= 399 ? AcDbReferenceKind::kPlotStyle : AcDbReferenceKind::kObject);
    return true;
}

namespace {

// The noun of the note on a kind of reference.
const char* missingKindName(int code, AcDbReferenceKind kind)
{
    switch (kind) {
    case AcDbReferenceKind::kPlotStyle: return "Plotstil";
    case AcDbReferenceKind::kLinetype: return "Linientyp";
    case AcDbReferenceKind::kTextStyle: return "Textstil";
    case AcDbReferenceKind::kLayer: return "Layer";
    case AcDbReferenceKind::kMaterial: return "Material";
    case AcDbReferenceKind::kObject: break;
    }
    // For a plain object the group code narrows the noun: 330 gives "Besitzer", 360 "Besitz", 340
    // "Objekt".
    if (code >= 390 && code <= 399) return "Plotstil";
    if (code >= 330 && code <= 339) return "Besitzer";
    if (code >= 350 && code <= 369) return "Besitz";
    return "Objekt";
}

} // namespace

void DxfFileInFiler::noteMissing(int code, AcDbReferenceKind kind)
{
    std::string key = missingKindName(code, kind);
    // Kinds with a stand-in say so in their note.
    if (kind != AcDbReferenceKind::kObject && !defaultOf(kind).isNull()) key += '+';
    ++m_missing[key];
}

AcDbObjectId DxfFileInFiler::defaultOf(AcDbReferenceKind kind) const
{
    // The one rule for every kind: the database's standard record where it
    // has one; for plot styles the file's default. Materials are not
    // modelled: none.
    switch (kind) {
    case AcDbReferenceKind::kPlotStyle: return m_plotStyleDefault;
    case AcDbReferenceKind::kLinetype: return arxFindRecord(m_db, AcDbRecordKind::kLinetype, u"ByLayer");
    case AcDbReferenceKind::kTextStyle: return arxFindRecord(m_db, AcDbRecordKind::kTextStyle, u"Standard");
    case AcDbReferenceKind::kLayer: return arxFindRecord(m_db, AcDbRecordKind::kLayer, u"0");
    default: return AcDbObjectId::kNull;
    }
}

std::vector<std::string> DxfFileInFiler::missingReferenceNotes() const
{
    std::vector<std::string> notes;
    for (const auto& [key, count] : m_missing) {
        // The key is never empty, since every noun has letters. "Layer+" counted twice gives "2
        // Layer-Verweise auf fehlende Objekte wurden entfernt; es gilt der Standard der
        // Zeichnung."
        const bool stand = key.back() == '+';
        const std::string noun = stand ? key.substr(0, key.size() - 1) : key;
        std::string n = std::to_string(count) + " " + noun + (count == 1 ? "-Verweis" : "-Verweise") +
                        " auf fehlende Objekte " + (count == 1 ? "wurde" : "wurden") + " entfernt";
        n += stand ? "; es gilt der Standard der Zeichnung." : ".";
        notes.push_back(std::move(n));
    }
    return notes;
}

AcDbObjectId DxfFileInFiler::recordByName(int kind, const AcDbDxfItem& item)
{
    // The kind goes in front as one character, so equal names in different tables do not collide:
    // kind 1 and "ABC" give "1ABC". The name is kept undecoded, which spares a repeated name both
    // the decoding and the search.
    std::string key(1, static_cast<char>('0' + kind));
    key.append(item.value);
    const auto it = m_names.find(key);
    if (it != m_names.end()) return it->second;
    const AcDbObjectId id = arxFindRecord(m_db, static_cast<AcDbRecordKind>(kind), decodeText(item.value));
    // A failed search is not remembered, so a record added later is still found.
    if (!id.isNull()) m_names.emplace(std::move(key), id);
    return id;
}
