#pragma once
// The connections of a drawn symbol: each connection point read from its
// block, the pipe piece that joins it, whether it is connected, and the
// socket or fitting set at it. They hold CAD types (points, ids, line
// pieces) and the piping tools' connection record, which the model does not
// link, so they live here; the symbol owns its list through the model's
// base class (SG::tSymbol::GetOrCreateAttrConns).

#include "platform/basekit/CArrayEx.h"
#include "platform/cadkit/tLineSeg.h"
#include "scheme/cadtools/ConnTypes.h"
#include "scheme/model/SgSymbolDrawData.h"

#include <memory>
#include <vector>

namespace SG {

struct tAttrConn : ConnTypes::tAttrData {
    struct tJunction;

    tAttrConn();
    explicit tAttrConn(const ConnTypes::tAttrData& data);
    tAttrConn(const tAttrConn& other);
    tAttrConn& operator=(const tAttrConn& other);
    ~tAttrConn();

    tLineSeg Seg;                         // the pipe piece that joins the connection
    int Connected = 0;
    std::unique_ptr<tJunction> Junction;  // the socket or fitting set at the point

    // Filters of the searches: free connections only, connected ones only, any.
    enum { eFilterConnected = 0, eFilterFree = 1, eFilterAny = -1 };
    BOOL PassesFilter(int filter) const;
    // With a junction the nearer of its two ends that passes the filter,
    // else this connection when it passes; null when none does.
    tAttrConn* FindConnection(const AcGePoint3d& point, int filter);
    // The nearer of the junction's two ends that passes; null without junction.
    tAttrConn* GetNearestEnd(const AcGePoint3d& point, int filter);
};

struct tAttrConn::tJunction {
    AcDbObjectId Block;   // null until inserted
    int Loop = 0;         // 1 when the symbol is connected in series here
    tAttrConn Ends[2];    // from the junction block's two connection points
};

// A symbol's connections. The claim bits of the chains that took the symbol
// are the symbol's own (SG::tSymbol::HasClaim), where the chain builders
// set them.
class AttrConnList : public tSymbolConnections {
public:
    AttrConnList() = default;
    ~AttrConnList() override = default;

    // The connection of exactly that medium, appended when asked.
    tAttrConn* Find(ConnTypes::EPipeType medium, BOOL create);
    // The nearest connection whose medium matches (equal, a common bit, or
    // with acceptUniversal the universal bit) and that passes the filter;
    // connections without attribute id at the origin are no connections.
    tAttrConn* FindNearest(ConnTypes::EPipeType medium, BOOL acceptUniversal, const AcGePoint3d& point, int filter);
    // Updates the entry of the same medium that has no attribute id or the
    // same one, else appends the point; the entry.
    tAttrConn* AddOrUpdate(const ConnTypes::tAttrData& data);
    void AddOrUpdateAll(const CArrayEx<ConnTypes::tAttrData>& list);
    // A new entry at the end.
    tAttrConn* Add(const ConnTypes::tAttrData& data);

    int GetCount() const { return static_cast<int>(m_conns.size()); }
    tAttrConn& operator[](int i) { return *m_conns[static_cast<size_t>(i)]; }
    void RemoveAll() { m_conns.clear(); }

private:
    std::vector<std::unique_ptr<tAttrConn>> m_conns;
};

// Claim bits the drinking-water plan sets: a cold-water loop's last outlet,
// and a symbol whose hot water is fed in series.
constexpr int AttrClaimColdWater = 0x7000;
constexpr int AttrClaimHotWater = 0x8000;

} // namespace SG
