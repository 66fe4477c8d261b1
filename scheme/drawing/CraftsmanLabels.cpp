// The craftsman label of one drawn symbol: a small block from the label
// folder beside the symbol, filled with what the drawing knows of it.
#include "scheme/drawing/BlockExtents.h"
#include "scheme/drawing/SgBlockHelpers.h"
#include "scheme/drawing/SgDrawData.h"
#include "scheme/drawing/SgDrawingState.h"
#include "scheme/drawing/SgSymbolState.h"

#include "scheme/cadtools/EntityFunctions.h"
#include "scheme/cadtools/RadiatorLabel.h"
#include "scheme/model/CSgFiler.h"
#include "scheme/model/SgTranslate.h"
#include "scheme/model/module/CJozUiModule.h"
#include "scheme/model/module/FHManifoldLabel.h"
#include "scheme/model/module/ObjectHandles.h"
#include "scheme/model/module/SchemeUiVars.h"
#include "scheme/model/module/StringHelpers.h"

#include "platform/arx/AcDbText.h"
#include "platform/basekit/Node.h"
#include "platform/cadkit/BlockDefs.h"
#include "platform/cadkit/BlockInsert.h"
#include "platform/cadkit/BlockLoad.h"
#include "platform/cadkit/EntityUtils.h"
#include "platform/cadkit/TORVEKVARS.h"
#include "platform/netobjects/CJozNetDrinkwater.h"

namespace {

// These are the values GetType is compared with, so they have to match the type numbers the model
// uses.
constexpr int kWaterHeater = 10;
constexpr int kFreshWaterStation = 21;
constexpr int kPotableConsumer = 23;
constexpr int kRadiator = 31;
constexpr int kHotWaterTank = 35;
constexpr int kFHManifold = 36;
constexpr int kFlatStation = 45;
constexpr int kBufferTank = 46;
constexpr int kGasMeter = 51;
constexpr int kFlowMonitor = 54;

// The text up to its first comma, unless the comma leads.
CString UpToComma(const CString& text)
{
    const int comma = text.Find(u',');
    return comma > 0 ? text.Left(comma) : text;
}

AcGeScale3d Scaled(const AcGeScale3d& s, double f) { return AcGeScale3d(s.sx * f, s.sy * f, s.sz * f); }

} // namespace

// A definition already in the drawing under this name wins over the label file, whatever
// `localized` says; fromFile skips that look-up and goes straight to the file.
AcDbObjectId CSgDrawing::LoadLabelBlock(const CString& name, BOOL localized, BOOL fromFile)
{
    if (!fromFile) {
        const AcDbObjectId existing = getBlockDefId(name);
        if (!existing.isNull()) return existing;
    }
    return BlockDefLoad(GetLabelFile(name, localized), CString());
}

// The order of the tests matters: heater, stations and buffer tank have labels of their own and
// must be caught before the general net test. What belongs to neither group falls to the gas
// label, which returns null for types it does not know.
AcDbObjectId CSgDrawing::DrawSymbolLabel(const SG::tSymbol& symbol, double floorLevel, BOOL extra)
{
    const int type = symbol.GetType();
    AcDbObjectId label;
    if (type == kWaterHeater) label = DrawWaterHeaterLabel(symbol);
    else if (type == kFlatStation || type == kFreshWaterStation) label = DrawStationLabel(symbol);
    else if (type == kBufferTank) label = DrawBufferTankLabel(symbol);
    else if (m_filer->IsSymbolOfNet(symbol)) label = DrawConsumerLabel(symbol, floorLevel);
    else label = DrawGasLabel(symbol, extra);
    if (label.isNull()) return label;
    const AcDbObjectId entity = SgDraw::DrawnEntity(symbol);
    // The data is set for whichever label was drawn; radiators and manifolds then get their own
    // filling on top of it.
    SetComponentLabelData(entity, label);
    if (type == kRadiator) FillRadiatorLabel(entity, label);
    else if (type == kFHManifold) FillFHManifoldLabel(entity, label);
    return label;
}

