// Riser and storey geometry: the media of each riser's pipe runs, the x of
// every riser, the levels of every storey and the frame of the layout, and
// the bookkeeping of what the risers drew.
#include "scheme/drawing/SgDrawingState.h"
#include "scheme/drawing/SgStrangGeometry.h"
#include "scheme/cadtools/CPipeConnector.h"
#include "scheme/model/CSgFiler.h"
#include "scheme/model/module/ObjectHandles.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double kPi = 3.14159265358979323846;
} // namespace

// Grows the list on demand up to the riser asked for. Growing may move the elements, so a
// reference from an earlier call must not be kept across one with a higher index.
SG::tStrangGeometry& CSgDrawing::GetStrangGeometry(int riser)
{
    std::vector<SG::tStrangGeometry>& all = m_state->StrangGeometry;
    if (riser < 0) throw CInvalidArgException();
    if (static_cast<size_t>(riser) >= all.size()) all.resize(static_cast<size_t>(riser) + 1);
    return all[static_cast<size_t>(riser)];
}

// Discards all earlier riser geometry and starts the runs afresh at x 0. LayoutScheme moves them
// to their real x, so calling this after it would lose the layout.
void CSgDrawing::SetStrangRunMedia()
{
    const int strangs = m_filer->GetStrangCount();
    m_state->StrangGeometry.assign(static_cast<size_t>(std::max(strangs, 0)), SG::tStrangGeometry());
    for (int r = 0; r < strangs; ++r) {
        SG::tStrangGeometry& g = GetStrangGeometry(r);
        int media[3] = {0, 0, 0};
        switch (m_filer->NetType) {
        case SG::eNetDrinkingWater: {
            // The highest pipe type implies the lower ones: 16 gives runs 8 and 16, 32 gives all
            // three.
            const int top = m_filer->GetStrangData(r).TW.MaxPipeType;
            if (top >= 8) media[0] = 8;
            if (top >= 16) media[1] = 16;
            if (top >= 32) media[2] = 32;
            break;
        }
        case SG::eNetHeating:
            media[0] = 1;
            media[1] = 2;
            break;
        case SG::eNetGas: media[0] = 8192; break;
        case SG::eNetWasteWater: media[0] = 128; break;
        default: break;
        }
        for (int run = 0; run < 3; ++run) {
            if (!media[run]) continue;
            g.Pipes[run].Init(media[run], 0.0);
            g.Pipes[run].Layer = GetMediumLayer(media[run], 0);
        }
    }
}

