/*
 * Builds the front-view block of a radiator from its size and connection code. BuildRadiatorBlock
 * checks the code, RadiatorStubs turns its first two letters into a supply and a return segment,
 * and CreateRadiatorBlockDefinition draws fill, outline, armatures, stubs and connection marks.
 * CopyCoolingConnections later merges the connections of a second block into the first. Both steps
 * depend on the same params colours and on tags starting with "VL" or "RL". Coordinates in the
 * block have x 0 at the middle of the radiator and y 0 at its bottom edge.
 */
#include "scheme/cadtools/RadiatorGeometry.h"

#include "scheme/cadtools/BlockExtents.h"
#include "scheme/cadtools/IsoConversion.h"
#include "scheme/model/module/DataFolders.h"
#include "scheme/model/module/ModuleTexts.h"
#include "scheme/model/module/SchemeUiVars.h"

#include "platform/arx/AcDbAttributeDefinition.h"
#include "platform/arx/AcDbBlockReference.h"
#include "platform/arx/AcDbBlockTableRecord.h"
#include "platform/arx/AcDbDatabase.h"
#include "platform/arx/AcDbHostApplicationServices.h"
#include "platform/arx/AcDbLine.h"
#include "platform/arx/AcDbPolyline.h"
#include "platform/arx/AcDbSolid.h"
#include "platform/arx/base/AcGeMatrix3d.h"
#include "platform/basekit/PathFunctions.h"
#include "platform/cadkit/BlockDefs.h"
#include "platform/cadkit/BlockInsert.h"
#include "platform/cadkit/TORVEKVARS.h"
#include "platform/cadkit/tvkLayerUtil.h"
#include "platform/cadkit/tvkLineTypeUtil.h"

#include <memory>
#include <tuple>
#include <vector>

namespace {

enum class Side { Left, Right, Bottom, Top };

// The foot of a stub on the radiator's edge, with the edge it leaves from.
struct LetterPoint {
    AcGePoint3d At;
    Side Where;
};

// The point of a connection letter on the front view, x from the left end
// and y from the bottom edge; false outside A to P.
bool letterPoint(char16_t letter, double length, double height, LetterPoint& out)
{
    const double l = length, h = height;
    // The middle is cut to a whole number: length 1001 gives 500, while the shift at the end uses
    // 500.5, so M then lies at x -35.5.
    const double half = static_cast<double>(static_cast<long long>(length) / 2);
    switch (letter) {
    case u'A': out = {{0, h - 40, 0}, Side::Left}; break;
    case u'B': out = {{0, 40, 0}, Side::Left}; break;
    case u'C': out = {{40, 0, 0}, Side::Bottom}; break;
    case u'D': out = {{110, 0, 0}, Side::Bottom}; break;
    case u'E': out = {{l - 110, 0, 0}, Side::Bottom}; break;
    case u'F': out = {{l - 40, 0, 0}, Side::Bottom}; break;
    case u'G': out = {{l, 40, 0}, Side::Right}; break;
    case u'H': out = {{l, h - 40, 0}, Side::Right}; break;
    case u'I': out = {{l - 40, h, 0}, Side::Top}; break;
    case u'J': out = {{l - 110, h, 0}, Side::Top}; break;
    case u'K': out = {{110, h, 0}, Side::Top}; break;
    case u'L': out = {{40, h, 0}, Side::Top}; break;
    case u'M': out = {{half - 35, 0, 0}, Side::Bottom}; break;
    case u'N': out = {{half + 35, 0, 0}, Side::Bottom}; break;
    case u'O': out = {{half + 35, h, 0}, Side::Top}; break;
    case u'P': out = {{half - 35, h, 0}, Side::Top}; break;
    default: return false;
    }
    // The table counts from the left end, but the block is centred: with length 1000 and height
    // 600, A moves from (0, 560) to (-500, 560).
    out.At.x -= length / 2.0;
    return true;
}

// A unit vector, so multiplying it by a stub length gives the stub.
AcGeVector3d outwards(Side side)
{
    switch (side) {
    case Side::Left: return -AcGeVector3d::kXAxis;
    case Side::Right: return AcGeVector3d::kXAxis;
    case Side::Bottom: return -AcGeVector3d::kYAxis;
    default: return AcGeVector3d::kYAxis;
    }
}

bool isSide(Side side) { return side == Side::Left || side == Side::Right; }

// The radiator's size in the view: the equal-size option draws every one
// alike.
void viewSize(const tRadiatorDrawParams& params, double& length, double& height)
{
    // Stubs and outline both take their size from here and so meet at the edges.
    // BuildRadiatorBlockName has the same 1000 by 700 and must change along with it.
    length = params.EqualSize ? 1000.0 : params.Record.Length;
    height = params.EqualSize ? 700.0 : params.Record.Height;
}

CString armaturePath(const char16_t* variable)
{
    TORVEKVARS own;
    const TORVEKVARS& vars = g_pVarStore ? *g_pVarStore : own;
    const CString name = vars.getString(CString(variable), kVarSaveApplication);
    // A name that isn't a plain file name counts as none, which keeps the path inside the user
    // data folder. InsertArmatureIntoBlock answers 0 for the empty path, and the stub is drawn as
    // a line.
    if (name.IsEmpty() || !IsPlainFileName(name)) return CString();
    return CompleteFilePath(name, GetUserDataFolder(), CString(u"dwg"));
}

AcDbObjectId continuousLinetype() { return tvkLineTypeUtil::getTypeId(CString(u"Continuous")); }

// Appends the entity to the open block; false (entity deleted) when refused.
// An entity without a layer goes on "0" (else the drawing's defaults would
// replace the colour it was given).
bool append(AcDbBlockTableRecord* block, AcDbEntity* e)
{
    if (e->layerId().isNull()) e->setLayer(tvkLayerUtil::getLayerId(CString(u"0"), 7, block->database()));
    // The entity is used up either way, closed on success and deleted on refusal, so callers must
    // not touch the pointer afterwards.
    if (block->appendAcDbEntity(e) != Acad::eOk) {
        delete e;
        return false;
    }
    e->close();
    return true;
}

AcDbAttributeDefinition* connectionMark(const AcGePoint3d& at, const char16_t* tag, const CString& prompt)
{
    // The prompt serves as the default text too. Being invisible and preset, the mark isn't
    // displayed and isn't asked for on insertion.
    auto* def = new AcDbAttributeDefinition(at, prompt.GetString(), tag, prompt.GetString());
    def->setHeight(1.0);
    def->setNormal(AcGeVector3d::kZAxis);
    def->setInvisible(true);
    def->setPreset(true);
    return def;
}

} // namespace