AcDbObjectId CSgDrawing::DrawGasLabel(const SG::tSymbol& symbol, BOOL above)
{
    const tState& st = *m_state;
    const char16_t* name = symbol.GetType() == kGasMeter ? u"tvkGasZaehler"
                           : symbol.GetType() == kFlowMonitor ? u"tvkGasGS"
                                                              : nullptr;
    // Types other than the gas meter and the flow monitor get no label here.
    if (!name) return AcDbObjectId::kNull;
    const AcDbObjectId block = LoadLabelBlock(CString(name), FALSE, FALSE);
    AcDbExtents b, e;
    if (block.isNull() || !GetBlockDefExtents(block, b) || !GetEntityExtents(SgDraw::DrawnEntity(symbol), e))
        return AcDbObjectId::kNull;
    const double u = st.DrawingUnit;
    // The label's drawn height is needed for the place below the symbol, where it is subtracted
    // along with the gap. With a unit of 1, a symbol bottom at 1000 and a height of 120, the
    // insertion point is at 830; above the symbol the gap of 50 is enough.
    const double h = (b.maxPoint().y - b.minPoint().y) * st.LabelTextScale.sx;
    const AcGePoint3d at((e.minPoint().x + e.maxPoint().x) / 2.0,
                         above ? e.maxPoint().y + 50.0 * u : e.minPoint().y - 50.0 * u - h, 0.0);
    return TorvekInsert(block, st.TextLayer, at, 0.0, st.LabelTextScale);
}

// The label goes centred above the drawn symbol, 100 drawing units over its top, at 0.7 of the
// usual text scale.
AcDbObjectId CSgDrawing::DrawBufferTankLabel(const SG::tSymbol& symbol)
{
    const tState& st = *m_state;
    AcDbExtents e;
    if (!GetEntityExtents(SgDraw::DrawnEntity(symbol), e)) return AcDbObjectId::kNull;
    const AcDbObjectId block = LoadLabelBlock(CString(u"Pufferspeicher_Handwerker"), FALSE, FALSE);
    if (block.isNull()) return AcDbObjectId::kNull;
    const AcGePoint3d at(e.minPoint().x + (e.maxPoint().x - e.minPoint().x) * 0.5,
                         e.maxPoint().y + 100.0 * st.DrawingUnit, 0.0);
    return TorvekInsert(block, st.TextLayer, at, 0.0, Scaled(st.LabelTextScale, 0.7));
}

// Places the label like that of the buffer tank, then fills its NAME attribute from the data
// stored on the entity, or with the translated kind of station if that yields no name.
AcDbObjectId CSgDrawing::DrawStationLabel(const SG::tSymbol& symbol)
{
    const tState& st = *m_state;
    const AcDbObjectId entity = SgDraw::DrawnEntity(symbol);
    AcDbExtents e;
    if (!GetEntityExtents(entity, e)) return AcDbObjectId::kNull;
    const AcDbObjectId block = LoadLabelBlock(CString(u"WoSt_Handwerker"), FALSE, FALSE);
    if (block.isNull()) return AcDbObjectId::kNull;
    const AcGePoint3d at(e.minPoint().x + (e.maxPoint().x - e.minPoint().x) * 0.5,
                         e.maxPoint().y + 100.0 * st.DrawingUnit, 0.0);
    const AcDbObjectId label = TorvekInsert(block, st.TextLayer, at, 0.0, Scaled(st.LabelTextScale, 0.7));
    if (label.isNull()) return label;
    CString name;
    CString text;
    if (g_pVarStore && g_pVarStore->get(CString(u"WOST_DATEN"), text, kVarSaveObject, entity)) {
        // The stored text is a tree; a NAME leaf counts if it holds exactly one value, of which
        // the part before the comma is used. Failure at any step leaves `name` empty for the
        // fallback below.
        CNode node;
        if (TreeItems::ReadFromString(text, node))
            if (const CLeaf* leaf = node.FindLeaf(CString(u"NAME")); leaf && leaf->GetValueCount() == 1)
                name = UpToComma(leaf->GetValue());
    }
    if (name.IsEmpty())
        name = SG::Translate(CString(symbol.GetType() == kFlatStation ? u"Wohnungsstation" : u"Frischwasserstation"));
    SetAttributeText(label, u"NAME", name.GetString());
    return label;
}