// Works in two directions. Across, it finds the width each riser needs on both sides and sets the
// used risers side by side from the left margin; upwards, it stacks the storeys from the origin.
// The run segments must already exist, because here they only get their x.
void CSgDrawing::LayoutScheme()
{
    tState& st = *m_state;
    const double u = st.DrawingUnit;
    const int storeys = m_filer->GetStoreyCount();
    const int strangs = m_filer->GetStrangCount();

    for (const SG::tSymbol* symbol : GetAllSymbols(FALSE)) MeasureSymbol(*const_cast<SG::tSymbol*>(symbol));

    // Side widths: the widest storey's symbols with spacing, per riser and side.
    std::vector<double> width[2] = {std::vector<double>(static_cast<size_t>(std::max(strangs, 0)), 0.0),
                                    std::vector<double>(static_cast<size_t>(std::max(strangs, 0)), 0.0)};
    for (int r = 0; r < strangs; ++r)
        for (int side = 0; side < 2; ++side) {
            double& w = width[side][static_cast<size_t>(r)];
            for (int s = 0; s < storeys; ++s) {
                const SG::tStrang* strang = GetStoreyStrang(s, r);
                if (!strang) continue;
                const SG::tStrangSide& here = strang->Sides[side];
                const SG::tStrang* below = s > 0 ? GetStoreyStrang(s - 1, r) : nullptr;
                double sum = 0.0;
                for (INT_PTR i = 0; i < here.Symbols.GetSize(); ++i) {
                    const SG::tSymbol& symbol = here.Symbols[i];
                    if (symbol.Is(SG::eSymPipeRunEnd) && below) {
                        // A run that comes up from the storey below continues its width.
                        const SG::tStrangSide& under = below->Sides[side];
                        if (under.CountSymbolsOfType(SG::eSymPipeRunStart) == 1 &&
                            under.FindSymbolIndexOfType(SG::eSymPipeRunStart) > i)
                            sum = w;
                    }
                    AcDbExtents extents;
                    if (!GetSymbolExtents(symbol, extents)) continue;
                    sum += st.SymbolSpacing + (extents.maxPoint().x - extents.minPoint().x);
                }
                w = std::max(w, sum);
            }
        }
    const CArrayEx<int>& used = st.UsedStrangs;
    for (INT_PTR i = 0; i < used.GetSize(); ++i) {
        const size_t r = static_cast<size_t>(used[i]);
        // Each used riser gets 500 units of clearance per side and the outermost ones 300 more on
        // their outer side. A single used riser is both first and last, so it gets 800 on each
        // side.
        width[0][r] += 500.0 * u;
        width[1][r] += 500.0 * u;
        if (i == 0) width[0][r] += 300.0 * u;
        if (i == used.GetUpperBound()) width[1][r] += 300.0 * u;
    }

    AcGePoint3d origin(2000.0 * u, 1500.0 * u, 0.0);
    // A point given by the scheme is taken as it is, without scaling by the drawing unit.
    if (st.SchemeExtents.Flag)
        origin.set(st.SchemeExtents.Point.X, st.SchemeExtents.Point.Y, st.SchemeExtents.Point.Z);
    const double margin = st.SheetScale.sx * 6.25;
    double x = origin.x + margin;
    const SG::tSchemeSettings& settings = m_filer->Settings;
    for (int r : used) {
        // With unit 1, x at 2000, left widths 800 and 500, right widths 500 and 800 and no
        // second-line offset, the main lines fall at 2800 and 3800 and x ends at 4600.
        x += width[0][static_cast<size_t>(r)];
        SG::tStrangGeometry& g = GetStrangGeometry(r);
        g.X = x;
        double dx = 0.0;
        switch (m_filer->NetType) {
        case SG::eNetDrinkingWater: {
            const int top = m_filer->GetStrangData(r).TW.MaxPipeType;
            // The second line stands off by one trace distance for each run beyond the first: none
            // for top type 8, one for 16, two for 32.
            dx = top == 16 ? settings.TW.TraceDistTW * u : (top == 32 ? 2.0 * settings.TW.TraceDistTW * u : 0.0);
            break;
        }
        case SG::eNetHeating: dx = settings.HZ.HorTraceDist * u; break;
        case SG::eNetGas: dx = storeys * 70.0 * u; break;
        default: break;
        }
        g.SecondX = x + dx;
        SetStrangLineX(r, g.X, g.SecondX);
        // All runs of the riser share the main line's x; SecondX affects the space up to the next
        // riser and what SetStrangLineX receives.
        for (SG::tStrangPipe& pipe : g.Pipes)
            for (tLineSeg& seg : pipe.Segments) seg.start.x = seg.end.x = x;
        x = g.SecondX + width[1][static_cast<size_t>(r)];
    }

    double y = origin.y;
    for (int s = 0; s < storeys; ++s) {
        SG::tStorey& storey = m_filer->GetStorey(s);
        // With unit 1, base 1500, Bodenaufbau 100, Height 3000 and Deckendicke 200, the floor is
        // at 1600, the top at 4300 and the next storey's base at 4500.
        storey.RunTime.BaseLevel = y;
        storey.RunTime.FloorLevel = y + storey.Bodenaufbau * u;
        y += std::abs(storey.Height) * u;
        storey.RunTime.TopLevel = y - storey.Deckendicke * u;
    }
    st.LayoutExtents.set(origin, AcGePoint3d(x + margin, y, 0.0));
    // The existing extents are widened to take in the layout, except for the lower y, which is set
    // outright from the origin.
    SG::tExtents3& e = st.SchemeExtents.Extents;
    e.Min.X = std::min(e.Min.X, origin.x);
    e.Min.Z = std::min(e.Min.Z, 0.0);
    e.Max.X = std::max(e.Max.X, x + margin);
    e.Max.Y = std::max(e.Max.Y, y);
    e.Max.Z = std::max(e.Max.Z, 0.0);
    e.Min.Y = origin.y - 100.0 * u;
}

