// The fittings pass after the chains: the fittings engine over the net's
// medium layers, then the sections of the riser pieces the engine leaves.
#include "scheme/drawing/CurveEnds.h"
#include "scheme/drawing/RiserJunctionPipes.h"
#include "scheme/drawing/SgDrawingState.h"

#include "scheme/cadtools/CAutoFittings.h"
#include "scheme/cadtools/CPipeConnector.h"
#include "scheme/model/CSgFiler.h"
#include "scheme/model/module/ObjectHandles.h"

#include "platform/cadkit/tLineSeg.h"

#include <cmath>
#include <unordered_map>
#include <utility>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <vector>

extern CSgDrawing* g_pCurrentDrawing;

namespace {

// Keeps the current drawing set for the engine's callbacks while it runs.
class CurrentDrawingScope {
public:
    explicit CurrentDrawingScope(CSgDrawing* drawing) { g_pCurrentDrawing = drawing; }
    ~CurrentDrawingScope() { g_pCurrentDrawing = nullptr; }
    CurrentDrawingScope(const CurrentDrawingScope&) = delete;
    CurrentDrawingScope& operator=(const CurrentDrawingScope&) = delete;
};

// The existing layers of the media, for one pass of the engine; a missing
// layer has no lines to fit.
AcDbObjectIdArray FittingLayers(const CSgDrawing& drawing, std::initializer_list<int> media)
{
    AcDbObjectIdArray layers;
    for (int medium : media) {
        const AcDbObjectId layer = drawing.GetMediumLayer(medium, 0, 1, FALSE);
        if (!layer.isNull()) layers.append(layer);
    }
    return layers;
}

// A riser piece as its section sees it: its span along the riser and the
// short pieces merged into it.
struct tRiserPiece {
    tLineSeg Seg;
    std::vector<AcDbObjectId> Merged;
};

// The pieces of a riser line group; a piece shorter than `limit` that meets
// a neighbour across an inline symbol (exactly two universal connection
// points: a valve in the riser, not a tee or a cross of the fittings) is
// merged into it: the neighbour's span reaches on to the short piece's far
// end. What lies between a tee and the valve beside it is no storey's piece
// of its own. Each end is looked up once; a symbol joins the two pieces
// whose ends lie on its two points.
std::vector<tRiserPiece> MergeShortPieces(const AcDbObjectIdArray& ids, double limit)
{
    std::vector<tRiserPiece> pieces;
    for (int k = 0; k < ids.length(); ++k) {
        tRiserPiece p;
        if (p.Seg.Read(ids[k])) pieces.push_back(p);
    }
    struct tEnd {
        size_t Piece;
        AcGePoint3d At;
        AcDbObjectId Attribute;
    };
    CPipeConnector& connector = *CPipeConnector::GetInstance();
    std::vector<AcDbObjectId> symbols; // in the order first met
    std::unordered_map<AcDbObjectId, std::vector<tEnd>> endsAt;
    for (size_t i = 0; i < pieces.size(); ++i)
        for (const AcGePoint3d& at : {pieces[i].Seg.start, pieces[i].Seg.end}) {
            AcDbObjectId owner, attribute;
            if (!connector.FindConnectionAtPoint(at, owner, attribute) || owner.isNull()) continue;
            std::vector<tEnd>& ends = endsAt[owner];
            if (ends.empty()) symbols.push_back(owner);
            ends.push_back({i, at, attribute});
        }
    std::vector<size_t> into(pieces.size());
    for (size_t i = 0; i < into.size(); ++i) into[i] = i;
    auto root = [&](size_t i) {
        while (into[i] != i) i = into[i];
        return i;
    };
    // The edge of a (merged) span that lies nearer the point.
    auto edgeAt = [](const tLineSeg& seg, const AcGePoint3d& p) { return seg.start.distanceTo(p) <= seg.end.distanceTo(p) ? 0 : 1; };
    for (const AcDbObjectId& symbol : symbols) {
        const std::vector<tEnd>& ends = endsAt[symbol];
        if (ends.size() != 2 || ends[0].Attribute == ends[1].Attribute) continue;
        const size_t a = root(ends[0].Piece), b = root(ends[1].Piece);
        if (a == b) continue;
        const bool aShorter = pieces[a].Seg.Length() <= pieces[b].Seg.Length();
        const size_t s = aShorter ? a : b, l = aShorter ? b : a;
        if (pieces[s].Seg.Length() >= limit) continue;
        CArrayEx<ConnTypes::tAttrData> points;
        if (connector.GetConnectionPoints(symbol, 1024, FALSE, points) != 2) continue;
        const AcGePoint3d& atShort = aShorter ? ends[0].At : ends[1].At;
        const AcGePoint3d& atLong = aShorter ? ends[1].At : ends[0].At;
        tRiserPiece& shorter = pieces[s];
        tRiserPiece& other = pieces[l];
        other.Seg.SetEdgePoint(edgeAt(other.Seg, atLong), shorter.Seg.GetEdgePoint(1 - edgeAt(shorter.Seg, atShort)));
        other.Merged.push_back(shorter.Seg.id);
        other.Merged.insert(other.Merged.end(), shorter.Merged.begin(), shorter.Merged.end());
        into[s] = l;
    }
    std::vector<tRiserPiece> out;
    for (size_t i = 0; i < pieces.size(); ++i)
        if (into[i] == i) out.push_back(pieces[i]);
    return out;
}

} // namespace

