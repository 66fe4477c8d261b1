// The symbol pass of a run (each symbol placed beside its riser side, the
// net's own symbols drawn) and the measuring and insertion of symbol blocks.
#include "scheme/drawing/SgBlockHelpers.h"
#include "scheme/drawing/StationData.h"
#include "scheme/drawing/SgDrawData.h"
#include "scheme/drawing/SgDrawingState.h"
#include "scheme/cadtools/EntityFunctions.h"
#include "scheme/cadtools/MediumLayers.h"
#include "scheme/model/CSgFiler.h"
#include "scheme/model/SgSymbolTypes.h"

#include "platform/arx/AcDbBlockReference.h"
#include "platform/arx/AcDbBlockTableRecord.h"
#include "platform/arx/AcDbDatabase.h"
#include "platform/arx/AcDbHostApplicationServices.h"
#include "platform/arx/AcDbPoint.h"
#include "platform/basekit/CFilePath.h"
#include "platform/basekit/DiskPath.h"
#include "platform/basekit/Node.h"
#include "platform/basekitext/tvkCatalogManager.h"
#include "platform/cadkit/BlockDefs.h"
#include "platform/cadkit/BlockInsert.h"
#include "platform/cadkit/BlockLoad.h"
#include "platform/cadkit/EntityUtils.h"
#include "platform/model3d/FrameworkHelpers.h"
#include "scheme/cadtools/RadiatorDrawing.h"

#include <QFileInfo>

#include <cmath>
#include <string_view>

namespace {

constexpr double kPi = 3.14159265358979323846;

// A catalogue symbol names its drawing where the catalogue lay when the
// symbol was made; a catalogue that has moved since (another installation,
// another drive) keeps its own layout below its root. So when that drawing
// is gone, the folder above the drawing's own folder becomes the root of the
// symbol's catalogue. Without a known catalogue, or with a drawing straight
// in a root folder, the path stays as it is.
CString CatalogueDrawingPath(const CString& path, const CString& catalogueId)
{
    // Each early return below gives back the path unchanged, so the caller can go on and let the
    // load of the old path fail there.
    if (catalogueId.IsEmpty()) return path;
    const tvkCatalogInfo* catalogue = tvkCatalogManager::getInstance()->findCatalogInfo(catalogueId);
    if (!catalogue || catalogue->getStrRootPath().IsEmpty()) return path;
    const CFilePath file(path);
    const CString folder = file.GetDirPath();
    if (folder.IsEmpty()) return path;
    // The last character of the folder is cut off so that its own name becomes the last part of
    // the path. With a drawing D:\Old\Blocks\a.dwg and a root E:\Cat this gives "Blocks", and the
    // result is E:\Cat\Blocks\a.dwg.
    const CString folderName = CFilePath(folder.Left(folder.GetLength() - 1)).GetFileName();
    if (folderName.IsEmpty()) return path;
    CString root = catalogue->getStrRootPath();
    // The separator follows the style of the root, and it is added only when the root does not
    // already end in one.
    const char16_t separator = CFilePath::SeparatorOf(root);
    if (!CFilePath::IsSeparator(root[root.GetLength() - 1])) root += separator;
    return root + folderName + separator + file.GetFileName();
}

AcDbObjectId LayerZero()
{
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    return db ? db->layerZero() : AcDbObjectId::kNull;
}

void SetColour(AcDbObjectId id, int colour)
{
    // An entity that cannot be opened keeps its colour without a message. The close matters:
    // callers measure and erase the entity straight afterwards, which an object still open for
    // write would block.
    AcDbEntity* entity = nullptr;
    if (acdbOpenObject(entity, id, AcDb::kForWrite) != Acad::eOk) return;
    entity->setColorIndex(static_cast<Adesk::UInt16>(colour));
    entity->close();
}

AcGePoint3d PointOf(const SG::tPoint3& p) { return AcGePoint3d(p.X, p.Y, p.Z); }

// The extra room before a symbol that follows `previous` on its side.
double GapBefore(const SG::tSymbol& symbol, const SG::tSymbol* previous, double spacing, double u)
{
    // The order of the tests decides. A 14 gets 10 units after a 16 or 38 and 250 after a 12; a 12
    // gets 10 after a 16 or 38; a 24 gets no gap. The rest, and a 12 or 14 standing first on its
    // side, get the normal spacing.
    const bool afterValve = previous && previous->IsAnyOf({16, 38});
    if (symbol.Is(14) && afterValve) return 10.0 * u;
    if (symbol.Is(14) && previous && previous->Is(12)) return 250.0 * u;
    if (symbol.Is(12) && afterValve) return 10.0 * u;
    if (symbol.Is(24)) return 0.0;
    return spacing;
}

// Water meters lie across the pipe, except the blocks drawn that way.
bool IsTurnedWaterMeter(const SG::tSymbol& symbol)
{
    if (!symbol.Is(12)) return false;
    for (const char16_t* name : {u"S_4102", u"EN806_6_10_8", u"S_Wasserzaehler_CHE"})
        if (symbol.BlockName == CString(name)) return false;
    return true;
}

// Widens the extents symmetrically about their middle to `width`.
void PadToWidth(AcDbExtents& extents, double width)
{
    const AcGePoint3d a = extents.minPoint(), b = extents.maxPoint();
    // A box already wide enough is left alone. One from -50 to 250 padded to 500 keeps its middle
    // at 100 and becomes -150 to 350; y and z do not change.
    if (b.x - a.x >= width) return;
    const double mid = (a.x + b.x) / 2.0;
    extents.set(AcGePoint3d(mid - width / 2.0, a.y, a.z), AcGePoint3d(mid + width / 2.0, b.y, b.z));
}

// Erases the entities listed in the draw data and empties the list, so that no id of an erased
// entity stays behind. RunTime.DrawnId is not touched; callers deal with that entity themselves.
void EraseDrawDataEntities(SG::tSymbol& symbol)
{
    if (SG::tSymbolDrawData* data = symbol.GetDrawData()) {
        AcDbObjectIdArray ids;
        for (SG::tObjectId value : data->Entities) ids.append(ToId(value));
        EraseObjects(ids);
        data->Entities.RemoveAll();
    }
}

} // namespace