bool RadiatorStubs(const tRadiatorDrawParams& params, const CString& code, AcGeLineSeg3d& supply, AcGeLineSeg3d& ret)
{
    double length = 0, height = 0;
    viewSize(params, length, height);
    LetterPoint s, r;
    // On a short code or a letter outside A to P both segments are left as they were.
    if (code.GetLength() < 2 || !letterPoint(code[0], length, height, s) || !letterPoint(code[1], length, height, r))
        return false;
    const CString pair = code.Left(2);
    // A third letter O swaps which of two stubs on the same side is the long one.
    const bool above = code.GetLength() > 2 && code[2] == u'O';
    double supplyStub = 30.0;
    double returnStub = isSide(r.Where) ? 70.0 : 30.0;
    // "AB" gives supply 100 and return 70, and "ABO" gives 30 and 100. Pairs not named here keep
    // the defaults: "CD" has 30 and 30, "AG" has 30 and 70.
    const bool supplyLong = above ? (pair == u"BA" || pair == u"GH") : (pair == u"AB" || pair == u"HG");
    const bool returnLong = above ? (pair == u"AB" || pair == u"HG") : (pair == u"BA" || pair == u"GH");
    if (supplyLong) {
        supplyStub = 100.0;
        returnStub = 70.0;
    } else if (returnLong) {
        supplyStub = 30.0;
        returnStub = 100.0;
    }
    // For "AB" at 1000 by 600 the supply runs from (-500, 560) to (-600, 560) and the return from
    // (-500, 40) to (-570, 40).
    AcGePoint3d supplyEnd = s.At + outwards(s.Where) * supplyStub;
    AcGePoint3d returnEnd = r.At + outwards(r.Where) * returnStub;
    // Top and bottom stubs of these kinds run towards the middle height.
    const int kind = params.SymbolKind;
    if (kind == 9 || (kind >= 100 && kind <= 105)) {
        // With height 700 the shift is 350: for "CD" both ends move from y -30 to 320, and for
        // "KL" from 730 to 380.
        const double half = static_cast<double>(static_cast<long long>(height) / 2);
        for (auto [letter, end] : {std::pair{&s, &supplyEnd}, std::pair{&r, &returnEnd}}) {
            if (isSide(letter->Where)) break;
            end->y += letter->Where == Side::Bottom ? half : -half;
        }
    }
    supply.set(s.At, supplyEnd);
    ret.set(r.At, returnEnd);
    return true;
}