void CSgDrawing::RunAutoFittings()
{
    tState& st = *m_state;
    const CurrentDrawingScope current(this);
    CAutoFittings engine(nullptr, nullptr, nullptr);
    engine.Bends = 1;
    engine.CrossTees = 0;
    engine.CrossTeeDetectionOnly = 0;
    engine.CleanUp = 0;
    engine.PrintMessages = 0;
    engine.Warnings = 0;
    engine.PointTolerance = 0.1 * st.DrawingUnit;
    engine.CanSplit = &CSgDrawing::AcceptFittingLine;
    engine.LineSplit = &CSgDrawing::OnLineReplaced;

    const SG::tSchemeSettings& settings = m_filer->Settings;
    // The cross tees of connection mode 2 join a riser's two pieces with the
    // side pipes of both sides at one point: the entity passes need those
    // pipes beside the riser lines, or no four ends ever meet there. Each
    // pass keeps the lines of its own layers. Waste water hands its own
    // branch pieces. Found once, at the first pass that needs them.
    const bool crossTeesAtRisers = settings.StrangConnMode == 2 && m_filer->NetType != 3;
    AcDbObjectIdArray junctionLines;
    bool junctionLinesFound = false;
    // An empty layer list does nothing: the engine would take every line
    // handed to it, of whatever layer.
    auto entityPass = [&](const AcDbObjectIdArray& layers) {
        if (layers.isEmpty()) return;
        if (!junctionLinesFound) {
            junctionLines = crossTeesAtRisers ? RiserLinesWithTheirPipes(st.StrangLines, engine.PointTolerance)
                                              : st.StrangLines;
            junctionLinesFound = true;
        }
        engine.ClearLayers();
        engine.AddLayers(layers);
        engine.ProcessEntities(junctionLines);
    };
    auto layerPass = [&](const AcDbObjectIdArray& layers) {
        engine.ClearLayers();
        engine.AddLayers(layers);
        engine.ProcessLayers();
    };
    // Heating and drinking water: single drawn lines get cross tees in
    // connection mode 2, else crossings are handled without them.
    auto twoRunPass = [&](std::initializer_list<int> first, std::initializer_list<int> second,
                          std::initializer_list<int> secondLayers) {
        if (settings.StrangConnMode == 2) {
            engine.CrossTees = 1;
            entityPass(FittingLayers(*this, first));
            entityPass(FittingLayers(*this, second));
        } else {
            engine.CrossTeeDetectionOnly = 1;
        }
        engine.CrossTees = 0;
        // The first pass's walk notes the second pass's lines.
        engine.NextLayers = FittingLayers(*this, secondLayers);
        layerPass(FittingLayers(*this, first));
        engine.NextLayers.setLogicalLength(0);
        layerPass(FittingLayers(*this, secondLayers));
    };
    switch (m_filer->NetType) {
    case 1: twoRunPass({1}, {2}, {2}); break;
    case 0: twoRunPass({8}, {16}, {16, 32}); break;
    case 2:
        if (settings.StrangConnMode == 2) {
            engine.CrossTees = 1;
            entityPass(FittingLayers(*this, {8192}));
        } else {
            engine.CrossTeeDetectionOnly = 1;
        }
        layerPass(FittingLayers(*this, {8192}));
        break;
    case 3:
        if (settings.AW.SewerBranch >= 1) {
            engine.CrossTees = 1;
            entityPass(FittingLayers(*this, {128, 4096}));
        }
        layerPass(FittingLayers(*this, {128, 4096}));
        break;
    default: return;
    }
    // The partner edition shows the tees by their markers: every marker is
    // drawn again for what the pass inserted; no fitting block is removed.
    if (m_filer->IsMorvanaSmart()) engine.RefreshFittingMarkers(TRUE, TRUE);
    engine.CloseModelSpace();
    BuildStrangSections();
}

