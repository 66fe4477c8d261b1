#include "scheme/drawing/SgAttrConn.h"

#include "scheme/model/SgMedium.h"
#include "scheme/model/SgSymbol.h"

namespace SG {

tAttrConn::tAttrConn() = default;

tAttrConn::tAttrConn(const ConnTypes::tAttrData& data) : ConnTypes::tAttrData(data) {}

tAttrConn::tAttrConn(const tAttrConn& other) { *this = other; }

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

tAttrConn* tAttrConn::FindConnection(const AcGePoint3d& point, int filter)
{
    if (Junction) return GetNearestEnd(point, filter);
    return PassesFilter(filter) ? this : nullptr;
}

tAttrConn* AttrConnList::Find(ConnTypes::EPipeType medium, BOOL create)
{
    for (auto& c : m_conns)
        if (c->Medium == medium) return c.get();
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
    for (auto& c : m_conns) {
        if (c->AttributeId.isNull() && c->Position.isEqualTo(AcGePoint3d::kOrigin)) continue;
        if (!IsMediumMatch(c->Medium, medium, acceptUniversal)) continue;
        if (!c->FindConnection(point, filter)) continue;
        const double d = point.distanceTo(c->Position);
        if (!best || d < bestDistance) {
            best = c.get();
            bestDistance = d;
        }
    }
    return best;
}

tAttrConn* AttrConnList::AddOrUpdate(const ConnTypes::tAttrData& data)
{
    for (auto& c : m_conns) {
        if (c->Medium != data.Medium) continue;
        if (c->AttributeId.isNull() || c->AttributeId == data.AttributeId) {
            static_cast<ConnTypes::tAttrData&>(*c) = data;
            return c.get();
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
    // Most symbols have two to four connections: room for them at once
    // instead of growing one, two, four.
    if (m_conns.empty()) m_conns.reserve(4);
    m_conns.push_back(std::make_unique<tAttrConn>(data));
    return m_conns.back().get();
}

AttrConnList& tSymbol::GetOrCreateAttrConns()
{
    if (!RunTime.Connections) RunTime.Connections = std::make_unique<AttrConnList>();
    return static_cast<AttrConnList&>(*RunTime.Connections);
}

AttrConnList* tSymbol::GetAttrConns() const { return static_cast<AttrConnList*>(RunTime.Connections.get()); }

} // namespace SG