int BuildRadiatorBlock(tRadiatorDrawParams& params, const CString& name, bool withCode, bool withSecondCode)
{
    // A block of that name counts as done, so calling again for the same name changes nothing.
    if (!getBlockDefId(name).isNull()) return 1;
    CString code;
    // The first code wins when both flags are set; with neither there is nothing to build from.
    if (withCode) code = params.ConnectionCode();
    else if (withSecondCode) code = params.SecondConnectionCode();
    else return 0;
    const CString pair = code.Left(2);
    // Both letters on one point would put supply and return on top of each other, so the pair is
    // spread over that side with the supply at the top. The rest of the code stays: "AAO" becomes
    // "ABO".
    if (pair == u"AA" || pair == u"BB") code = CString(u"AB") + code.Mid(2);
    else if (pair == u"GG" || pair == u"HH") code = CString(u"HG") + code.Mid(2);
    if (code.GetLength() < 2 || code[0] < u'A' || code[0] > u'P' || code[1] < u'A' || code[1] > u'P') return 0;
    // This changes the caller's record, so a later StoreRadiatorData writes the 100 as well.
    if (params.Record.Depth == 0) params.Record.Depth = 100;
    // The answer 1 doesn't mean that a block exists here: nothing is built for top and plan views,
    // and DrawRadiator turns them away before this call.
    if (params.DrawingType == 0 || params.DrawingType == 2) return 1;
    if (params.DrawingType != 1 && params.DrawingType != 4) return 0;
    AcGeLineSeg3d supply, ret;
    // The stubs use the corrected code, not the one in the record.
    if (!RadiatorStubs(params, code, supply, ret)) return 0;
    double length = 0, height = 0;
    viewSize(params, length, height);
    AcDbObjectId block;
    CreateRadiatorBlockDefinition(params, block, name, length, height, supply, ret);
    if (block.isNull()) return 0;
    // An isometric drawing slants the front view in place.
    if (params.Isometric) ConvertSymbolToIso(name);
    return 1;
}