void CSgDrawing::AssignRiserPieces(int riser, int medium, const AcDbObjectIdArray& pieces, AcDbObjectIdArray& kept)
{
    struct Piece {
        tLineSeg Seg;
        std::vector<AcDbObjectId> Merged;
        int Range[2] = {-1, -1};
    };
    std::vector<Piece> covered;
    for (const tRiserPiece& riserPiece : MergeShortPieces(pieces, 200.0 * m_state->DrawingUnit)) {
        Piece p;
        p.Seg = riserPiece.Seg;
        p.Merged = riserPiece.Merged;
        if (!GetSegmentStoreyRange(p.Seg, p.Range)) continue;
        if (p.Range[0] < 0 || p.Range[1] < p.Range[0]) continue;
        // A piece within one storey and shorter than half its height belongs
        // to the storey below.
        const int s = p.Range[0];
        if (s == p.Range[1] && s > 0) {
            const SG::tStorey& storey = m_filer->GetStorey(s);
            if (p.Seg.Length() < (storey.RunTime.TopLevel - storey.RunTime.BaseLevel) / 2.0)
                p.Range[0] = p.Range[1] = s - 1;
        }
        covered.push_back(p);
    }
    std::vector<int> piecesInStorey(static_cast<size_t>(std::max(m_filer->GetStoreyCount(), 0)), 0);
    for (const Piece& p : covered)
        for (int s = p.Range[0]; s <= p.Range[1] && s < static_cast<int>(piecesInStorey.size()); ++s)
            ++piecesInStorey[static_cast<size_t>(s)];
    for (const Piece& p : covered) {
        // The riser sections of the storeys it covers; a storey split into
        // pieces gives each its share of the length.
        SG::tSection section;
        for (int s = p.Range[0]; s <= p.Range[1]; ++s) {
            const SG::tStrang* record = GetStoreyStrang(s, riser);
            if (!record) continue;
            SG::tSection share = record->Section;
            const int n = s < static_cast<int>(piecesInStorey.size()) ? piecesInStorey[static_cast<size_t>(s)] : 1;
            if (n > 1) share.Length /= n;
            section.Add(share);
        }
        // Circulation risers carry no lengths of their own: they run beside
        // the hot-water riser, as long as the drawn piece.
        if (medium == 32 && section.Length == 0.0) section.Length = p.Seg.Length() * m_state->MetresPerUnit;
        // A piece in the cellar storey with a riser length of its own is
        // labelled as a cellar pipe (the cellar material applies).
        const SG::tStrang* cellar = p.Range[0] == 0 ? GetStoreyStrang(0, riser) : nullptr;
        LabelPipe(medium, section, p.Seg.id, cellar && cellar->Section.Length > 0.0 ? 0 : -1);
        kept.append(p.Seg.id);
        // A merged short piece is part of this piece's section: it carries the
        // pipe record of a short line and no section of its own.
        for (const AcDbObjectId& id : p.Merged) {
            LabelShortLine(medium, id);
            kept.append(id);
        }
    }
}