void CSgDrawing::AddStrangLineId(const AcDbObjectId& id)
{
    if (!id.isNull()) m_state->StrangLines.append(id);
}

void CSgDrawing::SetEntityStorey(const AcDbObjectId& id, int storey) { m_state->EntityStorey.Set(id, storey); }

namespace {
// A section of the run, anchored on the entity it was drawn as.
SG::tSection AnchoredSection(const SG::tSection& section, int medium, const AcDbObjectId& id)
{
    SG::tSection copy = section;
    copy.RunTime.Medium = static_cast<unsigned int>(medium);
    // FirstCurve is what ReplaceLine compares, so the section follows when its line is replaced.
    // Working on a copy leaves the scheme's own section untouched.
    copy.RunTime.FirstCurve = ToRecordId(id);
    return copy;
}
} // namespace

BOOL CSgDrawing::AddStrangSection(int medium, const SG::tSection& section, const AcDbObjectId& id, BOOL doubleBends)
{
    if (id.isNull() || !section.IsDefined(static_cast<unsigned int>(medium))) return FALSE;
    SG::tSection copy = AnchoredSection(section, medium, id);
    if (doubleBends) copy.AddBend90Count *= 2;
    m_state->Sections.Add(copy);
    return TRUE;
}

// TRUE means that the section has material or dimension, not that it was recorded: with a null id
// nothing is added, whereas AddStrangSection answers FALSE for one.
BOOL CSgDrawing::AddSymbolSection(int medium, const SG::tSection& section, const AcDbObjectId& id)
{
    if (!section.HasMaterialOrDim(static_cast<unsigned int>(medium))) return FALSE;
    if (!id.isNull()) m_state->Sections.Add(AnchoredSection(section, medium, id));
    return TRUE;
}

// Starts a group with one line. The index stores the group's position in the list, so groups must
// not be removed or reordered singly; ReplaceLine later adds pieces under the same position.
void CSgDrawing::AddStrangLineGroup(const AcDbObjectId& id)
{
    if (m_state->StrangLineIndex.count(id)) return;
    auto group = std::make_unique<AcDbObjectIdArray>();
    group->append(id);
    m_state->StrangLineGroups.push_back(std::move(group));
    m_state->StrangLineIndex[id] = static_cast<int>(m_state->StrangLineGroups.size()) - 1;
}

void CSgDrawing::AddStrangLevel(int riser, int medium, double y)
{
    // Checked before GetStrangGeometry, which would throw for a negative riser and grow the list
    // for one too high.
    if (riser < 0 || !m_filer->IsValidStrang(riser)) return;
    SG::tStrangGeometry& g = GetStrangGeometry(riser);
    if (g.HasPipe(medium)) g.GetPipe(medium).AddLevel(y);
}