AcDbObjectId CreateRadiatorBlockDefinition(const tRadiatorDrawParams& params, AcDbObjectId& out, const CString& name,
                                           double length, double height, const AcGeLineSeg3d& supply,
                                           const AcGeLineSeg3d& ret)
{
    out = AcDbObjectId::kNull;
    // The record joins the block table first: only a block in a drawing
    // takes entities.
    auto* record = new AcDbBlockTableRecord;
    record->setName(name.GetString());
    const AcDbObjectId id = InsertBlockDef(record);
    if (id.isNull()) return out;
    AcDbBlockTableRecord* block = nullptr;
    if (acdbOpenObject(block, id, AcDb::kForWrite) != Acad::eOk) return out;
    const AcDbObjectId continuous = continuousLinetype();
    const AcGePoint3d bl(-length / 2.0, 0, 0), br(length / 2.0, 0, 0), tr(length / 2.0, height, 0),
        tl(-length / 2.0, height, 0);
    bool ok = true;
    if (params.Fill) {
        // A solid takes its corners in zigzag order, so the upper two are swapped against the
        // outline below; going round the edge would give a bow tie. The fill is appended first so
        // that it lies under the outline.
        auto* fill = new AcDbSolid(bl, br, tl, tr);
        fill->setColorIndex(static_cast<Adesk::UInt16>(params.FillColour));
        fill->setLinetype(continuous);
        fill->setLineWeight(AcDb::kLnWtByBlock);
        // append stands before `&& ok` on purpose: it must run even after an earlier failure,
        // because it takes over the entity.
        ok = append(block, fill) && ok;
    }
    auto* outline = new AcDbPolyline;
    unsigned int v = 0;
    for (const AcGePoint3d& p : {bl, br, tr, tl}) outline->addVertexAt(v++, AcGePoint2d(p.x, p.y));
    outline->setClosed(true);
    // Colour 0 is ByBlock, so the outline shows the colour of the inserted reference.
    outline->setColorIndex(0);
    outline->setLinetype(continuous);
    outline->setLineWeight(AcDb::kLnWtByBlock);
    ok = append(block, outline) && ok;

    // The stubs; an armature covers the start of its stub, the line only
    // runs on where the stubs' difference in length is restored.
    AcGePoint3d supplyStart = supply.startPoint(), supplyEnd = supply.endPoint();
    AcGePoint3d returnStart = ret.startPoint(), returnEnd = ret.endPoint();
    if (params.DrawValve) {
        // The supply gets the preventer when there is a pump and the valve otherwise; the return
        // gets an armature just for a pump. On success the end moves to the far end of the
        // armature, on failure it stays at the stub's end.
        const bool supplyArmature = InsertArmatureIntoBlock(
            params, block, params.Pump ? GetPreventerBlockPath() : GetValveBlockPath(), supply, params.SupplyColour,
            supplyEnd);
        const bool returnArmature =
            params.Pump && InsertArmatureIntoBlock(params, block, GetPumpBlockPath(), ret, params.ReturnColour, returnEnd);
        // The armature ends are kept before the lengths are evened out, because the remaining
        // lines start from them.
        const AcGePoint3d supplyArmatureEnd = supplyEnd, returnArmatureEnd = returnEnd;
        const AcGeVector3d ds = supply.endPoint() - supply.startPoint();
        const AcGeVector3d dr = ret.endPoint() - ret.startPoint();
        // The difference matters just for stubs pointing the same way, where unequal lengths keep
        // the two connection ends apart.
        if (!ds.isZeroLength() && !dr.isZeroLength() && ds.isCodirectionalTo(dr)) {
            const double before = supply.length() - ret.length();
            const double after = supplyStart.distanceTo(supplyEnd) - returnStart.distanceTo(returnEnd);
            // For supply 30 and return 100 the difference is -70. A valve of 40 on the supply
            // makes it -60, so the return is lengthened by 10 to 110.
            if (supply.length() <= ret.length() && after > before) returnEnd += dr.normal() * (after - before);
            else if (supply.length() > ret.length() && after < before) supplyEnd += ds.normal() * (before - after);
        }
        if (supplyArmature) supplyStart = supplyArmatureEnd;
        if (returnArmature) returnStart = returnArmatureEnd;
    }
    for (auto [from, to, colour] : {std::tuple{supplyStart, supplyEnd, &params.SupplyColour},
                                    std::tuple{returnStart, returnEnd, &params.ReturnColour}}) {
        // An armature whose stub wasn't lengthened leaves start and end on one point, and no line
        // is drawn for it.
        if (!(from.distanceTo(to) > 0.0)) continue;
        auto* stub = new AcDbLine(from, to);
        stub->setLinetype(continuous);
        stub->setLineWeight(AcDb::kLnWtByBlock);
        stub->setColor(*colour);
        ok = append(block, stub) && ok;
    }
    // The marks go in after the ends have settled, so they sit where a pipe meets the stub or
    // armature.
    ok = append(block, connectionMark(supplyEnd, u"VL_____K", TranslateModuleText(CString(u"Vorlauf")))) && ok;
    ok = append(block, connectionMark(returnEnd, u"RL_____K", TranslateModuleText(CString(u"Rücklauf")))) && ok;
    if (!ok) {
        // A build failing on the way leaves no half block behind.
        block->erase();
        block->close();
        return out;
    }
    // The block must be closed first, since the next call opens it again by its id.
    block->close();
    MoveBlockEntitiesToLayerZero(id);
    // The id is handed out just at the end, so a null `out` tells the caller that the build
    // failed.
    out = id;
    return out;
}