double CSgDrawing::GetStrangLineX(int strang, int side) const
{
    const auto& xs = m_state->StrangLineX;
    // A riser without a stored line gives 0.0, the same value SetStrangLineX fills in for risers
    // it skips over.
    if (strang < 0 || static_cast<size_t>(strang) >= xs.size()) return 0.0;
    return side == 0 ? xs[static_cast<size_t>(strang)].first : xs[static_cast<size_t>(strang)].second;
}

void CSgDrawing::SetStrangLineX(int strang, double mainX, double secondX)
{
    if (strang < 0) return;
    auto& xs = m_state->StrangLineX;
    // The table grows to the highest riser set so far and keeps earlier entries, so risers may be
    // set in any order.
    if (static_cast<size_t>(strang) >= xs.size()) xs.resize(static_cast<size_t>(strang) + 1, {0.0, 0.0});
    xs[static_cast<size_t>(strang)] = {mainX, secondX};
}

// Walks along each riser side with a running x that starts at the riser's line and moves outward
// symbol by symbol. The riser lines, floor levels and symbol extents must be in place before it
// runs, since it only reads them. For each measured symbol it fixes point and layer in RunTime,
// lets the net draw it and then writes its extended data.
void CSgDrawing::DrawSymbols()
{
    tState& st = *m_state;
    const double u = st.DrawingUnit;
    const AcDbObjectId defaultLayer = GetComponentLayer(0, FALSE, 0, nullptr);
    InsertEntity(new AcDbPoint(AcGePoint3d(2000, 1500, 0)));
    bool addExtents = false;
    for (int s = 0; s < m_filer->GetStoreyCount(); ++s) {
        SG::tStorey& storey = m_filer->GetStorey(s);
        for (int r = 0; r < storey.Strangs.GetSize(); ++r) {
            for (int side = 0; side < 2; ++side) {
                SG::tStrangSide& symbols = storey.Strangs[r].Sides[side];
                double x = GetStrangLineX(r, side);
                const double dir = SG::GetSideSign(side);
                for (INT_PTR k = 0; k < symbols.Symbols.GetSize(); ++k) {
                    SG::tSymbol& symbol = symbols.Symbols[k];
                    const SG::tSymbolProps& props = symbol.Props ? *symbol.Props : GetSymbolProps(symbol);
                    SG::tSymbolRunTime& rt = symbol.RunTime;
                    // The height from the catalogue properties is counted in drawing units above
                    // the storey's floor. This point is set even for a symbol that is then skipped
                    // as unmeasured.
                    rt.InsertPoint = {x, storey.RunTime.FloorLevel + props.Height * u, 0.0};
                    if (rt.Extents.IsEmpty()) continue; // not measured: not placed
                    // The neighbour is the entry before it in the list, even if that one was not
                    // measured and took up no room.
                    const SG::tSymbol* previous = k > 0 ? &symbols.Symbols[k - 1] : nullptr;
                    const double gap = GapBefore(symbol, previous, st.SymbolSpacing, u);
                    // The step brings the near edge of the symbol, not its insertion point, to the
                    // gap. On side 1, with x at 1000, dir 1, a gap of 100 and extents from -50 to
                    // 50, the step is 150: the symbol goes to 1150 and its near edge lies at 1100.
                    const double step = side == 0 ? gap + rt.Extents.Max.X : gap - rt.Extents.Min.X;
                    x += dir * step;
                    // With spacing below 500 units, the first entry of a side stands another 200
                    // units off the riser line; later entries follow from it.
                    if (k == 0 && st.SymbolSpacing < 500.0 * u) x += dir * 200.0 * u;
                    rt.InsertPoint.X = x;
                    // Now x lies on the far edge of the symbol (1200 in the example above), where
                    // the gap of the next one begins.
                    x += side == 0 ? rt.Extents.Min.X : rt.Extents.Max.X;

                    AcDbObjectId layer = defaultLayer;
                    // The component layer makes its component when it is missing.
                    if (!props.LayerComponent.IsEmpty())
                        layer = GetComponentLayer(0, FALSE, s, props.LayerComponent.GetString());
                    // Layer and insertion point have to be in RunTime before drawing, because
                    // insertion code such as InsertCatalogSymbol takes both from there.
                    rt.Layer = ToIdValue(layer);
                    if (!DrawNetSymbol(symbol, FALSE)) {
                        if (symbol.IsAnyOf({1, 15, 16, 34, 38, 54, 55})) {
                            // Not drawn by the net, but still given a place 100 units back towards
                            // the riser. Only the stored point moves; x stays, so the following
                            // symbols are not shifted.
                            rt.InsertPoint.X -= dir * 100.0 * u;
                        } else if (symbol.Is(56)) {
                            const AcDbExtents& frame = st.LayoutExtents;
                            // Placed outside the layout frame whatever the riser's position: with
                            // a frame from 0 to 10000 and a unit of 1, at -500 on side 0 and at
                            // 10500 on side 1.
                            rt.InsertPoint.X = side == 0 ? frame.minPoint().x - 500.0 * u : frame.maxPoint().x + 500.0 * u;
                            addExtents = true;
                        } else {
                            // Other kinds the net did not draw get no extended data, though they
                            // have used up their room on the side.
                            continue;
                        }
                    }
                    AcDbExtents drawn;
                    if (addExtents && GetEntityExtents(ToId(rt.DrawnId), drawn)) {
                        AcDbExtents all = ToAcDbExtents(st.SchemeExtents.Extents);
                        all.addExt(drawn);
                        st.SchemeExtents.Extents = ToExtents3(all);
                    }
                    WriteSymbolXData(symbol);
                }
            }
        }
    }
}