// Fits a symbol of the given length between the two neighbouring levels around the point, keeping
// 10 units clear of each. Point and scale stay unchanged if it already fits, or if the levels are
// less than 60 units apart.
void CSgDrawing::PlaceOnStrangPipe(const SG::tStrangPipe& pipe, AcGePoint3d& point, double length, double& scale) const
{
    const double u = m_state->DrawingUnit;
    if (pipe.Levels.size() < 2 || length < u) return;
    const tLineSeg span = pipe.GetSpan();
    for (int attempt = 0; attempt < 2; ++attempt) {
        for (size_t i = 0; i + 1 < pipe.Levels.size(); ++i) {
            const double a = pipe.Levels[i];
            const double b = pipe.Levels[i + 1];
            if (!(a < point.y && point.y < b && point.y - a > u && b - point.y > u)) continue;
            if (b - a < 60.0 * u) return;
            const double lo = a + 10.0 * u;
            const double hi = b - 10.0 * u;
            const double room = hi - lo;
            const AcGePoint3d mid(span.start.x, (lo + hi) / 2.0, point.z);
            // With unit 1 and levels 0 and 100 the room is 80. A length of 175 is centred at 50
            // and the scale multiplied by 80/175; a length of 40 at height 15 is only moved to 50.
            if (length > room) {
                point = mid;
                scale *= room / length;
            } else if (point.y - lo < length / 2.0 || hi - point.y < length / 2.0) {
                point = mid;
            }
            return;
        }
        // A point outside every interval, or within one unit of a level, gets a second try from
        // the middle of the span, but only when there are exactly two levels.
        if (pipe.Levels.size() != 2 || attempt == 1) return;
        point.set((span.start.x + span.end.x) / 2.0, (span.start.y + span.end.y) / 2.0, point.z);
    }
}

BOOL CSgDrawing::AttachSymbolsOnStrangs()
{
    if (m_state->UsedStrangs.IsEmpty()) return FALSE;
    CPipeConnector::GetInstance()->AttachSymbolsToPipes();
    return TRUE;
}

// Sets a bend block on each drawn run below the top of every storey marked DrawR90, except the
// topmost storey, and joins it to the riser's line. The lines must be drawn and grouped by
// AddStrangLineGroup beforehand; without a group the block is inserted but not connected.
void CSgDrawing::DrawR90Bends()
{
    CString block;
    switch (m_filer->NetType) {
    case SG::eNetDrinkingWater:
    case SG::eNetWasteWater: block = "S_R90"; break;
    case SG::eNetHeating: block = "H_R90"; break;
    case SG::eNetGas: block = "G_R90"; break;
    default: return;
    }
    const double u = m_state->DrawingUnit;
    const double s = 17.5 * u;
    const int storeys = m_filer->GetStoreyCount();
    for (int r : m_state->UsedStrangs) {
        SG::tStrangGeometry& g = GetStrangGeometry(r);
        for (int st = 0; st + 1 < storeys; ++st) {
            const SG::tStrang* strang = GetStoreyStrang(st, r);
            if (!strang || !strang->DrawR90) continue;
            const double y = m_filer->GetStorey(st).RunTime.TopLevel - 5.0 * s;
            for (SG::tStrangPipe& pipe : g.Pipes) {
                if (!pipe.Medium || pipe.Segments.IsEmpty() || pipe.Segments[0].id.isNull()) continue;
                const tLineSeg& first = pipe.Segments[0];
                // The bend must lie more than one unit inside the first segment, or that run is
                // passed over.
                if (!(y > first.start.y + u && y < first.end.y - u)) continue;
                double scale = 0.7;
                AcGePoint3d at(first.start.x, y, 0.0);
                PlaceOnStrangPipe(pipe, at, 175.0 * u, scale);
                AcDbObjectId bend;
                if (InsertBlockAt(bend, at, kPi / 2.0, pipe.Medium, block, st, scale).isNull()) continue;
                const auto group = m_state->StrangLineIndex.find(first.id);
                if (group == m_state->StrangLineIndex.end()) continue;
                AcDbObjectIdArray& lines = *m_state->StrangLineGroups[static_cast<size_t>(group->second)];
                for (int i = 0; i < lines.length(); ++i) {
                    AcDbObjectId piece;
                    // Earlier cuts may have split the line, so the pieces are tried in turn until
                    // one connects. The piece split off joins the same group, where bends in
                    // higher storeys will find it.
                    if (CPipeConnector::GetInstance()->ConnectPipeToSymbol(bend, lines[i], &piece)) {
                        if (!piece.isNull()) ReplaceLine(lines[i], piece);
                        break;
                    }
                }
            }
        }
    }
}

