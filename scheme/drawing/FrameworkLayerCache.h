#pragma once
// The framework layers a drawing run has looked up (by trade, component
// and medium code, colour flag and colour), kept while the drawing's
// framework stays as it was: a write log of the drawing tells whether
// anything but entities and block definitions was written since the last
// look-up (a framework record, the active storey, a layer), and then the
// kept layers are forgotten. A layer that could not be found or made is
// kept as such too.

#include "platform/arx/AcDbObjectId.h"
#include "platform/arx/ArxWriteLog.h"
#include "platform/mfc/CString.h"

#include <functional>
#include <map>
#include <memory>
#include <tuple>

class AcDbDatabase;

class FrameworkLayerCache {
public:
    // From now on look-ups are kept; what was kept before is forgotten.
    void Start();
    // Look-ups are made each time again.
    void Stop();

    // The layer; `lookUp` finds or makes it when it is not kept. (A
    // template: the chains ask for a layer per piece, and a std::function
    // of the caller's look-up costs an allocation each time.)
    template <typename LookUp>
    AcDbObjectId Get(const CString& trade, const CString& component, const CString& medium, int colourFlag,
                     int colour, LookUp&& lookUp)
    {
        AcDbDatabase* db = nullptr;
        if (const AcDbObjectId* kept = Kept(trade, component, medium, colourFlag, colour, db)) return *kept;
        ++m_lookUps;
        const AcDbObjectId id = lookUp();
        if (db) Keep(db, Key(trade, component, medium, colourFlag, colour), id);
        return id;
    }

    // How many look-ups were made (not answered from what was kept).
    long LookUps() const { return m_lookUps; }

private:
    using Key = std::tuple<CString, CString, CString, int, int>;
    // The kept layer or null. `db` is the drawing a look-up is kept for,
    // null when look-ups are not kept.
    const AcDbObjectId* Kept(const CString& trade, const CString& component, const CString& medium, int colourFlag,
                             int colour, AcDbDatabase*& db);
    void Keep(AcDbDatabase* db, Key key, AcDbObjectId id);
    // Forgets the kept layers when the framework may have changed.
    void Check(AcDbDatabase* db);

    bool m_on = false;
    long m_lookUps = 0;
    std::unique_ptr<ArxWriteLog> m_log;
    // Searched with the caller's names in place, without a key of copies.
    std::map<Key, AcDbObjectId, std::less<>> m_layers;
};