int InsertArmatureIntoBlock(const tRadiatorDrawParams&, AcDbBlockTableRecord* block, const CString& path,
                            const AcGeLineSeg3d& segment, const AcCmColor& colour, AcGePoint3d& end)
{
    // Each return of 0 leaves `end` unchanged, which CreateRadiatorBlockDefinition relies on to
    // draw the whole stub.
    if (path.IsEmpty() || !block) return 0;
    const AcDbObjectId layer0 = tvkLayerUtil::getLayerId(CString(u"0"));
    // The armature is first placed in the drawing at the origin, which gives a reference to
    // measure and turn; a clone of it goes into the block.
    const AcDbObjectId placed = TorvekInsert(path, layer0, AcGePoint3d::kOrigin, 0.0, AcGeScale3d(1.0));
    if (placed.isNull()) return 0;
    AcDbBlockReference* ref = nullptr;
    if (acdbOpenObject(ref, placed, AcDb::kForWrite) != Acad::eOk) return 0;
    const AcGeVector3d d = (segment.endPoint() - segment.startPoint()).normal();
    // p: d turned a right angle about z, kept pointing up rather than down.
    AcGeVector3d p = d;
    p.rotateBy(3.14159265358979323846 / 2.0, AcGeVector3d::kZAxis);
    // A left stub has d (-1, 0, 0), which turns to (0, -1, 0) and is flipped to (0, 1, 0), so the
    // armature isn't upside down. The tolerance keeps the rounding of the rotation from flipping p
    // on vertical stubs, where y is nearly 0.
    if (p.y < -1e-12) p = -p;
    // Taking z from d and p keeps the axes right-handed after a flip: for the left stub z points
    // down, which turns the symbol over instead of distorting it.
    const AcGeVector3d z = d.crossProduct(p);
    AcDbExtents extents;
    if (!GetBlockDefExtents(ref->blockTableRecord(), extents)) {
        // The placed reference is erased on this path too, or it would stay in the drawing at the
        // origin.
        ref->erase();
        ref->close();
        return 0;
    }
    // The left end of the symbol's extents lands on the start of the stub, and its line y 0 lies
    // along the stub.
    const AcGePoint3d from(extents.minPoint().x, 0, 0);
    ref->transformBy(AcGeMatrix3d::alignCoordSys(from, AcGeVector3d::kXAxis, AcGeVector3d::kYAxis,
                                                 AcGeVector3d::kZAxis, segment.startPoint(), d, p, z));
    // Colour, linetype and weight are set before cloning so that the copy carries them.
    ref->setColor(colour);
    ref->setLinetype(continuousLinetype());
    ref->setLineWeight(AcDb::kLnWtByBlock);
    // The placed reference already belongs to the drawing, so a clone without an owner is appended
    // and the original is erased.
    auto* copy = AcDbBlockReference::cast(ref->clone());
    ref->erase();
    ref->close();
    if (!copy || !append(block, copy)) return 0;
    // The end follows the symbol's width, not the stub's length: extents from x 5 to 45 put it 40
    // from the start.
    end = segment.startPoint() + d * (extents.maxPoint().x - extents.minPoint().x);
    return 1;
}

// The three variables read here are also hashed into the block name, so choosing another armature
// file normally leads to a new block.
CString GetValveBlockPath() { return armaturePath(u"HK_VALVE_BLOCK"); }
CString GetPreventerBlockPath() { return armaturePath(u"HK_PREVENTER_BLOCK"); }
CString GetPumpBlockPath() { return armaturePath(u"HK_PUMP_BLOCK"); }

// Entities on layer "0" take the layer of the reference, so one block serves radiators on
// different layers.
void MoveBlockEntitiesToLayerZero(AcDbObjectId id)
{
    AcDbBlockTableRecord* block = nullptr;
    if (acdbOpenObject(block, id, AcDb::kForRead) != Acad::eOk) return;
    AcDbObjectIdArray entities;
    AcDbBlockTableRecordIterator* raw = nullptr;
    block->newIterator(raw);
    std::unique_ptr<AcDbBlockTableRecordIterator> it(raw);
    for (; it && !it->done(); it->step()) {
        AcDbObjectId e;
        // Just the ids are gathered while the block is open; the entities are opened for writing
        // after it is closed. One that can't be opened keeps its layer.
        if (it->getEntityId(e) == Acad::eOk) entities.append(e);
    }
    block->close();
    const AcDbObjectId layer0 = tvkLayerUtil::getLayerId(CString(u"0"));
    for (int i = 0; i < entities.length(); ++i) {
        AcDbEntity* e = nullptr;
        if (acdbOpenObject(e, entities[i], AcDb::kForWrite) != Acad::eOk) continue;
        e->setLayer(layer0, true);
        e->close();
    }
}

