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

#include <array>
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

    int GetCount() const { return m_count; }
    tAttrConn& operator[](int i) { return At(i); }
    void RemoveAll();

private:
    // Nearly every symbol has two connections, a pair of them is made for
    // each symbol of every chain: they live in the list itself, which the
    // symbol holds, and only further ones get an allocation of their own.
    // The list is neither copied nor moved (its base forbids both), so a
    // connection stays where it is while the list holds it.
    static constexpr int kInline = 2;
    tAttrConn& At(int i)
    {
        return i < kInline ? m_inline[static_cast<size_t>(i)] : *m_more[static_cast<size_t>(i - kInline)];
    }
    int m_count = 0;
    std::array<tAttrConn, kInline> m_inline;
    std::vector<std::unique_ptr<tAttrConn>> m_more;
};

// Claim bits the drinking-water plan sets: a cold-water loop's last outlet,
// and a symbol whose hot water is fed in series.
constexpr int AttrClaimColdWater = 0x7000;
constexpr int AttrClaimHotWater = 0x8000;

} // namespace SG
