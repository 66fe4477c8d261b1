// Branch pipe runs: the connector between a pipe-run start and its end in
// another storey. Straight when the two stand almost one above the other,
// else down (or up) two thirds of the way, across, and on to the end.

#include "scheme/drawing/SgDrawingState.h"
#include "scheme/drawing/SgSymbolState.h"
#include "scheme/model/SgMedium.h"

#include "platform/arx/AcDb.h"

#include <cmath>

namespace {

constexpr int kColourByLayer = 256;

SG::tSymbol* FirstOpenOfType(SG::tSymbolChain& chain, int type)
{
    for (SG::tSymbolEntity& e : chain.Entities)
        if (e.IsOpen() && e.Symbol && e.Symbol->Is(type)) return e.Symbol;
    return nullptr;
}

} // namespace

BOOL CSgDrawing::DrawBranchRunConnector(SG::tSymbolChain& chain)
{
    tState& st = *m_state;
    const double u = st.DrawingUnit;
    const auto bits = static_cast<ConnTypes::EPipeType>(chain.Medium);
    SG::tSymbol* start = FirstOpenOfType(chain, SG::eSymPipeRunStart);
    SG::tSymbol* end = FirstOpenOfType(chain, SG::eSymPipeRunEnd);
    if (!start || !end) return FALSE;
    SG::tAttrConn* s = start->GetOrCreateAttrConns().Find(bits, TRUE);
    SG::tAttrConn* e = end->GetOrCreateAttrConns().Find(bits, TRUE);
    if (!s || !e || s->Position.isEqualTo(AcGePoint3d::kOrigin) || e->Position.isEqualTo(AcGePoint3d::kOrigin))
        return FALSE;
    const AcGePoint3d a = s->Position;
    const AcGePoint3d b = e->Position;
    auto draw = [&](const AcGePoint3d& from, const AcGePoint3d& to, tLineSeg& out) {
        out = tLineSeg(from, to);
        return !out.Draw(kColourByLayer, AcDb::kLnWtByLayer, st.CurrentLayer).isNull();
    };
    auto store = [&](SG::tAttrConn& c, const tLineSeg& piece) {
        c.Seg = piece;
        c.Connected = 1;
    };
    if (std::fabs(a.x - b.x) <= 40.0 * u) {
        tLineSeg pipe;
        if (!draw(a, b, pipe)) return FALSE;
        store(*s, pipe);
        store(*e, pipe);
        AddSymbolSection(chain.Medium, start->Section1, pipe.id);
        AddSymbolSection(chain.Medium, end->Section1, pipe.id);
        return TRUE;
    }
    const double mid = a.y + 2.0 / 3.0 * (b.y - a.y);
    tLineSeg first, across, last;
    if (!draw(a, AcGePoint3d(a.x, mid, a.z), first) || !draw(AcGePoint3d(a.x, mid, a.z), AcGePoint3d(b.x, mid, b.z), across) ||
        !draw(AcGePoint3d(b.x, mid, b.z), b, last))
        return FALSE;
    store(*s, first);
    store(*e, last);
    AddSymbolSection(chain.Medium, start->Section1, first.id);
    AddSymbolSection(chain.Medium, end->Section1, last.id);
    return TRUE;
}
