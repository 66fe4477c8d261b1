// Consumers behind a connection type or a pipe-run manifold: joined to each
// other in series, closed to a ring, or fed through T-pieces, instead of
// hanging on one horizontal pipe.

#include "scheme/cadtools/CPipeConnector.h"
#include "scheme/drawing/ConnectionChainWalk.h"
#include "scheme/drawing/SgBlockHelpers.h"
#include "scheme/drawing/SgDrawData.h"
#include "scheme/drawing/SgDrawingState.h"
#include "scheme/drawing/SgSymbolState.h"
#include "scheme/model/CSgFiler.h"
#include "scheme/model/SgSymbolProps.h"

#include "platform/arx/AcDb.h"
#include "platform/cadkit/BlockInsert.h"
#include "platform/cadkit/BlockLoad.h"
#include "platform/cadkit/EntityUtils.h"

#include <cfloat>

namespace {

constexpr int kCirculation = 32;
// The connection-type index of a closing connection and of a two-entry chain.
constexpr int kClosingMode = 3;
constexpr int kPairMode = 1;

int ConnTypeIndexOf(const SG::tSymbol& s)
{
    return GetConnTypeIndex(s.BlockName);
}

} // namespace

// Returns the y of the horizontal pipe. For a sub-chain a given level wins over everything else;
// DBL_MAX marks that none was given. Otherwise the level lies 25 units plus the run offset below
// the floor, which is first raised by 150 units when Bodenaufbau is 0. With a unit of 1 and no
// offset that gives floor + 125.
double CSgDrawing::GetConnTypeLowLevel(const SG::tSymbol& connType, int medium, BOOL subChain, double chainLevel)
{
    const double u = m_state->DrawingUnit;
    if (subChain && chainLevel != DBL_MAX) return chainLevel;
    const SG::tSymbolPos& at = connType.RunTime.Pos;
    const SG::tStorey& storey = m_filer->GetStorey(at.Storey);
    double floor = storey.RunTime.FloorLevel;
    if (storey.Bodenaufbau == 0) floor += 150.0 * u;
    double low = floor - (25.0 * u + GetRunOffset(at.Strang, medium));
    // This replaces the level derived from the floor altogether, run offset included. A sub-chain
    // goes 100 units deeper than the main chain.
    if (GetSymbolProps(connType).Height > 1500) {
        // A tall connection type is fed from below its own block.
        low = SgDraw::InsertPoint(connType).y - (subChain ? 250.0 : 150.0) * u;
    }
    return low;
}

// Joins each symbol with the next one that accepts a pipe and returns the number of pipes drawn. A
// stop of -1 means the end of the chain; a stop before the start turns the walk around. If 0
// cannot be joined with 1 it tries 2, and 1 still gets its own turn as a starting point
// afterwards.
int CSgDrawing::DrawSeriesRun(SG::tSymbolChain& chain, int mode, double low, int from, int stop, BOOL keyRule)
{
    const double u = m_state->DrawingUnit;
    const bool backwards = stop >= 0 && stop < from;
    int drawn = 0;
    for (int i = from; i >= 0 && i != stop; i = SgDraw::StepOpenSymbol(chain, i, backwards)) {
        if (!chain.Entities[i].IsOpen() || !chain.Entities[i].IsSymbol()) continue;
        for (int j = SgDraw::StepOpenSymbol(chain, i, backwards); j >= 0;
             j = SgDraw::StepOpenSymbol(chain, j, backwards)) {
            // The target may be the stop entry itself but nothing beyond it, while the outer loop
            // never starts a pipe there.
            if (stop >= 0 && (backwards ? j < stop : j > stop)) break;
            // A pipe leading to a symbol with a lower key is lifted by 33 units when the key rule
            // is on, so that it does not share the level of the others. With low at 100 and a unit
            // of 1, going from key 3 to key 1 runs at 133.
            const bool lower = chain.Entities[j].Symbol->RunTime.Pos.Key < chain.Entities[i].Symbol->RunTime.Pos.Key;
            const AcDbObjectId pipe = ConnectEntities(chain, i, j, lower && keyRule ? low + 33.0 * u : low);
            if (pipe.isNull()) continue;
            LabelChainPiece(chain, i, j, pipe, mode);
            ++drawn;
            break;
        }
    }
    return drawn;
}

