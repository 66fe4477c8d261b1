/*
 * Stores and searches the connection points of one symbol, with deep copies of the junction that
 * may sit at a point. Block attributes enter through AddOrUpdate, which fills a waiting entry of
 * the same medium or falls through to Add. Searches run in two stages: the list picks the nearest
 * usable connection, and the connection then resolves itself to one of its junction's ends. The
 * list is created on first request and kept in the symbol's run-time data.
 */
#include "scheme/drawing/SgAttrConn.h"

#include "scheme/model/SgMedium.h"
#include "scheme/model/SgSymbol.h"

namespace SG {

// Constructors and destructor are defined here because tJunction holds tAttrConn by value, so it
// is incomplete inside the class, where unique_ptr could not delete it.
tAttrConn::tAttrConn() = default;

tAttrConn::tAttrConn(const ConnTypes::tAttrData& data) : ConnTypes::tAttrData(data) {}

tAttrConn::tAttrConn(const tAttrConn& other) { *this = other; }

// The junction is cloned, and its two ends come back through the copy constructor, so no two
// connections share one. Self-assignment leaves early, else pointers to the ends would dangle.
tAttrConn& tAttrConn::operator=(const tAttrConn& other)
{
    if (this == &other) return *this;
    static_cast<ConnTypes::tAttrData&>(*this) = other;
    Seg = other.Seg;
    Connected = other.Connected;
    Junction.reset(other.Junction ? new tJunction(*other.Junction) : nullptr);
    return *this;
}

tAttrConn::~tAttrConn() = default;

BOOL tAttrConn::PassesFilter(int filter) const
{
    if (filter == eFilterFree) return Connected == 0 ? TRUE : FALSE;
    if (filter == eFilterConnected) return Connected != 0 ? TRUE : FALSE;
    return TRUE;
}

tAttrConn* tAttrConn::GetNearestEnd(const AcGePoint3d& point, int filter)
{
    if (!Junction) return nullptr;
    tAttrConn* best = nullptr;
    for (tAttrConn& end : Junction->Ends) {
        if (!end.PassesFilter(filter)) continue;
        if (!best || point.distanceTo(end.Position) < point.distanceTo(best->Position)) best = &end;
    }
    return best;
}

// With a junction this connection's own Connected is not consulted. A returned end belongs to the
// junction and dies with it.
tAttrConn* tAttrConn::FindConnection(const AcGePoint3d& point, int filter)
{
    if (Junction) return GetNearestEnd(point, filter);
    return PassesFilter(filter) ? this : nullptr;
}

tAttrConn* AttrConnList::Find(ConnTypes::EPipeType medium, BOOL create)
{
    for (int i = 0; i < m_count; ++i)
        if (At(i).Medium == medium) return &At(i);
    if (!create) return nullptr;
    ConnTypes::tAttrData data;
    data.Medium = medium;
    return Add(data);
}

tAttrConn* AttrConnList::FindNearest(ConnTypes::EPipeType medium, BOOL acceptUniversal, const AcGePoint3d& point,
                                     int filter)
{
    tAttrConn* best = nullptr;
    double bestDistance = 0.0;
    for (int i = 0; i < m_count; ++i) {
        tAttrConn* c = &At(i);
        if (c->AttributeId.isNull() && c->Position.isEqualTo(AcGePoint3d::kOrigin)) continue;
        if (!IsMediumMatch(c->Medium, medium, acceptUniversal)) continue;
        // A junction qualifies its connection when either end passes, yet distance and result are
        // those of the connection itself; FindConnection on the result gives the end.
        if (!c->FindConnection(point, filter)) continue;
        const double d = point.distanceTo(c->Position);
        if (!best || d < bestDistance) {
            best = c;
            bestDistance = d;
        }
    }
    return best;
}

tAttrConn* AttrConnList::AddOrUpdate(const ConnTypes::tAttrData& data)
{
    for (int i = 0; i < m_count; ++i) {
        tAttrConn& c = At(i);
        if (c.Medium != data.Medium) continue;
        if (c.AttributeId.isNull() || c.AttributeId == data.AttributeId) {
            // Just the attribute record is replaced; Seg, Connected and Junction survive a re-read
            // of the block.
            static_cast<ConnTypes::tAttrData&>(c) = data;
            return &c;
        }
    }
    return Add(data);
}

void AttrConnList::AddOrUpdateAll(const CArrayEx<ConnTypes::tAttrData>& list)
{
    for (int i = 0; i < list.GetSize(); ++i) AddOrUpdate(list[i]);
}

tAttrConn* AttrConnList::Add(const ConnTypes::tAttrData& data)
{
    if (m_count < kInline) {
        // A slot is empty (as made, or as RemoveAll left it): it takes the
        // point as a new connection would.
        tAttrConn& c = m_inline[static_cast<size_t>(m_count++)];
        static_cast<ConnTypes::tAttrData&>(c) = data;
        return &c;
    }
    // Symbols with more connections have up to four: room for the rest at
    // once instead of growing one, two.
    if (m_more.empty()) m_more.reserve(2);
    m_more.push_back(std::make_unique<tAttrConn>(data));
    ++m_count;
    return m_more.back().get();
}

void AttrConnList::RemoveAll()
{
    // The whole slot is reset, junction included, because Add later overwrites the attribute part
    // alone.
    for (tAttrConn& c : m_inline) c = tAttrConn();
    m_more.clear();
    m_count = 0;
}

AttrConnList& tSymbol::GetOrCreateAttrConns()
{
    if (!RunTime.Connections) RunTime.Connections = std::make_unique<AttrConnList>();
    return static_cast<AttrConnList&>(*RunTime.Connections);
}

// Null as long as the symbol has no list; callers must check.
AttrConnList* tSymbol::GetAttrConns() const { return static_cast<AttrConnList*>(RunTime.Connections.get()); }

} // namespace SG