double CSgDrawing::GetStoreyHangerLevel(int storey) const
{
    const SG::tStorey& s = m_filer->GetStorey(storey);
    // For a top level of 4300 and unit 1 this gives 3950 when Abhangdecke is exactly 300,
    // otherwise 4000.
    return s.RunTime.TopLevel - (s.Abhangdecke == 300 ? 350.0 : 300.0) * m_state->DrawingUnit;
}

// Finds the storey of each segment end, first from what is connected there, then by height. On
// FALSE the two values may still be filled but in descending order, so they must not be used as a
// range.
BOOL CSgDrawing::GetSegmentStoreyRange(const tLineSeg& segment, int out[2])
{
    out[0] = out[1] = -1;
    CPipeConnector* connector = CPipeConnector::GetInstance();
    auto& storeyOf = m_state->EntityStorey;
    for (int i = 0; i < 2; ++i) {
        const AcGePoint3d p = segment.GetEdgePoint(i);
        AcDbObjectId owner, attribute;
        if (!connector->FindConnectionAtPoint(p, owner, attribute)) continue;
        if (const int* known = storeyOf.Find(owner)) {
            out[i] = *known;
            continue;
        }
        // A fitting between pipes takes the storey of a pipe at its other end.
        CArrayEx<ConnTypes::tAttrData> points;
        connector->GetConnectionPoints(owner, 0x400, TRUE, points);
        int universal = 0;
        for (const ConnTypes::tAttrData& point : points)
            if (point.Medium & 0x400) ++universal;
        if (universal < 2) continue;
        for (const ConnTypes::tAttrData& point : points) {
            // Skips the connection the search came from, which would lead back to the segment
            // itself.
            if (!(point.Medium & 0x400) || point.Position.isEqualTo(p, m_state->Tolerance)) continue;
            AcDbObjectId pipe;
            if (!connector->FindPipeAtPoint(point.Position, pipe)) continue;
            if (const int* hit = storeyOf.Find(pipe)) {
                out[i] = *hit;
                // Remembering the fitting's storey lets the next segment that meets it take the
                // direct look-up above.
                storeyOf.Set(owner, out[i]); // may grow the table: hit is read first
                break;
            }
        }
    }
    const int count = m_filer->GetStoreyCount();
    // By height, the start takes the lowest storey whose top lies above it and the end the highest
    // whose base lies below it. With bases 0, 3000, 6000 and tops 2800, 5800, 8800, a segment from
    // 1000 to 7000 gets 0 and 2.
    if (out[0] < 0)
        for (int k = 0; k <= count - 2; ++k)
            if (m_filer->GetStorey(k).RunTime.TopLevel > segment.start.y) {
                out[0] = k;
                break;
            }
    if (out[1] < 0)
        for (int k = count - 1; k >= 1; --k)
            if (m_filer->GetStorey(k).RunTime.BaseLevel < segment.end.y) {
                out[1] = k;
                break;
            }
    // Each walk stops short of the one storey that is left when no other
    // holds the point: a start above every lower storey lies in the topmost,
    // an end below every upper storey in the lowest. Without this a riser
    // piece wholly in the lowest or the topmost storey (cut off by a riser
    // valve) got no range, hence no pipe record and no section.
    if (count > 0 && out[0] < 0) out[0] = count - 1;
    if (count > 0 && out[1] < 0) out[1] = 0;
    return (out[0] >= 0 && out[1] >= out[0]) ? TRUE : FALSE;
}
