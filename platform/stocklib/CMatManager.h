#pragma once
// CMatManager: the material manager of the stock library: the material
// catalogues the process knows, their tables, and the catalogue in use.
//
// The catalogues are the manufacturers' data, which this program does not
// ship: in the program none is registered, so making one current fails and
// no table is found. Tests register small catalogues in memory
// (RegisterCatalog).
//
// A catalogue is known by its data name, the text the catalogue manager
// gives for it (tvkCatalogManager::ensureMMDLoaded). Data names, table
// names and keys are lookup keys only (exact, letter case counts), never
// paths: nothing here reads or writes a file.
//
// A table holds cells by key and column; a cell holds one or more texts,
// its variants, the first being the default. GetStringValue's two integers
// select the column and the variant; a variant the cell lacks gives the
// default, a column or key the table lacks makes the read fail.

#include "platform/mfc/CString.h"
#include "platform/mfc/Types.h"

#include <map>
#include <vector>

class CMatTable {
public:
    explicit CMatTable(const CString& name) : m_name(name) {}

    // The cell's texts, the default first; the previous texts go.
    CMatTable& Set(const CString& key, int column, const std::vector<CString>& variants);
    CMatTable& Set(const CString& key, int column, const CString& text)
    {
        return Set(key, column, std::vector<CString>{text});
    }

    const CString& Name() const { return m_name; }
    // The cell's texts; null when the table has no such cell.
    const std::vector<CString>* Cell(const CString& key, int column) const;
    // Every key with at least one cell.
    std::vector<CString> Keys() const;

private:
    CString m_name;
    std::map<CString, std::map<int, std::vector<CString>>> m_cells;
};

class CMatManager {
public:
    // What FindTable and KeyToHdl answer for nothing found.
    static constexpr int InvalidHandle = -1;

    // Adds a catalogue under its data name. False, and nothing added, for an
    // empty data name, one already known, or two tables of one name.
    static bool RegisterCatalog(const CString& dataName, const std::vector<CMatTable>& tables);

    // Makes the catalogue of that data name the one in use: 1 when it is
    // known; 0 otherwise, and then no catalogue is in use (no table is found
    // until another is made current). `load` asks to load the catalogue's
    // tables when they are not yet; they are held in memory, so it changes
    // nothing.
    static int setKatalogCurrent(const CString& dataName, bool load);
    // The data name of the catalogue in use; empty when none is.
    static CString getKatalogCurrent();

    // The handle of the table of that name in the catalogue in use;
    // InvalidHandle when none is in use or it has no such table. A handle
    // stays valid while its catalogue is registered.
    static int FindTable(const CString& name);
    // The handle of a key some registered table holds; InvalidHandle for a
    // key no table holds.
    static int KeyToHdl(const CString& key);
    // The text of the cell (table, key, column) in that variant (the default
    // when the cell has fewer). FALSE, `value` untouched, when the handles
    // name nothing or the table has no such cell.
    static BOOL GetStringValue(int table, int key, int column, int variant, CString& value);

    // Writes the material data the user changed. Nothing here changes the
    // registered tables, so there is nothing to write: TRUE. `ask` (whether
    // to ask the user first) is kept for the callers.
    static BOOL SaveModified(BOOL ask);
    // Forgets every catalogue, table and key handle; nothing is in use then.
    static void DeInitialize();

    // Whether material data may be fetched online. No online service exists
    // here: the switch is kept for the settings to read, and nothing is
    // fetched whatever it says.
    static void setEnableOnlineUsage(bool enable);
    static bool isOnlineUsageEnabled();
};