// The label belongs to the tank block inside the heater's draw data, not to the symbol's own
// entity; without a tank there is no label. A second label may follow for the safety group, but
// just the first is returned.
AcDbObjectId CSgDrawing::DrawWaterHeaterLabel(const SG::tSymbol& symbol)
{
    const tState& st = *m_state;
    const SgDraw::tHeaterConn* heater = const_cast<SG::tSymbol&>(symbol).GetHeaterConn(!symbol.GetDrawData());
    if (!heater) return AcDbObjectId::kNull;
    const AcDbObjectId tank = FindDrawDataBlock(*heater, kHotWaterTank, nullptr);
    AcDbExtents e;
    if (tank.isNull() || !GetEntityExtents(tank, e)) return AcDbObjectId::kNull;
    const AcDbObjectId block = LoadLabelBlock(CString(u"Trinkwasser_Wassererwaermer_Handwerker"), FALSE, FALSE);
    if (block.isNull()) return AcDbObjectId::kNull;
    // Centred on the tank at four fifths of its height: a tank from 0 to 2000 gets its label at
    // 1600.
    const AcGePoint3d at(e.minPoint().x + (e.maxPoint().x - e.minPoint().x) * 0.5,
                         e.minPoint().y + (e.maxPoint().y - e.minPoint().y) * 0.8, 0.0);
    const AcDbObjectId label = TorvekInsert(block, st.TextLayer, at, 0.0, Scaled(st.LabelTextScale, 0.8));
    if (label.isNull()) return label;
    if (const CString* text = symbol.FindTextData(); text && !text->IsEmpty()) {
        CStringArray lines;
        SplitString(*text, CString(u"\r\n"), lines);
        // The pieces of the text go to the attributes TXT1, TXT2 and so on. The loop ends at the
        // first one that cannot be set, so text beyond the label's attributes is dropped.
        for (INT_PTR i = 0; i < lines.GetSize(); ++i) {
            const CString tag = CString::Formatted(CString("TXT%d"), static_cast<int>(i + 1));
            if (!SetAttributeText(label, tag.GetString(), lines[i].GetString())) break;
        }
    }
    const AcDbObjectId group = FindDrawDataBlock(*heater, 0, L"s_4715d");
    // From here on the main label stands, so a missing group, block or position returns it rather
    // than null.
    if (group.isNull()) return label;
    const bool right = symbol.RunTime.Pos.Side > 0;
    // The block comes in a right and a left form; a side of 0 takes the left one. The offset below
    // uses the same test, so form and position agree.
    const AcDbObjectId safety =
        LoadLabelBlock(CString::Formatted(CString("Trinkwasser_Sicherheitsarmatur_%c"), right ? 'R' : 'L'), FALSE, TRUE);
    const double u = st.DrawingUnit;
    AcGePoint3d at2;
    if (safety.isNull() || !GetBlockRefPos(group, at2)) return label;
    at2 += AcGeVector3d(right ? 50.0 * u : -50.0 * u, 120.0 * u, 0.0);
    const AcDbObjectId other = TorvekInsert(safety, st.TextLayer, at2, 0.0, st.LabelTextScale);
    // The caller sets the component data of the returned label alone, so this one has to be served
    // here.
    if (!other.isNull()) SetComponentLabelData(group, other);
    return label;
}

