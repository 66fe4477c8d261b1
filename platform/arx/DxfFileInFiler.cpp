#include "platform/arx/DxfFileInFiler.h"

#include "platform/arx/AcDbDatabase.h"
#include "platform/arx/ArxRecords.h"
#include "platform/arx/DxfText.h"

bool DxfFileInFiler::nextItem(AcDbDxfItem& item)
{
    if (m_pos >= m_end) {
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

std::u16string DxfFileInFiler::decodeText(std::string_view raw) const { return dxfDecodeText(raw, m_utf8); }

AcDbObjectId DxfFileInFiler::referenceOf(const AcDbDxfItem& item)
{
    std::string_view t = item.value;
    while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
    while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
    Adesk::UInt64 h = 0;
    if (!AcDbHandle::parse(t.data(), t.data() + t.size(), h)) {
        setError(Acad::eBadDxfFile,
                 "group " + std::to_string(item.code) + ": \"" + std::string(t.substr(0, 40)) + "\" is no handle");
        return AcDbObjectId::kNull;
    }
    if (h == 0) return AcDbObjectId::kNull;
    AcDbStub* s = m_db->stubOfHandle(h);
    if (!s) {
        setError(Acad::eBadDxfFile,
                 "group " + std::to_string(item.code) + " refers to handle " + std::string(t) + ", which the file does not hold");
        return AcDbObjectId::kNull;
    }
    return AcDbObjectId(s);
}

AcDbObjectId DxfFileInFiler::recordByName(int kind, const AcDbDxfItem& item)
{
    std::string key(1, static_cast<char>('0' + kind));
    key.append(item.value);
    const auto it = m_names.find(key);
    if (it != m_names.end()) return it->second;
    const AcDbObjectId id = arxFindRecord(m_db, static_cast<AcDbRecordKind>(kind), decodeText(item.value));
    if (!id.isNull()) m_names.emplace(std::move(key), id);
    return id;
}