// Draws the series pipes if the connection type asks for them, then the closing pipe between the
// outermost joinable symbols, and finally hangs the symbols in between on that pipe. The result
// depends on the closing pipe: FALSE can also be returned after series pipes have been drawn.
BOOL CSgDrawing::DrawLoopChain(SG::tSymbolChain& chain)
{
    tState& st = *m_state;
    const int medium = chain.Medium;
    // An open connection type is preferred, but a closed one will do, because it is needed for the
    // level and the drawing mode.
    int c = SgDraw::FirstOpenOfType(chain, SG::eSymConnType);
    if (c < 0)
        for (int i = 0; i < chain.Entities.GetSize(); ++i)
            if (chain.Entities[i].IsSymbol() && chain.Entities[i].Symbol->Is(SG::eSymConnType)) {
                c = i;
                break;
            }
    const bool lastSymbol = chain.Name == u"LoopLastSymbol";
    if (c < 0 && !lastSymbol) return FALSE;
    // A LoopLastSymbol chain may lack a connection type; its first entry then supplies position
    // and height.
    if (c < 0) c = 0;
    if (!chain.Entities[c].IsSymbol()) return FALSE;
    const SG::tSymbol& connType = *chain.Entities[c].Symbol;
    // The chain's level has no effect here, since it is only considered for sub-chains.
    const double low = GetConnTypeLowLevel(connType, medium, FALSE, chain.Level);

    // With two entries one pipe is the whole connection, and a ring would only double it.
    if (lastSymbol && chain.Entities.GetSize() == 2) {
        const AcDbObjectId pipe = ConnectEntities(chain, 0, 1, low);
        if (pipe.isNull()) return FALSE;
        LabelChainPiece(chain, 0, 1, pipe, kPairMode);
        return TRUE;
    }

    int k = ConnTypeIndexOf(connType);
    // Index 0 is accepted for medium 16 only and is then drawn like index 1.
    if (k == 0) {
        if (medium != 16) return FALSE;
        k = 1;
    }
    // Any other index, such as 3, gets no series pipes and goes straight to the closing
    // connection.
    if (k == 1 || k == 2 || k == 4) DrawSeriesRun(chain, k, low, SgDraw::StepOpenSymbol(chain, -1, false), -1, TRUE);

    // The closing connection: the first symbols that can be joined with the
    // last ones.
    int first = -1;
    int last = -1;
    AcDbObjectId closing;
    // The outer index comes from the front and the inner one from the back, so the widest pair is
    // tried first. With open symbols 0 to 3 the order is 0-3, 0-2, 0-1, 1-3 and so on until a pipe
    // succeeds. Start values of -1 and the size lie just outside the chain, so the first step
    // lands on an end.
    for (int i = SgDraw::StepOpenSymbol(chain, -1, false); i >= 0 && closing.isNull();
         i = SgDraw::StepOpenSymbol(chain, i, false))
        for (int j = SgDraw::StepOpenSymbol(chain, static_cast<int>(chain.Entities.GetSize()), true); j > i;
             j = SgDraw::StepOpenSymbol(chain, j, true)) {
            closing = ConnectEntities(chain, i, j, low);
            if (closing.isNull()) continue;
            LabelChainPiece(chain, i, j, closing, kClosingMode);
            first = i;
            last = j;
            break;
        }
    if (closing.isNull()) return FALSE;
    // For circulation, or without a pipe connector, the closing pipe is all there is to draw.
    if (medium == kCirculation || !st.PipeConnector) return TRUE;

    // The symbols between the two ends hang on the ring, each joined to the
    // one before along the pipes.
    CPipeConnector& pc = *st.PipeConnector;
    SG::tSymbol& s0 = *chain.Entities[first].Symbol;
    SG::tSymbol& s1 = *chain.Entities[last].Symbol;
    pc.MarkUsedConnectionPoint(GetConnectionEntity(s0, medium), closing);
    pc.MarkUsedConnectionPoint(GetConnectionEntity(s1, medium), closing);
    const auto lm = static_cast<ConnTypes::EPipeType>(st.CurrentMedium[1]);
    // The entity at which the next piece along the pipes begins. It moves on together with
    // previousIndex, which marks where the section sum for that piece starts.
    AcDbObjectId previous = GetConnectionEntity(s0, medium);
    int previousIndex = first;
    bool firstPiece = true;
    for (int i = SgDraw::StepOpenSymbol(chain, first, false); i >= 0 && i < last;
         i = SgDraw::StepOpenSymbol(chain, i, false)) {
        SG::tSymbol& s = *chain.Entities[i].Symbol;
        const AcGePoint3d at = SgDraw::InsertPoint(s);
        SG::tAttrConn* conn = GetConnectionList(s, medium).FindNearest(lm, TRUE, at, SG::tAttrConn::eFilterAny);
        conn = conn ? conn->FindConnection(at, SG::tAttrConn::eFilterAny) : nullptr;
        // A symbol without a matching connection is passed over. The previous entity stays where
        // it is, so the next piece spans the gap and its sum covers the skipped entries.
        if (!conn) continue;
        AcDbObjectId stub;
        pc.ConnectSymbol(stub, *conn, closing, nullptr, &st.CurrentLayer);
        if (stub.isNull()) continue;
        AcDbObjectId along;
        pc.ConnectAlongPipes(along, previous, stub, static_cast<UINT>(lm), low, &st.CurrentLayer);
        if (!along.isNull()) {
            SG::tSection section;
            SumChainSections(chain, previousIndex, i, section);
            // The first end's own section belongs to the first piece only. The flag falls once
            // such a piece has really been drawn, so a failed attempt does not lose the section.
            if (firstPiece) section.Add(s0.Section1);
            LabelChainPipe(chain, section, along, s.RunTime.Pos.Storey);
            firstPiece = false;
        }
        LabelPipe(medium, s.Section1, stub, s.RunTime.Pos.Storey);
        // The stub is recorded at the symbol's connection, and the next piece starts from it even
        // if the piece leading here could not be drawn.
        conn->Seg.id = stub;
        conn->Connected = 1;
        previous = stub;
        previousIndex = i;
    }
    // The last piece to the far end is needed only if at least one symbol was hung in between;
    // otherwise the closing pipe already joins both ends. With ends 0 and 3 the pieces are 0-1,
    // 1-2 and 2-3, the last one also carrying the far end's own section.
    if (previousIndex != first) {
        AcDbObjectId along;
        pc.ConnectAlongPipes(along, previous, GetConnectionEntity(s1, medium), static_cast<UINT>(lm), low,
                             &st.CurrentLayer);
        if (!along.isNull()) {
            SG::tSection section;
            SumChainSections(chain, previousIndex, last, section);
            section.Add(s1.Section1);
            LabelChainPipe(chain, section, along, s1.RunTime.Pos.Storey);
        }
    }
    return TRUE;
}