// The net picks the label block. The label is fitted to the symbol's width and placed clear of it
// in height, and a potable consumer may get a line of text above it as well.
AcDbObjectId CSgDrawing::DrawConsumerLabel(const SG::tSymbol& symbol, double floorLevel)
{
    const tState& st = *m_state;
    const char16_t* name = nullptr;
    switch (m_filer->NetType) {
    case SG::eNetDrinkingWater:
        name = st.RegionalVariant == 0 ? u"Trinkwasser_Verbraucher_Handwerker" : u"Trinkwasser_Verbraucher_HandwerkerSVGW";
        break;
    case SG::eNetHeating:
        name = symbol.GetType() == kRadiator     ? u"Heizung_Heizkoerper_Handwerker"
               : symbol.GetType() == kFHManifold ? u"Heizung_FBH-Verteiler_Handwerker"
                                                 : u"Heizung_Ausgang_Handwerker";
        break;
    case SG::eNetGas: name = u"Gas_Verbraucher_Handwerker"; break;
    case SG::eNetWasteWater: name = u"Abwasser_Verbraucher_Handwerker"; break;
    default: return AcDbObjectId::kNull;
    }
    const AcDbObjectId entity = SgDraw::DrawnEntity(symbol);
    if (entity.isNull()) return AcDbObjectId::kNull;
    AcGeScale3d s = st.LabelTextScale;
    const AcDbObjectId block = LoadLabelBlock(CString(name), TRUE, FALSE);
    AcDbExtents b;
    if (block.isNull() || !GetBlockDefExtents(block, b)) return AcDbObjectId::kNull;
    const double u = st.DrawingUnit;
    const SG::tExtents3& x = symbol.RunTime.Extents;
    const AcGePoint3d ins = SgDraw::InsertPoint(symbol);

    // Narrowed in x alone to the symbol's width and spacing.
    const double avail = (x.Max.X - x.Min.X) + st.SymbolSpacing;
    double w = (b.maxPoint().x - b.minPoint().x) * s.sx;
    if (25.0 * u + w > avail) {
        // The gap of 25 units shrinks with the label. With a unit of 1, a width of 575 and 300
        // available, the factor is 300 / 600 = 0.5, so the label becomes 287.5 wide.
        const double f = avail / (25.0 * u + w);
        s.sx *= f;
        w *= f;
    }
    const double midX = (x.Min.X + x.Max.X) / 2.0;
    const double labelHeight = m_filer->Settings.LabelFloorHeight;
    // The symbol's extents are relative to its insertion point, hence the added ins.x. Subtracting
    // the block's own left edge centres the visible label even if its base point is not at that
    // edge.
    AcGePoint3d at(ins.x + midX - w / 2.0 - b.minPoint().x * s.sx, floorLevel + labelHeight * u, 0.0);
    // The usual place is a fixed height above the floor. A symbol reaching higher than that height
    // above its insertion point gets the label 40 units over its top instead; otherwise one
    // inserted above the usual place gets it underneath. With a unit of 1, a label height of 800,
    // a top of 1000 and an insertion at 200, the label goes to 1240.
    if (x.Max.Y > labelHeight * u) at.y = x.Max.Y + ins.y + 40.0 * u;
    else if (ins.y > at.y) at.y = ins.y - 40.0 * u - (b.maxPoint().y - b.minPoint().y) * s.sx;
    const AcDbObjectId label = TorvekInsert(block, st.TextLayer, at, 0.0, s);
    if (label.isNull() || symbol.GetType() != kPotableConsumer) return label;

    CJozUiModule* module = CJozUiModule::GetImplPtr();
    // The module may be absent or of another kind; the label then stays without the extra text.
    auto* water = module ? dynamic_cast<CJozNetDrinkwater*>(module->GetJozModule(SG::eNetDrinkingWater)) : nullptr;
    CString text;
    if (!water || !water->GetConsumerLabelData(ToHandle(entity), text) || text.IsEmpty()) return label;
    auto* t = new AcDbText();
    const AcGePoint3d p(ins.x, x.Max.Y + ins.y + 70.0 * u, 0.0);
    t->setTextString(UpToComma(text).GetString());
    t->setHeight(st.LabelTextScale.sy);
    // Text that is not left-aligned is placed by its alignment point, so that has to be set as
    // well as the position.
    t->setHorizontalMode(AcDb::kTextCenter);
    t->setPosition(p);
    t->setAlignmentPoint(p);
    t->setLayer(st.TextLayer);
    t->setWidthFactor(0.8);
    InsertEntity(t);
    return label;
}