namespace {

BOOL MeasureRadiator(CSgDrawing& drawing, SG::tSymbol& symbol)
{
    // A radiator is as wide as its own block, built from a copy of its
    // record on layer "0", and at least 700 units.
    auto& st = drawing.State();
    // Without a radiator record there is nothing to build a block from, and the symbol stays
    // unmeasured.
    const SG::tRadiatorData* record = symbol.FindRadiatorData();
    if (!record) return FALSE;
    tRadiatorDrawParams params;
    params.DrawingType = 1;
    params.Record = *record;
    CString key;
    BuildRadiatorBlockName(params, key, true, true);
    SG::tSymbolRunTime& rt = symbol.RunTime;
    // The key is the block name built from the radiator's parameters, not the symbol's BlockName,
    // so radiators that lead to the same name are drawn for measuring only once.
    const auto cached = st.BlockExtents.find(key);
    if (cached != st.BlockExtents.end()) {
        rt.Extents = ToExtents3(cached->second);
        return TRUE;
    }
    const AcDbObjectId layer = LayerZero();
    AcDbObjectId temp;
    DrawRadiator(params, temp, AcGePoint3d::kOrigin, 0.0, CString(), layer.isNull() ? nullptr : &layer);
    if (temp.isNull()) return FALSE;
    SetColour(temp, 7);
    AcDbExtents extents;
    const BOOL measured = GetEntityExtents(temp, extents);
    // Erased before the result is looked at, so that a failed measurement leaves no trial radiator
    // in the drawing.
    EraseObject(temp);
    if (!measured) return FALSE;
    // Padding comes before the store, so a cached box already has the minimum width and is used as
    // it is.
    PadToWidth(extents, 700.0 * st.DrawingUnit);
    st.BlockExtents[key] = extents;
    rt.Extents = ToExtents3(extents);
    return TRUE;
}

} // namespace