// The connection-type index selects the layout: 1, 2 and 4 give a series, partly with a second
// run, and 3 gives a line with tees. Other values draw nothing and return FALSE. A series counts
// as a success with a single pipe drawn.
BOOL CSgDrawing::DrawConnTypeSubChain(SG::tSymbolChain& chain, int index)
{
    tState& st = *m_state;
    const double u = st.DrawingUnit;
    const int medium = chain.Medium;
    int c = index;
    // The index passed in is used as it stands if it points at a symbol. Otherwise the first
    // connection type in the chain is taken, open or not.
    if (c < 0 || c >= chain.Entities.GetSize() || !chain.Entities[c].IsSymbol()) {
        c = -1;
        for (int i = 0; i < chain.Entities.GetSize(); ++i)
            if (chain.Entities[i].IsSymbol() && chain.Entities[i].Symbol->Is(SG::eSymConnType)) {
                c = i;
                break;
            }
    }
    if (c < 0) return FALSE;
    SG::tSymbol& connType = *chain.Entities[c].Symbol;
    const SG::tSymbolPos& at = connType.RunTime.Pos;
    // As this is a sub-chain, the chain's own level takes precedence here unless it is DBL_MAX.
    const double low = GetConnTypeLowLevel(connType, medium, TRUE, chain.Level);
    int k = ConnTypeIndexOf(connType);
    const SG::tStrang* riser = GetStoreyStrang(at.Storey, at.Strang);
    // A riser with pipe position 2 forces the tee layout for media 16 and 32, whatever series type
    // is set. Index 0 is not converted and still ends in FALSE.
    if (riser && riser->PipesPos.Value == 2 && (medium == 16 || medium == kCirculation) && k >= 1 && k <= 4) k = 3;
    const int n = static_cast<int>(chain.Entities.GetSize());

    if (k == 1 || k == 2 || k == 4) {
        int drawn = DrawSeriesRun(chain, k, low, SgDraw::StepOpenSymbol(chain, -1, false), -1, TRUE);
        if (medium == kCirculation) {
            // The return closes from the connection type back to the far end.
            for (int j = SgDraw::StepOpenSymbol(chain, n, true); j >= 0; j = SgDraw::StepOpenSymbol(chain, j, true)) {
                if (j == c) continue;
                const AcDbObjectId pipe = ConnectEntities(chain, c, j, low);
                if (pipe.isNull()) continue;
                LabelChainPiece(chain, c, j, pipe, k);
                ++drawn;
                break;
            }
        }
        // Index 2 gets the second run for medium 8 only, index 4 for 8 and 16.
        if ((k == 2 && medium == 8) || (k == 4 && (medium == 8 || medium == 16))) {
            // The second run of the ring, one step lower, on the ring's own layer.
            const AcDbObjectId layer = st.CurrentLayer;
            // The drawing routines share CurrentLayer, so it is exchanged for the second run only
            // and put back right after it. A return added in between would leave later pipes on
            // the ring's layer.
            st.CurrentLayer = GetMediumLayer(4, at.Storey, TRUE);
            const bool lastIsC = SgDraw::StepOpenSymbol(chain, c, false) < 0;
            // The second run starts at the end opposite the connection type and walks towards it.
            // With the type at 0 and open consumers 1 to 3 it goes 3, 2, 1, 0; with the type last
            // it goes forwards from the first. The key rule is off, so the whole run keeps one
            // level.
            const int far = lastIsC ? SgDraw::StepOpenSymbol(chain, -1, false) : SgDraw::StepOpenSymbol(chain, n, true);
            if (far >= 0 && far != c) drawn += DrawSeriesRun(chain, k, low - 33.0 * u, far, c, FALSE);
            st.CurrentLayer = layer;
        }
        return drawn > 0 ? TRUE : FALSE;
    }
    if (k != 3) return FALSE;
    return DrawTeeConnections(chain, c, low);
}

