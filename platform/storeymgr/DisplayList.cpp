/*
 * Walks the model space of a drawing database and turns its entities into flat 2D primitives.
 * DisplayList::build clears the list and starts a Builder, whose drawBlock visits a block's
 * entities and whose drawEntity sends them to the handler for their kind. A block reference leads
 * back into drawBlock with a combined transform and the properties its contents may inherit. The
 * handlers call resolve for colour, weight and linetype, work in the block's own coordinates, and
 * transform to world coordinates at the end. Finished primitives leave through push, which also
 * grows the extents, so dropped geometry never affects them.
 */
#include "platform/storeymgr/DisplayList.h"

#include "platform/arx/AcDbArc.h"
#include "platform/arx/AcDbAttribute.h"
#include "platform/arx/AcDbAttributeDefinition.h"
#include "platform/arx/AcDbBlockReference.h"
#include "platform/arx/AcDbBlockTableRecord.h"
#include "platform/arx/AcDbCircle.h"
#include "platform/arx/AcDbDatabase.h"
#include "platform/arx/AcDbLayerTable.h"
#include "platform/arx/AcDbLine.h"
#include "platform/arx/AcDbLinetypeTable.h"
#include "platform/arx/AcDbMText.h"
#include "platform/arx/AcDbPoint.h"
#include "platform/arx/AcDbRasterImage.h"
#include "platform/arx/AcDbRasterImageDef.h"
#include "platform/arx/AcDbSolid.h"
#include "platform/arx/AcDbStub.h"
#include "platform/arx/AcDbText.h"
#include "platform/arx/ArxEntityGeometry.h"
#include "platform/arx/ArxImageSize.h"
#include "platform/storeymgr/AciPalette.h"

#include <QString>

#include <algorithm>
#include <cmath>
#include <unordered_map>

// An empty box has min at 1e300 and max at -1e300, so the first point added becomes both corners
// without a special case.
void DlBox::add(const DlPoint& p)
{
    min.x = std::min(min.x, p.x);
    min.y = std::min(min.y, p.y);
    max.x = std::max(max.x, p.x);
    max.y = std::max(max.y, p.y);
}

void DlBox::add(const DlBox& b)
{
    // The corners of an empty box are its inverted start values; adding them as points would
    // stretch this box to 1e300 in all directions.
    if (b.isEmpty()) return;
    add(b.min);
    add(b.max);
}

void DisplayList::clear()
{
    primitives.clear();
    extents = DlBox();
    skippedKinds = 0;
}