int CopyCoolingConnections(const tRadiatorDrawParams& params, AcDbObjectId source, AcDbObjectId target,
                           const AcGeVector3d& offset)
{
    AcDbBlockTableRecord* from = nullptr;
    if (acdbOpenObject(from, source, AcDb::kForRead) != Acad::eOk) return 0;
    AcDbBlockTableRecord* to = nullptr;
    // Source and target must be different blocks: one that is already open for reading can't be
    // opened for writing.
    if (acdbOpenObject(to, target, AcDb::kForWrite) != Acad::eOk) {
        from->close();
        return 0;
    }
    const AcGeMatrix3d shift = AcGeMatrix3d::translation(offset);
    // Marks are told by their tag and lines by their colour, so params must hold the colours the
    // two blocks were drawn with.
    auto isHeatingConnection = [&](const AcDbEntity* e) {
        if (const AcDbAttributeDefinition* def = AcDbAttributeDefinition::cast(e)) {
            const CString tag(def->tagConst());
            return tag.Left(2) == u"VL" || tag.Left(2) == u"RL";
        }
        const AcDbLine* line = AcDbLine::cast(e);
        return line && (line->color() == params.SupplyColour || line->color() == params.ReturnColour);
    };
    // The target's own connections first, so the copies are not moved back.
    if (!offset.isZeroLength()) {
        AcDbBlockTableRecordIterator* raw = nullptr;
        to->newIterator(raw);
        std::unique_ptr<AcDbBlockTableRecordIterator> it(raw);
        for (; it && !it->done(); it->step()) {
            AcDbEntity* e = nullptr;
            if (it->getEntity(e, AcDb::kForWrite) != Acad::eOk) continue;
            // The first pair moves against the offset: with (0, -15, 0) it goes up 15, while the
            // copies go down 15.
            if (isHeatingConnection(e)) e->transformBy(AcGeMatrix3d::translation(-offset));
            e->close();
        }
    }
    AcDbBlockTableRecordIterator* raw = nullptr;
    from->newIterator(raw);
    std::unique_ptr<AcDbBlockTableRecordIterator> it(raw);
    for (; it && !it->done(); it->step()) {
        AcDbEntity* e = nullptr;
        if (it->getEntity(e, AcDb::kForRead) != Acad::eOk) continue;
        AcDbEntity* copy = nullptr;
        if (const AcDbAttributeDefinition* def = AcDbAttributeDefinition::cast(e)) {
            CString tag(def->tagConst());
            if (tag.Left(2) == u"VL" || tag.Left(2) == u"RL") {
                // The prompt is chosen before the tag is changed, since it depends on the old
                // first two letters.
                const CString prompt =
                    TranslateModuleText(CString(tag.Left(2) == u"VL" ? u"Kälte Vorlauf" : u"Kälte Rücklauf"));
                // "VL_____K" becomes "VK_____K" and "RL_____K" becomes "RK_____K", so the copied
                // marks no longer count as heating connections.
                tag.SetAt(1, u'K');
                auto* c = AcDbAttributeDefinition::cast(def->clone());
                if (c) {
                    c->setTag(tag.GetString());
                    c->setPrompt(prompt.GetString());
                    c->setTextString(prompt.GetString());
                    copy = c;
                }
            }
        } else if (const AcDbLine* line = AcDbLine::cast(e)) {
            // When supply and return have the same colour, the line counts as supply.
            const bool supply = line->color() == params.SupplyColour;
            if (supply || line->color() == params.ReturnColour) {
                auto* c = AcDbLine::cast(line->clone());
                if (c) {
                    // The copies get fixed colours, 5 for supply and 4 for return, which sets them
                    // apart from the medium colours.
                    c->setColorIndex(supply ? 5 : 4);
                    copy = c;
                }
            }
        }
        e->close();
        // Outline, fill and armatures have no copy, because the target has its own.
        if (!copy) continue;
        // The clone is shifted, not the entity in the source block, which is open just for
        // reading.
        copy->transformBy(shift);
        append(to, copy);
    }
    from->close();
    to->close();
    return 1;
}