// Draws one line from the connection type to the far end and a stub to it from each symbol in
// between. Once the line stands the result is TRUE, even if single symbols had to be left out.
BOOL CSgDrawing::DrawTeeConnections(SG::tSymbolChain& chain, int c, double low)
{
    tState& st = *m_state;
    const double u = st.DrawingUnit;
    const int medium = chain.Medium;
    const int n = static_cast<int>(chain.Entities.GetSize());
    if (!st.PipeConnector) return FALSE;
    CPipeConnector& pc = *st.PipeConnector;
    // The distribution line runs from the connection type to the farthest consumer.
    const bool cFirst = SgDraw::StepOpenSymbol(chain, c, true) < 0;
    // If no open symbol precedes the connection type, the far end is the last open symbol,
    // otherwise the first.
    const int far = cFirst ? SgDraw::StepOpenSymbol(chain, n, true) : SgDraw::StepOpenSymbol(chain, -1, false);
    if (far < 0 || far == c) return FALSE;
    const AcDbObjectId line = ConnectEntities(chain, c, far, low);
    if (line.isNull()) return FALSE;
    LabelChainPiece(chain, c, far, line, kClosingMode);
    const auto lm = static_cast<ConnTypes::EPipeType>(st.CurrentMedium[1]);
    const SG::tSymbolPos& home = chain.Entities[c].Symbol->RunTime.Pos;
    AcDbObjectId tee;
    if (medium == kCirculation) {
        // Only circulation inserts a tee block of its own; for the other media the pipe connector
        // joins the stub to the line directly.
        tee = BlockDefLoad(st.FittingsFolder + CString(u"FIT_TF.dwg"), CString());
    }
    for (int i = SgDraw::StepOpenSymbol(chain, -1, false); i >= 0; i = SgDraw::StepOpenSymbol(chain, i, false)) {
        // Both ends are already joined by the line itself.
        if (i == c || i == far) continue;
        SG::tSymbol& s = *chain.Entities[i].Symbol;
        const AcGePoint3d at = SgDraw::InsertPoint(s);
        SG::tAttrConn* conn = GetConnectionList(s, medium).FindNearest(lm, TRUE, at, SG::tAttrConn::eFilterAny);
        conn = conn ? conn->FindConnection(at, SG::tAttrConn::eFilterAny) : nullptr;
        if (!conn) continue;
        if (medium == kCirculation) {
            // The tee sits between the consumer's warm-water and circulation points.
            if (tee.isNull()) continue;
            SG::tAttrConn* warm = GetConnectionList(s, 16).FindNearest(static_cast<ConnTypes::EPipeType>(16), FALSE, at,
                                                                       SG::tAttrConn::eFilterAny);
            AcGePoint3d p = conn->Position;
            // Halfway between the two points if there is a warm-water connection, otherwise at the
            // circulation point. Warm water at x 100 and circulation at x 140 put the tee at x
            // 120. The height is then always that of the line.
            if (warm) p = warm->Position + (conn->Position - warm->Position) * 0.5;
            p.y = low;
            const AcDbObjectId ref = TorvekInsert(tee, GetMediumLayer(16, home.Storey, TRUE), p, 0.0,
                                                  AcGeScale3d(20.0 * u));
            if (ref.isNull()) continue;
            pc.ConnectPipeToSymbol(ref, line, nullptr);
            ConnTypes::tAttrData outlet;
            // The stub starts at the tee's outlet P2, whose position is known only once the block
            // has been inserted.
            if (!pc.FindConnectionPointByTag(ref, u"P2", outlet)) continue;
            tLineSeg stub(outlet.Position, conn->Position);
            if (stub.Draw(256, AcDb::kLnWtByLayer, st.CurrentLayer).isNull()) continue;
            LabelPipe(medium, s.Section1, stub.id, s.RunTime.Pos.Storey);
            // Copied only after drawing, because Draw enters the new pipe's id in the segment.
            conn->Seg = stub;
            conn->Connected = 1;
            pc.MarkConnected(*conn, TRUE);
            continue;
        }
        AcDbObjectId stub;
        pc.ConnectSymbol(stub, *conn, line, nullptr, &st.CurrentLayer);
        if (stub.isNull()) continue;
        SG::tSection section;
        // The stub is labelled with the sum from the connection type up to this symbol plus the
        // symbol's own section, whereas a circulation stub carries the own section alone.
        SumChainSections(chain, c, i, section);
        section.Add(s.Section1);
        LabelChainPipe(chain, section, stub, s.RunTime.Pos.Storey);
        conn->Seg.id = stub;
        conn->Connected = 1;
    }
    return TRUE;
}