namespace {

// Stands in when a lineweight is negative, and for by-block weights outside a block.
constexpr double kDefaultWeightMm = 0.25;
constexpr double kPi = 3.14159265358979323846;
// Chords per full turn: fine enough for the symbols at any usual zoom.
constexpr int kChordsPerTurn = 72;

// What the builder needs from a layer record, with colour and weight already converted. The
// defaults describe a missing layer: visible, black, default weight, continuous.
struct LayerInfo {
    bool hidden = false; // off or frozen
    bool isZero = false;
    std::uint32_t rgb = 0;
    double weightMm = kDefaultWeightMm;
    AcDbObjectId linetype;
};

// What an entity inside a block takes from the reference that draws it.
struct Context {
    // Takes points of the block being drawn straight to world coordinates, through all references
    // around it.
    AcGeMatrix3d xform;
    bool inBlock = false;
    AcDbObjectId layer;           // the reference's layer, for layer "0"
    std::uint32_t rgb = 0;        // by block
    double weightMm = kDefaultWeightMm;
    AcDbObjectId linetype;        // by block; null is continuous
    // Counts the references around the entity: 0 in model space, 1 inside a block referenced from
    // there.
    int depth = 0;
};

// Lineweights count hundredths of a millimetre, so 50 gives 0.5. Negative values are markers such
// as by-layer, not widths, and give the default.
double weightToMm(AcDb::LineWeight w) { return w >= 0 ? static_cast<int>(w) / 100.0 : kDefaultWeightMm; }

// z is tested as well, although only x and y reach the display list, so a point with a bad z drops
// its primitive too.
bool finite(const AcGePoint3d& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

// Serves a single build: the caches are not refreshed, so a change to a layer or linetype needs a
// new Builder. It writes into the list it was given, which must outlive it.
class Builder {
public:
    Builder(AcDbDatabase* db, DisplayList& out) : m_out(out)
    {
        m_byLayer = db->byLayerLinetype();
        m_byBlock = db->byBlockLinetype();
        // A zero, negative or non-finite scale would give dash lengths that cannot be stepped
        // along, so 1 replaces it.
        m_ltscale = db->ltscale() > 0.0 && std::isfinite(db->ltscale()) ? db->ltscale() : 1.0;
    }

    void drawBlock(AcDbStub* block, const Context& ctx)
    {
        // The stub may be null, unloaded or something other than a block; returning before the
        // push keeps m_path balanced.
        auto* btr = block && block->object ? AcDbBlockTableRecord::cast(block->object) : nullptr;
        if (!btr) return;
        // m_path holds the chain of blocks being drawn right now, not all blocks seen. The pop
        // after the loop lets the same block be drawn again by a later reference beside this one.
        m_path.push_back(block);
        for (AcDbStub* s : btr->entities()) {
            if (s->erased || !s->object) continue;
            if (auto* ent = AcDbEntity::cast(s->object)) drawEntity(ent, ctx);
        }
        m_path.pop_back();
    }

private:
    struct Props {
        std::uint32_t rgb = 0;
        double weightMm = kDefaultWeightMm;
        AcDbObjectId linetype; // resolved; null is continuous
        AcDbObjectId layer;    // resolved
        double ltscale = 1.0;
    };

    // Reads a layer record once and caches it by stub; a null id has its own entry under the null
    // key. The returned reference stays valid when later layers are added, because unordered_map
    // does not move its elements.
    const LayerInfo& layerInfo(AcDbObjectId id)
    {
        auto it = m_layers.find(id.stub());
        if (it != m_layers.end()) return it->second;
        LayerInfo info;
        AcDbStub* s = id.stub();
        if (auto* rec = s && s->object ? AcDbLayerTableRecord::cast(s->object) : nullptr) {
            info.hidden = rec->isOff() || rec->isFrozen();
            info.isZero = rec->name() == u"0";
            const AcCmColor c = rec->color();
            info.rgb = c.isByColor() ? c.rgb() : aciToRgb(std::abs(static_cast<int>(c.colorIndex())));
            info.weightMm = weightToMm(rec->lineWeight());
            info.linetype = rec->linetypeObjectId();
        } else {
            info.isZero = true; // an entity without layer stands on "0"
        }
        return m_layers.emplace(id.stub(), info).first->second;
    }

    // The dash pattern of a linetype: positive dashes, negative gaps, zero
    // dots; empty for continuous lines.
    const std::vector<double>& dashes(AcDbObjectId id)
    {
        // Gives null linetypes something to return by reference without a cache entry.
        static const std::vector<double> none;
        if (id.isNull()) return none;
        auto it = m_dashes.find(id.stub());
        if (it != m_dashes.end()) return it->second;
        std::vector<double> pattern;
        AcDbStub* s = id.stub();
        if (auto* rec = s && s->object ? AcDbLinetypeTableRecord::cast(s->object) : nullptr) {
            double total = 0.0;
            bool gap = false;
            for (int i = 0; i < rec->numDashes(); ++i) {
                const double d = rec->dashLengthAt(i);
                if (!std::isfinite(d)) {
                    pattern.clear();
                    break;
                }
                pattern.push_back(d);
                total += std::fabs(d);
                gap = gap || d < 0.0;
            }
            // Without a gap the pattern would look like a solid line, and with no length there is
            // nothing to step along. An empty pattern makes emitCurve draw the curve whole: {5,
            // -5} is kept, {5, 3} is cleared.
            if (!gap || total <= 0.0) pattern.clear();
        }
        return m_dashes.emplace(id.stub(), std::move(pattern)).first->second;
    }

    // Settles by-layer and by-block values into final ones. The layer comes first because colour,
    // weight and linetype may all be read from it.
    Props resolve(const AcDbEntity* ent, const Context& ctx)
    {
        Props p;
        p.layer = ent->layerId();
        const LayerInfo* layer = &layerInfo(p.layer);
        // Layer "0" inside a block gives way to the reference's layer. ctx.layer is itself
        // resolved, so the rule carries through nested references.
        if (ctx.inBlock && layer->isZero && !ctx.layer.isNull()) {
            p.layer = ctx.layer;
            layer = &layerInfo(p.layer);
        }
        const AcCmColor c = ent->color();
        if (c.isByLayer()) p.rgb = layer->rgb;
        else if (c.isByBlock()) p.rgb = ctx.inBlock ? ctx.rgb : 0;
        else if (c.isByColor()) p.rgb = c.rgb();
        else p.rgb = aciToRgb(c.colorIndex());
        const AcDb::LineWeight w = ent->lineWeight();
        if (w == AcDb::kLnWtByLayer) p.weightMm = layer->weightMm;
        else if (w == AcDb::kLnWtByBlock) p.weightMm = ctx.inBlock ? ctx.weightMm : kDefaultWeightMm;
        else p.weightMm = weightToMm(w);
        const AcDbObjectId lt = ent->linetypeId();
        // A null linetype counts as by-layer. By-block outside a block has no reference to take
        // from and becomes continuous.
        if (lt.isNull() || lt == m_byLayer) p.linetype = layer->linetype;
        else if (lt == m_byBlock) p.linetype = ctx.inBlock ? ctx.linetype : AcDbObjectId();
        else p.linetype = lt;
        const double s = ent->linetypeScale();
        // The entity's scale and the drawing's multiply: 2.0 on an entity in a drawing with scale
        // 1.0 turns a dash of 1 into 2.
        p.ltscale = (s > 0.0 && std::isfinite(s) ? s : 1.0) * m_ltscale;
        return p;
    }

    // Follows the same layer "0" rule as resolve; the two must change together, or an entity could
    // be hidden by one layer and coloured by another.
    bool layerHidden(const AcDbEntity* ent, const Context& ctx)
    {
        const LayerInfo& own = layerInfo(ent->layerId());
        if (ctx.inBlock && own.isZero && !ctx.layer.isNull()) return layerInfo(ctx.layer).hidden;
        return own.hidden;
    }

    void drawEntity(AcDbEntity* ent, const Context& ctx)
    {
        if (ent->visibility() != AcDb::kVisible || layerHidden(ent, ctx)) return;
        // Must come before the AcDbText cast: an attribute definition is a kind of text and would
        // otherwise be drawn with its template content. Neither kind counts as skipped.
        if (AcDbAttributeDefinition::cast(ent) || AcDbPoint::cast(ent)) return;
        if (auto* ref = AcDbBlockReference::cast(ent)) return drawReference(ref, ctx);
        if (auto* text = AcDbText::cast(ent)) return drawText(text, ctx);
        if (auto* mtext = AcDbMText::cast(ent)) return drawMText(mtext, ctx);
        if (auto* solid = AcDbSolid::cast(ent)) return drawSolid(solid, ctx);
        if (auto* image = AcDbRasterImage::cast(ent)) return drawImage(image, ctx);
        std::vector<ArxCurvePiece> pieces;
        // Whatever can be split into lines and arcs is drawn as a curve; a kind that reaches the
        // counter below has no handler.
        if (arxCurvePieces(ent, pieces)) return drawCurve(ent, pieces, ctx);
        ++m_out.skippedKinds;
    }

    void drawReference(AcDbBlockReference* ref, const Context& ctx)
    {
        const Props p = resolve(ref, ctx);
        Context inner;
        // The reference's own transform applies first, then that of the surroundings. Swapping the
        // factors would misplace nested blocks that are rotated or scaled.
        inner.xform = ctx.xform * ref->blockTransform();
        inner.inBlock = true;
        inner.layer = p.layer;
        inner.rgb = p.rgb;
        inner.weightMm = p.weightMm;
        inner.linetype = p.linetype;
        inner.depth = ctx.depth + 1;
        AcDbStub* block = ref->blockTableRecord().stub();
        // Finds a block that contains itself directly or through other blocks. Just the repeated
        // contents are left out; the attributes of this reference are still drawn.
        const bool selfContained = std::find(m_path.begin(), m_path.end(), block) != m_path.end();
        if (!selfContained && inner.depth <= DisplayLimits::kMaxBlockDepth) drawBlock(block, inner);
        // The attributes stand where the reference stands, with its by-block properties.
        Context attrs = inner;
        // Attribute coordinates already lie in the space around the reference, so applying the
        // block transform would move them twice.
        attrs.xform = ctx.xform;
        for (AcDbStub* s : ref->attributeStubs()) {
            if (s->erased || !s->object) continue;
            auto* attr = AcDbAttribute::cast(s->object);
            // Attributes do not pass through drawEntity, so visibility and layer are checked here
            // again, along with the attribute's own invisible flag.
            if (!attr || attr->isInvisible() || attr->visibility() != AcDb::kVisible) continue;
            if (layerHidden(attr, attrs)) continue;
            drawText(attr, attrs);
        }
    }

    // Transforms and checks the points; false when one is not finite.
    bool toWorld(const std::vector<AcGePoint3d>& in, const AcGeMatrix3d& m, std::vector<DlPoint>& out, DlBox& box)
    {
        out.clear();
        out.reserve(in.size());
        for (const AcGePoint3d& local : in) {
            const AcGePoint3d w = m * local;
            // On failure out and box are left partly filled; callers must discard the whole
            // primitive.
            if (!finite(w)) return false;
            out.push_back({w.x, w.y});
            box.add(out.back());
        }
        return true;
    }

    void push(DlPrimitive&& prim)
    {
        m_out.extents.add(prim.box);
        m_out.primitives.push_back(std::move(prim));
    }

    void addPolyline(const std::vector<AcGePoint3d>& pts, bool closed, const Props& p, const Context& ctx)
    {
        // A run can hold a single point, for example when a curve ends exactly where a dash would
        // begin; it yields no primitive.
        if (pts.size() < 2) return;
        DlPrimitive prim;
        prim.kind = DlPrimitive::Polyline;
        prim.rgb = p.rgb;
        prim.weightMm = p.weightMm;
        prim.closed = closed;
        if (!toWorld(pts, ctx.xform, prim.points, prim.box)) return;
        push(std::move(prim));
    }

    // Adds a piece to a run, leaving out its start when the run already has points. drawCurve
    // makes sure the run ends at that start.
    static void appendPiece(const ArxCurvePiece& piece, std::vector<AcGePoint3d>& pts)
    {
        if (!piece.isArc) {
            if (pts.empty()) pts.push_back(piece.start);
            pts.push_back(piece.end);
            return;
        }
        const AcGeCircArc3d& arc = piece.arc;
        const double sweep = arc.endAng() - arc.startAng();
        if (!std::isfinite(sweep) || !std::isfinite(arc.radius())) return;
        // A quarter turn gets ceil(0.25 * 72) = 18 chords and a full circle 72. The clamp gives a
        // very small arc at least one.
        const int n = std::clamp(static_cast<int>(std::ceil(std::fabs(sweep) / (2.0 * kPi) * kChordsPerTurn)), 1,
                                 kChordsPerTurn);
        // The piece runs from its start to its end, whichever way the arc turns.
        const bool reversed = piece.start.distanceTo(arc.startPoint()) > piece.start.distanceTo(arc.endPoint());
        if (pts.empty()) pts.push_back(piece.start);
        for (int i = 1; i <= n; ++i) {
            const double t = static_cast<double>(i) / n;
            // Runs the angle backwards when the piece enters the arc at its far end, so the last
            // point is where the next piece starts.
            pts.push_back(arc.evalPoint(reversed ? arc.endAng() - sweep * t : arc.startAng() + sweep * t));
        }
    }

    void drawCurve(const AcDbEntity* ent, const std::vector<ArxCurvePiece>& pieces, const Context& ctx)
    {
        const Props p = resolve(ent, ctx);
        std::vector<AcGePoint3d> pts;
        for (const ArxCurvePiece& piece : pieces) {
            // A polyline's pieces join; anything else starts a new run.
            if (!pts.empty() && pts.back().distanceTo(piece.start) > 1e-9) {
                emitCurve(pts, false, p, ctx);
                pts.clear();
            }
            appendPiece(piece, pts);
        }
        // More than two points are required, so a line of zero length is not taken for a closed
        // figure.
        const bool closed = pts.size() > 2 && pts.front().distanceTo(pts.back()) <= 1e-9;
        emitCurve(pts, closed, p, ctx);
    }

    // A run of points, cut into dashes when its linetype has them.
    void emitCurve(const std::vector<AcGePoint3d>& pts, bool closed, const Props& p, const Context& ctx)
    {
        const std::vector<double>& pattern = dashes(p.linetype);
        if (pattern.empty() || pts.size() < 2) return addPolyline(pts, closed, p, ctx);
        double period = 0.0;
        // The walk happens in the block's own coordinates and the runs are transformed afterwards,
        // so a reference scaled by 3 draws dashes three times as long.
        for (double d : pattern) period += std::fabs(d) * p.ltscale;
        double length = 0.0;
        for (size_t i = 1; i < pts.size(); ++i) length += pts[i - 1].distanceTo(pts[i]);
        // Estimates the number of dashes and gaps before cutting: length 20 with pattern {5, -5}
        // gives 20 / 10 * 2 = 4. Above the limit the curve stays whole, which bounds the list for
        // tiny patterns.
        if (!(period > 0.0) || length / period * pattern.size() > DisplayLimits::kMaxDashesPerCurve)
            return addPolyline(pts, closed, p, ctx);
        size_t dash = 0;
        double left = std::fabs(pattern[0]) * p.ltscale; // of the current dash or gap
        std::vector<AcGePoint3d> run{pts[0]};
        for (size_t i = 1; i < pts.size(); ++i) {
            AcGePoint3d a = pts[i - 1];
            const AcGePoint3d b = pts[i];
            double seg = a.distanceTo(b);
            // seg is always the distance left from a to b. A step uses up either the segment or
            // the current dash; the dash state survives the change of segment, so a dash can bend
            // round a corner.
            while (seg > 0.0) {
                const bool drawing = pattern[dash] > 0.0;
                const double step = std::min(seg, left);
                const AcGePoint3d c = a + (b - a) * (step / seg);
                if (drawing) run.push_back(c);
                seg -= step;
                left -= step;
                a = c;
                if (left <= 1e-12) {
                    if (drawing) addPolyline(run, false, p, ctx);
                    dash = (dash + 1) % pattern.size();
                    left = std::fabs(pattern[dash]) * p.ltscale;
                    // A new run starts here even before a gap. Gaps add no points to it, and it is
                    // reset when the gap ends.
                    run.assign(1, a);
                    // Dots and zero-length parts are not drawn.
                    while (left <= 1e-12) {
                        dash = (dash + 1) % pattern.size();
                        left = std::fabs(pattern[dash]) * p.ltscale;
                    }
                }
            }
        }
        // Emits the dash that the end of the curve cuts short.
        if (pattern[dash] > 0.0) addPolyline(run, false, p, ctx);
    }

    void drawSolid(const AcDbSolid* solid, const Context& ctx)
    {
        AcGePoint3d q[4];
        for (Adesk::UInt16 i = 0; i < 4; ++i) solid->getPointAt(i, q[i]);
        // The drawing format keeps the corners in "Z" order: 0, 1, 3, 2 goes round.
        std::vector<AcGePoint3d> pts{q[0], q[1], q[3]};
        // A solid with three corners repeats the third as the fourth; adding q[2] again would give
        // the outline a double point.
        if (q[3].distanceTo(q[2]) > 1e-12) pts.push_back(q[2]);
        const Props p = resolve(solid, ctx);
        DlPrimitive prim;
        prim.kind = DlPrimitive::Fill;
        prim.rgb = p.rgb;
        prim.weightMm = p.weightMm;
        prim.closed = true;
        if (!toWorld(pts, ctx.xform, prim.points, prim.box)) return;
        push(std::move(prim));
    }

    // A text frame in world units: anchor, baseline unit and upward unit.
    void addText(const std::u16string& text, const AcGePoint3d& anchor, const AcGeVector3d& dir,
                 const AcGeVector3d& up, DlHAlign h, DlVAlign v, const Props& p, const Context& ctx)
    {
        if (text.empty()) return;
        const AcGePoint3d a = ctx.xform * anchor;
        const AcGeVector3d x = ctx.xform * dir, y = ctx.xform * up;
        // Adding a vector to the origin turns it into a point, so the same finite test serves for
        // the axes.
        if (!finite(a) || !finite(AcGePoint3d::kOrigin + x) || !finite(AcGePoint3d::kOrigin + y)) return;
        if (x.length() <= 0.0 || y.length() <= 0.0) return;
        DlPrimitive prim;
        prim.kind = DlPrimitive::Text;
        prim.rgb = p.rgb;
        prim.weightMm = p.weightMm;
        prim.points = {{a.x, a.y}};
        prim.xAxis = {x.x, x.y};
        prim.yAxis = {y.x, y.y};
        prim.hAlign = h;
        prim.vAlign = v;
        prim.text = text;
        // Extents from an average glyph width; the painter measures the font.
        const double width = 0.8 * static_cast<double>(text.size());
        const double u0 = h == DlHAlign::Left ? 0.0 : h == DlHAlign::Center ? -width / 2 : -width;
        const double v0 = v == DlVAlign::Baseline ? -0.3 : v == DlVAlign::Bottom ? 0.0 : v == DlVAlign::Middle ? -0.5 : -1.0;
        // Takes all four corners through the axes, so the box also covers rotated, slanted and
        // mirrored text.
        for (double u : {u0, u0 + width})
            for (double w : {v0, v0 + 1.3})
                prim.box.add(DlPoint{a.x + x.x * u + y.x * w, a.y + x.y * u + y.y * w});
        push(std::move(prim));
    }

    // Builds the text's frame from height, width factor, rotation and slant, then picks the
    // anchor. Attributes come through here as well.
    void drawText(const AcDbText* text, const Context& ctx)
    {
        const double h = text->height();
        // Written as !(h > 0.0) so that NaN fails too.
        if (!(h > 0.0) || !std::isfinite(h)) return;
        const Props p = resolve(text, ctx);
        const AcGeVector3d n = text->normal().isZeroLength() ? AcGeVector3d::kZAxis : text->normal().normal();
        // Rotation is measured from the x axis of the text's own plane, which follows from the
        // normal and is not always the world's x axis.
        const AcGeVector3d ex = arxOcsXAxis(n), ey = n.crossProduct(ex);
        const double r = text->rotation();
        const AcGeVector3d dir = ex * std::cos(r) + ey * std::sin(r);
        const AcGeVector3d upDir = ex * -std::sin(r) + ey * std::cos(r);
        double wf = text->widthFactor();
        if (!(wf > 0.0) || !std::isfinite(wf)) wf = 1.0;
        // The tangent grows without bound near a right angle; stopping at 1.5 radians keeps the
        // slant at about 14 heights at most.
        const double obl = std::isfinite(text->oblique()) ? std::tan(std::clamp(text->oblique(), -1.5, 1.5)) : 0.0;
        AcGeVector3d x = dir * (h * wf), y = (upDir + dir * obl) * h;
        if (text->isMirroredInX()) x = -x;
        if (text->isMirroredInY()) y = -y;
        DlHAlign ha = DlHAlign::Left;
        DlVAlign va = DlVAlign::Baseline;
        switch (text->verticalMode()) {
        case AcDb::kTextBottom: va = DlVAlign::Bottom; break;
        case AcDb::kTextVertMid: va = DlVAlign::Middle; break;
        case AcDb::kTextTop: va = DlVAlign::Top; break;
        default: break;
        }
        AcGePoint3d anchor = text->alignmentPoint();
        switch (text->horizontalMode()) {
        case AcDb::kTextCenter: ha = DlHAlign::Center; break;
        case AcDb::kTextRight: ha = DlHAlign::Right; break;
        // This mode means the middle in both directions and overrides the vertical mode set above.
        case AcDb::kTextMid:
            ha = DlHAlign::Center;
            va = DlVAlign::Middle;
            break;
        case AcDb::kTextAlign:
        case AcDb::kTextFit:
            // Between two points: drawn from the first at its height.
            anchor = text->position();
            va = DlVAlign::Baseline;
            break;
        default:
            // Plain left, baseline text stands at its position; with another vertical mode the
            // alignment point is the anchor.
            if (text->verticalMode() == AcDb::kTextBase) anchor = text->position();
            break;
        }
        addText(text->textStringConst(), anchor, x, y, ha, va, p, ctx);
    }

    // The first line of an MText without its formatting codes.
    static std::u16string plainFirstLine(const std::u16string& s)
    {
        std::u16string out;
        for (size_t i = 0; i < s.size(); ++i) {
            const char16_t c = s[i];
            if (c == u'\n' || c == u'\r') break;
            if (c == u'{' || c == u'}') continue;
            // A backslash at the very end has no code after it and is kept as text.
            if (c != u'\\' || i + 1 >= s.size()) {
                out += c;
                continue;
            }
            const char16_t code = s[++i];
            // A paragraph break ends the first line just as a real line break does.
            if (code == u'P') break;
            if (code == u'\\' || code == u'{' || code == u'}') out += code;
            else if (code == u'~') out += u' ';
            else if (std::u16string(u"fFHCTQWApcAL").find(code) != std::u16string::npos) {
                // Codes with an argument end at ';'.
                if (std::u16string(u"fFHCTQWAp").find(code) != std::u16string::npos)
                    while (i + 1 < s.size() && s[i + 1] != u';') ++i;
                if (i + 1 < s.size() && s[i + 1] == u';') ++i;
            }
        }
        return out;
    }

    void drawMText(const AcDbMText* mtext, const Context& ctx)
    {
        const double h = mtext->textHeight();
        if (!(h > 0.0) || !std::isfinite(h)) return;
        const Props p = resolve(mtext, ctx);
        AcGeVector3d n = mtext->normal().isZeroLength() ? AcGeVector3d::kZAxis : mtext->normal().normal();
        AcGeVector3d dir = mtext->direction();
        // Without a direction the text runs along the x axis of its plane.
        if (dir.isZeroLength()) dir = arxOcsXAxis(n);
        dir = dir.normal();
        const AcGeVector3d up = n.crossProduct(dir).normal();
        // Attachments count 1 to 9 in rows from the top left. Middle centre is 5: (5 - 1) % 3 = 1
        // gives Center, and 5 <= 6 gives Middle.
        const int a = static_cast<int>(mtext->attachment());
        const DlHAlign ha = (a - 1) % 3 == 0 ? DlHAlign::Left : (a - 1) % 3 == 1 ? DlHAlign::Center : DlHAlign::Right;
        const DlVAlign va = a <= 3 ? DlVAlign::Top : a <= 6 ? DlVAlign::Middle : DlVAlign::Baseline;
        addText(plainFirstLine(mtext->contentsConst()), mtext->location(), dir * h, up * h, ha, va, p, ctx);
    }

    void drawImage(const AcDbRasterImage* image, const Context& ctx)
    {
        AcGePoint3d o;
        AcGeVector3d u, v;
        image->getOrientation(o, u, v);
        const Props p = resolve(image, ctx);
        std::string path;
        AcDbStub* s = image->imageDefId().stub();
        if (auto* def = s && s->object ? AcDbRasterImageDef::cast(s->object) : nullptr)
            path = QString::fromStdU16String(def->sourceFileName()).replace(u'\\', u'/').toStdString();
        int w = 0, hgt = 0;
        // The product is taken in long long so that it cannot overflow. The pixel limit is
        // stricter than the two side limits: 8192 x 4096 just fits, 8192 x 8192 does not.
        const bool readable = !path.empty() && arxImageSize(path, w, hgt) && w > 0 && hgt > 0 &&
                              w <= DisplayLimits::kMaxImageSide && hgt <= DisplayLimits::kMaxImageSide &&
                              static_cast<long long>(w) * hgt <= DisplayLimits::kMaxImagePixels;
        if (!readable) return addPolyline({o, o + u, o + u + v, o + v, o}, true, p, ctx);
        DlPrimitive prim;
        prim.kind = DlPrimitive::Image;
        prim.rgb = p.rgb;
        prim.weightMm = p.weightMm;
        if (!toWorld({o, o + u, o + v}, ctx.xform, prim.points, prim.box)) return;
        // The primitive stores three corners, but the box needs the fourth, which sticks out when
        // the picture is rotated.
        const AcGePoint3d far = ctx.xform * (o + u + v);
        if (!finite(far)) return;
        prim.box.add(DlPoint{far.x, far.y});
        prim.imagePath = path;
        prim.imageWidth = w;
        prim.imageHeight = hgt;
        push(std::move(prim));
    }

    DisplayList& m_out;
    AcDbObjectId m_byLayer, m_byBlock;
    double m_ltscale = 1.0;
    std::unordered_map<AcDbStub*, LayerInfo> m_layers;
    std::unordered_map<AcDbStub*, std::vector<double>> m_dashes;
    std::vector<AcDbStub*> m_path;
};

} // namespace

void DisplayList::build(AcDbDatabase* db)
{
    // Comes before the null check, so building from no database leaves an empty list and not the
    // previous drawing.
    clear();
    if (!db) return;
    Builder builder(db, *this);
    // The default context means model space: depth 0, not in a block, nothing to inherit.
    builder.drawBlock(db->modelSpaceId().stub(), Context());
}