// Fills RunTime.Extents, which DrawSymbols needs to place the symbol. The ways are tried in a
// fixed order: the cache by block name, an entity already drawn, the kinds with special handling,
// and last a trial insertion of the symbol's own block at the origin. Only that last way stores
// its box here under the block name. FALSE means the symbol could not be measured.
BOOL CSgDrawing::MeasureSymbol(SG::tSymbol& symbol)
{
    tState& st = *m_state;
    const double u = st.DrawingUnit;
    SG::tSymbolRunTime& rt = symbol.RunTime;
    const auto cached = st.BlockExtents.find(symbol.BlockName);
    if (cached != st.BlockExtents.end()) {
        rt.Extents = ToExtents3(cached->second);
        return TRUE;
    }
    AcDbExtents extents;
    if (rt.DrawnId != 0) {
        if (!GetEntityExtents(ToId(rt.DrawnId), extents)) return FALSE;
        rt.Extents = ToExtents3(extents);
        return TRUE;
    }
    if (symbol.IsAnyOf({1, 2, 3, 24, 56})) {
        // These kinds have no width of their own: both corners of the box are the origin.
        rt.Extents.Min = rt.Extents.Max = SG::tPoint3();
        return TRUE;
    }
    if (symbol.IsAnyOf({10, 13, 18, 22, 30, 50, 51, 52, 53})) {
        // The net measures these itself; what it drew for that goes again.
        const BOOL drawn = DrawNetSymbol(symbol, TRUE);
        // The listed entities must go before the draw data is dropped, since the list of their ids
        // lives in it.
        EraseDrawDataEntities(symbol);
        rt.DrawData.reset();
        if (rt.DrawnId != 0) EraseObject(ToId(rt.DrawnId));
        // Cleared because a later call would otherwise take the branch for drawn entities and try
        // to measure an erased one.
        rt.DrawnId = 0;
        return drawn && !rt.Extents.IsEmpty();
    }
    if (symbol.IsAnyOf({19, 33, 36, 37, 45, 46, 58})) {
        // Here the box comes from the entity the net drew, so it is read before that entity is
        // erased. The entity goes in either case, also when measuring failed.
        BOOL ok = DrawNetSymbol(symbol, TRUE) && GetEntityExtents(ToId(rt.DrawnId), extents);
        if (ok) rt.Extents = ToExtents3(extents);
        if (rt.DrawnId != 0) EraseObject(ToId(rt.DrawnId));
        rt.DrawnId = 0;
        return ok;
    }
    if (symbol.Is(31)) return MeasureRadiator(*this, symbol);
    if (symbol.Is(14)) return MeasureConnType(symbol);
    if (!symbol.IsValid()) return FALSE;

    const AcDbObjectId block = LoadSymbolBlock(symbol.BlockName, FALSE);
    if (block.isNull()) return FALSE;
    // A meter that lies across the pipe is turned by a quarter before measuring, so that the box
    // has the width it takes up along the side.
    const double rotation = IsTurnedWaterMeter(symbol) ? kPi / 2.0 : 0.0;
    const AcDbObjectId temp = TorvekInsert(block, LayerZero(), AcGePoint3d::kOrigin, rotation,
                                           GetSymbolScale(GetSymbolProps(symbol), 0));
    if (temp.isNull()) return FALSE;
    SetColour(temp, 7);
    const BOOL measured = GetEntityExtents(temp, extents);
    // The trial insert goes whether or not it could be measured.
    EraseObject(temp);
    if (!measured) return FALSE;
    // Kind 12 gets 100 units of room on each side: a box from -150 to 150 becomes -250 to 250 with
    // a unit of 1.
    if (symbol.Is(12)) extents.set(extents.minPoint() - AcGeVector3d(100.0 * u, 0, 0), extents.maxPoint() + AcGeVector3d(100.0 * u, 0, 0));
    // This comes after the extra room for kind 12, which therefore counts towards the minimum: the
    // box of 500 from the example is not widened again.
    if (m_filer->IsSymbolOfNet(symbol)) PadToWidth(extents, 500.0 * u);
    st.BlockExtents[symbol.BlockName] = extents;
    rt.Extents = ToExtents3(extents);
    return TRUE;
}