// Draws one pipe to each open symbol of the chain, starting at the manifold until a loop-connected
// consumer takes over as the source. The level and the storey sum are carried from one symbol to
// the next, so the result depends on the chain's order.
void CSgDrawing::DrawSeriesConnections(SG::tSymbolChain& chain, int start)
{
    tState& st = *m_state;
    const double u = st.DrawingUnit;
    const int medium = chain.Medium;
    if (start < 0 || start >= chain.Entities.GetSize() || !chain.Entities[start].IsSymbol()) return;
    const SG::tSymbolPos home = chain.Entities[start].Symbol->RunTime.Pos;
    const BOOL loopDefault = m_filer->Settings.TW.LoopConnection;
    int from = start;
    bool looped = false;
    bool haveSide = false;
    SG::tSymbolPos side;
    double d = 0.0;
    SG::tSection storeys;
    for (int j = SgDraw::StepOpenSymbol(chain, -1, false); j >= 0; j = SgDraw::StepOpenSymbol(chain, j, false)) {
        if (j == start) continue;
        SG::tSymbol& s = *chain.Entities[j].Symbol;
        const SG::tSymbolPos& p = s.RunTime.Pos;
        // The storey sum builds up along one riser and starts afresh on another.
        if (!haveSide || p.Strang != side.Strang) storeys = SG::tSection();
        // A new storey, riser or side gets a freshly computed level; the offsets of earlier
        // consumers do not carry over.
        if (!haveSide || p.Storey != side.Storey || p.Strang != side.Strang || p.Side != side.Side) {
            SG::tPipesPos pp(p.Storey == home.Storey ? 1 : 0);
            d = GetPipeLevel(p.Storey, p.Strang, pp, medium) - GetRunOffset(p.Strang, medium);
            if (pp.Value == 1 && pp.Direction == 1) d += 175.0 * u;
            // Above the manifold's storey the pipe also carries the section of the storey below.
            // Passing from home storey 0 over 1 to 2 on one riser, a consumer on 2 has the
            // sections of 0 and 1 added.
            if (p.Storey > home.Storey)
                if (const SG::tStrang* below = GetStoreyStrang(p.Storey - 1, p.Strang)) storeys.Add(below->Section);
            side = p;
            haveSide = true;
            looped = false;
        } else if (!looped) {
            // Parallel pipes from the same source are staggered by 33 units: 100, 67, 34 with a
            // unit of 1. After a loop-connected consumer the level is kept, since the next pipe
            // continues from that consumer.
            d -= 33.0 * u;
        }
        const AcDbObjectId pipe = ConnectEntities(chain, from, j, d);
        if (!pipe.isNull()) {
            SG::tSection section = s.Section0;
            section.Add(s.Section1);
            section.Add(storeys);
            LabelChainPipe(chain, section, pipe, p.Storey);
        }
        // The source moves on whether or not the pipe to this consumer could be drawn.
        if (IsLoopConnected(s, medium, loopDefault)) {
            from = j;
            looped = true;
        }
    }
}