void CSgDrawing::BuildStrangSections()
{
    tState& st = *m_state;
    CPipeConnector* connector = CPipeConnector::GetInstance();
    connector->BuildPointIndex();

    AcDbObjectIdArray kept;
    for (INT_PTR i = 0; i < st.UsedStrangs.GetSize(); ++i) {
        const int r = st.UsedStrangs[i];
        const SG::tStrangGeometry& g = GetStrangGeometry(r);
        for (INT_PTR m = 0; m < st.MediumOrder.GetSize(); ++m) {
            const int medium = static_cast<int>(st.MediumOrder[m]);
            if (!g.HasPipe(medium)) continue;
            const SG::tStrangPipe& pipe = g.GetPipe(medium);
            if (pipe.Segments.IsEmpty()) continue;
            const auto group = st.StrangLineIndex.find(pipe.Segments[0].id);
            if (group == st.StrangLineIndex.end() || group->second < 0 ||
                group->second >= static_cast<int>(st.StrangLineGroups.size()))
                continue;
            const AcDbObjectIdArray& pieces = *st.StrangLineGroups[static_cast<size_t>(group->second)];
            AssignRiserPieces(r, medium, pieces, kept);
        }
    }
    if (m_filer->NetType == 3) return;
    // Where a riser piece meets another pipe, a change of material or
    // dimension gets its transition block. The pipes as they stand now: what
    // the labels wrote since the build is looked at, not model space.
    connector->BuildPointIndex();
    // The pieces' ends are few, the pipes many: the ends as they stand now
    // are looked up all at once. A transition may cut a later piece; an end
    // that is no longer where it was is looked up in a table of all pipes'
    // ends, made for it. The pipes are those of the build either way.
    const double tolerance = st.Tolerance.equalPoint();
    struct Asked {
        bool Read = false;
        AcGePoint3d At[2];
        std::size_t Query[2] = {0, 0};
    };
    std::vector<Asked> asked(static_cast<std::size_t>(kept.length()));
    CurveEndQueries queries(tolerance);
    for (int k = 0; k < kept.length(); ++k) {
        tLineSeg piece;
        Asked& a = asked[static_cast<std::size_t>(k)];
        if (!piece.Read(kept[k])) continue;
        a.Read = true;
        a.At[0] = piece.start;
        a.At[1] = piece.end;
        a.Query[0] = queries.Add(piece.start, piece.id);
        a.Query[1] = queries.Add(piece.end, piece.id);
    }
    queries.Answer(*connector);
    std::optional<CurveEnds> ends;
    auto same = [](const AcGePoint3d& a, const AcGePoint3d& b) { return a.x == b.x && a.y == b.y && a.z == b.z; };
    for (int k = 0; k < kept.length(); ++k) {
        tLineSeg piece;
        if (!piece.Read(kept[k])) continue;
        const Asked& a = asked[static_cast<std::size_t>(k)];
        const AcGePoint3d at[2] = {piece.start, piece.end};
        for (int e = 0; e < 2; ++e) {
            AcDbObjectId other;
            if (a.Read && same(a.At[e], at[e])) {
                other = queries.Other(a.Query[e]);
            } else {
                if (!ends) ends.emplace(tolerance, *connector);
                other = ends->Other(at[e], piece.id);
            }
            AcDbObjectId transition;
            if (!other.isNull()) InsertSectionTransition(transition, piece.id, other);
        }
    }
}
