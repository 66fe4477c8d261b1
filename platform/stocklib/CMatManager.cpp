/*
 * Keeps the material catalogues in one store and answers reads through integer handles.
 * Registration numbers each table and each new key. Selecting a catalogue only sets a pointer,
 * which the table lookup by name searches; cell reads find their table by handle among all
 * catalogues. A caller therefore registers, selects, fetches a table handle and a key handle, and
 * then reads.
 */
#include "platform/stocklib/CMatManager.h"

CMatTable& CMatTable::Set(const CString& key, int column, const std::vector<CString>& variants)
{
    // m_cells[key] creates a missing row, so erasing under an unknown key leaves an empty row for
    // the check below to remove. No stored cell ever has an empty list, which is what lets
    // GetStringValue call front().
    if (variants.empty()) m_cells[key].erase(column);
    else m_cells[key][column] = variants;
    // Without this, Keys() would list a key that has no cells and registration would give it a
    // handle.
    if (m_cells[key].empty()) m_cells.erase(key);
    return *this;
}

const std::vector<CString>* CMatTable::Cell(const CString& key, int column) const
{
    const auto row = m_cells.find(key);
    if (row == m_cells.end()) return nullptr;
    const auto cell = row->second.find(column);
    return cell == row->second.end() ? nullptr : &cell->second;
}

std::vector<CString> CMatTable::Keys() const
{
    std::vector<CString> keys;
    for (const auto& [key, cells] : m_cells) keys.push_back(key);
    return keys;
}

namespace {

struct RegisteredTable {
    int handle;
    CMatTable table;
};

struct Catalog {
    std::vector<RegisteredTable> tables;
};

// The process's material data: one manager for every module (the library
// is shared, so this exists once).
struct Store {
    std::map<CString, Catalog> catalogs;
    // Points into catalogs. Map nodes do not move when others are added, so later registrations
    // leave it valid.
    const Catalog* current = nullptr;
    CString currentName;
    int nextTable = 0;
    // The inverse of keys: keys[keyHandles[k]] is k, so both must grow together.
    std::map<CString, int> keyHandles;
    std::vector<CString> keys; // by handle
    bool online = false;
};

Store& store()
{
    static Store s;
    return s;
}

const CMatTable* tableOf(int handle)
{
    for (const auto& [name, catalog] : store().catalogs)
        for (const RegisteredTable& t : catalog.tables)
            if (t.handle == handle) return &t.table;
    return nullptr;
}

} // namespace

bool CMatManager::RegisterCatalog(const CString& dataName, const std::vector<CMatTable>& tables)
{
    Store& s = store();
    if (dataName.IsEmpty() || s.catalogs.count(dataName)) return false;
    // All refusals come before the first write to the store, so a refused catalogue uses up no
    // handles.
    for (size_t i = 0; i < tables.size(); ++i)
        for (size_t j = i + 1; j < tables.size(); ++j)
            if (tables[i].Name() == tables[j].Name()) return false;
    Catalog catalog;
    for (const CMatTable& table : tables) {
        // The counter runs on across catalogues, so a table handle is unique without naming its
        // catalogue.
        catalog.tables.push_back({s.nextTable++, table});
        for (const CString& key : table.Keys()) {
            // A key seen before keeps its handle, so one key handle serves all tables that hold
            // the key.
            if (s.keyHandles.count(key)) continue;
            s.keyHandles[key] = static_cast<int>(s.keys.size());
            s.keys.push_back(key);
        }
    }
    s.catalogs.emplace(dataName, std::move(catalog));
    return true;
}

int CMatManager::setKatalogCurrent(const CString& dataName, bool)
{
    Store& s = store();
    const auto found = s.catalogs.find(dataName);
    if (found == s.catalogs.end()) {
        // A failed switch must not leave the previous catalogue's tables
        // answering for the one asked for.
        s.current = nullptr;
        s.currentName.Empty();
        return 0;
    }
    s.current = &found->second;
    s.currentName = dataName;
    return 1;
}

CString CMatManager::getKatalogCurrent() { return store().currentName; }

int CMatManager::FindTable(const CString& name)
{
    const Catalog* current = store().current;
    if (!current) return InvalidHandle;
    for (const RegisteredTable& t : current->tables)
        if (t.table.Name() == name) return t.handle;
    return InvalidHandle;
}

// Searches the keys of all catalogues, not just the one in use; a valid handle does not mean a
// given table has that key.
int CMatManager::KeyToHdl(const CString& key)
{
    const auto found = store().keyHandles.find(key);
    return found == store().keyHandles.end() ? InvalidHandle : found->second;
}

BOOL CMatManager::GetStringValue(int table, int key, int column, int variant, CString& value)
{
    const Store& s = store();
    // InvalidHandle from a failed KeyToHdl is negative and ends here.
    if (key < 0 || key >= static_cast<int>(s.keys.size())) return FALSE;
    const CMatTable* t = tableOf(table);
    const std::vector<CString>* cell = t ? t->Cell(s.keys[static_cast<size_t>(key)], column) : nullptr;
    if (!cell) return FALSE;
    const bool has = variant >= 0 && variant < static_cast<int>(cell->size());
    value = has ? (*cell)[static_cast<size_t>(variant)] : cell->front();
    return TRUE;
}

BOOL CMatManager::SaveModified(BOOL) { return TRUE; }

void CMatManager::DeInitialize()
{
    Store& s = store();
    const bool online = s.online;
    // Numbering restarts at 0, so a handle kept from before may name another table after the next
    // registration. Only the online switch is carried over.
    s = Store();
    s.online = online;
}

void CMatManager::setEnableOnlineUsage(bool enable) { store().online = enable; }
bool CMatManager::isOnlineUsageEnabled() { return store().online; }