BOOL CSgDrawing::InsertNetSymbol(const SG::tSymbol& symbol)
{
    if (!symbol.IsValid() || symbol.IsAnyOf({1, 2, 3}) || symbol.IsForNet(1)) return FALSE;
    return InsertSymbolBlockAt(const_cast<SG::tSymbol&>(symbol), 0.0, nullptr, TRUE);
}

// Reads the catalogue node from the symbol's text data and inserts the drawing it names. Every
// failed step returns quietly and leaves RunTime.DrawnId as it was, so callers must look at
// DrawnId to learn whether something was inserted.
void CSgDrawing::InsertCatalogSymbol(SG::tSymbol& symbol, BOOL keepWhole)
{
    const CString* text = symbol.FindTextData();
    if (!text || text->IsEmpty()) return;
    CNode node;
    if (!TreeItems::ReadFromString(*text, node)) return;
    CString path;
    if (const CLeaf* leaf = node.FindLeaf(CString(u"BlockFile2D"))) path = leaf->GetValue();
    if (path.IsEmpty()) return;
    if (node.FindLeaf(CString(u"CatId")) && !QFileInfo(ToDiskPath(path).ToQString()).isFile())
        path = CatalogueDrawingPath(path, node.GetStrValue(CString(u"CatId")));
    int mirror = 0;
    // The search runs on a lower-case copy, so "_L.DWG" is found too while the path itself keeps
    // its spelling.
    CString lowerPath = path;
    const int lower = lowerPath.MakeLower().Find(CString(u"_l.dwg"));
    if (lower >= 0) {
        // A drawing for the left has a partner for the right: on side 1 "Station_L.dwg" becomes
        // "Station_R.dwg". The 6 is the length of the replaced ending.
        if (symbol.RunTime.Pos.Side == 1) path = path.Left(lower) + CString(u"_R.dwg") + path.Mid(lower + 6);
    } else {
        // Without such a pair the one drawing serves both sides and is mirrored by a negative x
        // scale on side 1.
        mirror = symbol.RunTime.Pos.Side == 1 ? 1 : 0;
    }
    const AcDbObjectId block = DwgLoad(path);
    if (block.isNull()) return;
    const AcDbObjectId ref = TorvekInsert(block, ToId(symbol.RunTime.Layer), PointOf(symbol.RunTime.InsertPoint), 0.0,
                                          GetSymbolScale(GetSymbolProps(symbol), mirror));
    if (ref.isNull()) return;
    symbol.RunTime.DrawnId = ToIdValue(ref);
    // A symbol kept whole is neither exploded nor given the station's data.
    if (keepWhole) return;
    // Exploding must come before WriteStationData, which removes "FbhEed" from the node;
    // PassStationHeatingData, called while exploding, still needs that child.
    if (node.GetIntValue(CString(u"Explode"), 0) != 0) ExplodeCatalogSymbol(symbol, node, ref);
    // Whatever stands for the symbol now carries the station's data.
    WriteStationData(node, ToId(symbol.RunTime.DrawnId));
}

void CSgDrawing::ExplodeCatalogSymbol(SG::tSymbol& symbol, CNode& node, const AcDbObjectId& ref)
{
    AcDbObjectIdArray parts;
    // When nothing came out, the whole reference goes on standing for the symbol.
    if (ExplodeWithoutAttDefs(ref, parts) <= 0) return;
    SG::tSymbolDrawData* data = symbol.GetOrCreateDrawData();
    // The parts are listed in the draw data so that EraseSymbol can find and erase them later.
    for (const AcDbObjectId& id : parts) data->Entities.Add(ToIdValue(id));
    AcDbObjectIdArray replaced;
    AssignMediumLayers(parts, ToId(symbol.RunTime.Layer), replaced);
    // A flat station's exploded drawing: its "HS_TE" part stands for the
    // symbol, its floor-heating part "FBH" takes the station's floor-heating
    // values to the heating net and goes to the heating symbol layer.
    AcDbObjectId station;
    if (!FindBlockRefByName(station, parts, CString(u"HS_TE"), FALSE)) return;
    EraseObject(ref);
    // Moved to the station part at once, because the reference that DrawnId named has just been
    // erased.
    symbol.RunTime.DrawnId = ToIdValue(station);
    AcDbObjectId floorHeating;
    if (!FindBlockRefByName(floorHeating, parts, CString(u"FBH"), FALSE)) return;
    PassStationHeatingData(node, floorHeating);
    AcDbEntity* fbh = nullptr;
    if (acdbOpenObject(fbh, floorHeating, AcDb::kForWrite) == Acad::eOk) {
        fbh->setLayer(FrameworkHelpers::GetLayerId(u"H", u"SYMBOLE", u"$OHNE$", TRUE));
        fbh->close();
    }
}

AcDbObjectId CSgDrawing::InsertBlockAt(AcDbObjectId& out, const AcGePoint3d& point, double rotation, int medium,
                                       const CString& blockName, int storey, double factor)
{
    // Nulled first, so that after a missing block the caller does not go on with the id of an
    // earlier insert.
    out = AcDbObjectId::kNull;
    const AcDbObjectId block = LoadSymbolBlock(blockName, FALSE);
    if (block.isNull()) return out;
    const AcDbObjectId layer = GetComponentLayer(medium, TRUE, storey, nullptr);
    out = TorvekInsert(block, layer, point, rotation, m_state->SymbolFactorScale * factor, AcGeVector3d::kZAxis,
                       ModelSpaceName(), nullptr, m_state->SymbolAttributes.get());
    return out;
}

// Draws one symbol at the fixed point (100, 100) instead of beside a riser. The net is tried
// first, then the replacement block for kind 14, then the symbol's own block. The result is read
// from DrawnId, so a block that cannot be loaded or inserted gives FALSE.
BOOL CSgDrawing::InsertSymbolBlock(SG::tSymbol& symbol, const SG::tSymbolPos& pos)
{
    if (m_state->ExtentsKey.IsEmpty() && !Init()) return FALSE;
    SG::tSymbolRunTime& rt = symbol.RunTime;
    rt.Layer = ToIdValue(GetComponentLayer(0, FALSE, pos.Storey, nullptr));
    rt.InsertPoint = {100.0, 100.0, 0.0};
    rt.Pos = pos;
    const AcGePoint3d at = PointOf(rt.InsertPoint);
    if (DrawNetSymbol(symbol, FALSE)) {
        // For these two kinds a fixed block is inserted as well, and its reference becomes the
        // symbol's entity.
        const char16_t* name = symbol.Is(22) ? u"S_WWZ" : symbol.Is(53) ? u"G_GZE" : nullptr;
        if (name) {
            const AcDbObjectId block = LoadSymbolBlock(CString(name), FALSE);
            const AcDbObjectId ref = block.isNull() ? block : TorvekInsert(block, ToId(rt.Layer), at, 0.0, m_state->UnitScale);
            rt.DrawnId = ToIdValue(ref);
        }
    } else if (symbol.Is(14)) {
        const CString name = GetConnTypeIndex(symbol.BlockName) != 0 ? CString(u"pex_starr") : CString(u"VV_L01");
        const AcDbObjectId block = LoadSymbolBlock(name, FALSE);
        const AcDbObjectId ref =
            block.isNull() ? block : TorvekInsert(block, ToId(rt.Layer), AcGePoint3d::kOrigin, 0.0, m_state->UnitScale);
        rt.DrawnId = ToIdValue(ref);
    } else if (symbol.IsValid()) {
        const AcDbObjectId block = LoadSymbolBlock(symbol.BlockName, FALSE);
        const AcDbObjectId ref =
            block.isNull() ? block
                           : TorvekInsert(block, ToId(rt.Layer), at, 0.0, GetSymbolScale(GetSymbolProps(symbol), pos.Side));
        rt.DrawnId = ToIdValue(ref);
    }
    return rt.DrawnId != 0;
}

// The listed parts are erased in any case, but the result tells only about the entity in DrawnId.
// RunTime.Extents stays, so the symbol can be placed again without new measuring.
BOOL CSgDrawing::EraseSymbol(SG::tSymbol& symbol)
{
    EraseDrawDataEntities(symbol);
    const BOOL erased = symbol.RunTime.DrawnId != 0 && EraseObject(ToId(symbol.RunTime.DrawnId));
    symbol.RunTime.DrawnId = 0;
    symbol.RunTime.InsertPoint = SG::tPoint3();
    return erased;
}

// Finds the blocks inside a block by inserting it for a moment, exploding it and noting the block
// names among the parts.
BOOL CSgDrawing::ReadNestedBlocks(const AcDbObjectId& block, SG::tSymbol& composite)
{
    const AcDbObjectId ref = TorvekInsert(block, LayerZero(), AcGePoint3d::kOrigin, 0.0, AcGeScale3d(1.0));
    if (ref.isNull()) return FALSE;
    AcDbObjectIdArray parts;
    const BOOL exploded = explodeBlockRef(ref, parts);
    if (exploded) {
        // The old parts are dropped only once exploding has worked; after a failure the composite
        // keeps them.
        composite.SubElements.reset();
        for (const AcDbObjectId& id : parts) {
            const CString name = getBlockname(id);
            if (name.IsEmpty()) continue;
            SG::tSymbol sub;
            // Only the name is kept. No drawn entity is recorded, since all these parts are erased
            // below.
            sub.SetBlockName(name);
            composite.AddSubElement(sub);
        }
    }
    // The reference joins the list so that it goes too, also when exploding failed.
    parts.append(ref);
    EraseObjects(parts);
    return exploded;
}

BOOL CSgDrawing::SupportsHotWater(const SG::tSymbol& symbol, int medium) const
{
    // The test applies only to media 16 and 32 on the net's own symbols, and both look at bit 16:
    // Media 24 passes, Media 8 does not. Anything else counts as supported.
    if ((medium == 16 || medium == 32) && m_filer->IsSymbolOfNet(symbol))
        return (GetSymbolProps(symbol).Media & 16) != 0;
    return TRUE;
}

BOOL CSgDrawing::GetSymbolExtents(const SG::tSymbol& symbol, AcDbExtents& extents) const
{
    if (symbol.RunTime.Extents.IsEmpty()) return FALSE;
    extents = ToAcDbExtents(symbol.RunTime.Extents);
    return TRUE;
}

AcGePoint3d CSgDrawing::GetSymbolInsertPoint(const SG::tSymbol& symbol) const
{
    return PointOf(symbol.RunTime.InsertPoint);
}

AcDbObjectId CSgDrawing::LoadSymbolBlock(const CString& name, BOOL assignLayers)
{
    // Every symbol of a run asks for its block: each name is looked up in
    // the block table once per run, while its block lives under that name.
    std::map<CString, AcDbObjectId>& known = m_state->SymbolBlocks;
    // Symbols come in runs of one block: the entry found last is tried
    // before the map is searched.
    std::pair<const CString, AcDbObjectId>* entry = m_state->LastSymbolBlock;
    if (!entry || entry->first != name) {
        const auto it = known.find(name);
        entry = it != known.end() ? &*it : nullptr;
    }
    // A remembered id is worth nothing once its block was erased or another drawing has become the
    // working database.
    if (entry && !entry->second.isErased() &&
        entry->second.database() == acdbHostApplicationServices()->workingDatabase()) {
        AcDbBlockTableRecord* block = nullptr;
        if (acdbOpenObject(block, entry->second, AcDb::kForRead) == Acad::eOk) {
            // As stored under this name (another spelling is looked up).
            const bool same = block->name() == std::u16string_view(name.GetString(), static_cast<size_t>(name.GetLength()));
            block->close();
            if (same) {
                m_state->LastSymbolBlock = entry;
                return entry->second;
            }
        }
    }
    const AcDbObjectId existing = getBlockDefId(name);
    if (!existing.isNull()) {
        // Also replaces an entry that failed the checks above.
        known[name] = existing;
        return existing;
    }
    const AcDbObjectId loaded = BlockDefLoadFrom(m_state->SymbolFolder, name, CString());
    // Layers are assigned only to a definition loaded just now; one found in the drawing keeps its
    // layers even with assignLayers set. The new block is not noted here, but the next request
    // finds it in the block table and enters it.
    if (loaded.isNull() || !assignLayers) return loaded;
    AcDbObjectIdArray left;
    AssignMediumLayersInBlock(name, left);
    EraseObjects(left);
    return loaded;
}
