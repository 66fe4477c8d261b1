// One drawing run and the operations around it that the module and the
// editor call: erase, page-break lines, title-block texts, the stored
// extents, the usage units and the run's end.
#include "scheme/drawing/SchemeExtentsRecord.h"
#include "scheme/drawing/ScopeTimer.h"
#include "scheme/drawing/SgDrawingState.h"
#include "scheme/drawing/SgDrawingVars.h"
#include "scheme/model/CSgFiler.h"
#include "scheme/model/module/CJozUiModule.h"
#include "scheme/model/module/ObjectHandles.h"

#include "platform/arx/AcDbEntity.h"
#include "platform/arx/ResBuf.h"
#include "platform/cadkit/EntityUtils.h"
#include "platform/cadkit/ObjectFilters.h"
#include "platform/cadkit/XData.h"
#include "platform/netobjects/CJozNetDrinkwater.h"

// Draws one scheme from set-up to stored record. Draw fills the run state through Init, lets the
// scheme check refuse, clears the former scheme and then calls the passes in a fixed order, with
// PassUsageUnits and FinishDrawing last. The filer's net type picks the extents record, the
// profile name and whether usage units are handed on. Extents are stored per net, so schemes of
// several nets can stand in one drawing.
BOOL CSgDrawing::Draw(const SG::tSchemeDrawParams& params)
{
    ScopeTimer timer("Draw");
    if (!Init()) return FALSE;
    // The check comes before EraseScheme, so a refused run does not reach the erasing.
    if (!RunSchemeCheck(params.Quiet)) return FALSE;
    tState& st = *m_state;
    const int net = m_filer->NetType;
    // The read also fills st.SchemeExtents, whose flag and point EraseScheme carries over. Erasing
    // is skipped in one case: this net finds no record, but another net has one. A first heating
    // scheme beside a drinking water scheme thus leaves the latter standing.
    if (ReadSchemeExtents(net, st.SchemeExtents) || !IsOtherSchemeDrawn(net)) EraseScheme();
    SyncStoreyRecords();
    // From here to the run's end the framework layers looked up are kept
    // while the layer framework stays as it is.
    struct KeptLayers {
        FrameworkLayerCache& layers;
        explicit KeptLayers(FrameworkLayerCache& l) : layers(l) { layers.Start(); }
        ~KeptLayers() { layers.Stop(); }
        KeptLayers(const KeptLayers&) = delete;
        KeptLayers& operator=(const KeptLayers&) = delete;
    } keptLayers(st.FrameworkLayers);
    // The same for the symbols' attribute definitions, never kept past the run.
    struct KeptAttributes {
        std::unique_ptr<AttributeSources>& sources;
        explicit KeptAttributes(std::unique_ptr<AttributeSources>& s) : sources(s)
        {
            sources = std::make_unique<AttributeSources>();
        }
        // Members of this kind are torn down in reverse order, so the attributes go before the
        // layers, on a return and on stack unwinding alike.
        ~KeptAttributes() { sources.reset(); }
        KeptAttributes(const KeptAttributes&) = delete;
        KeptAttributes& operator=(const KeptAttributes&) = delete;
    } keptAttributes(st.SymbolAttributes);
    SetStrangRunMedia();
    LayoutScheme();
    DrawSymbols();
    DrawStrangs();
    RunAutoFittings();
    LabelSections();
    if (params.LabelSymbols) DrawComponentLabels();
    DrawGroundLine();
    DrawErrorMarkers();
    if (m_filer->Settings.DrawSheetFormat && !params.Quiet) DrawTitleBlock(params);
    PassUsageUnits();
    FinishDrawing();
    return TRUE;
}

namespace {
// "SchemeExtents" with the net's suffix, the same suffix its scheme text carries.
CString ExtentsKeyOf(int netType)
{
    // Only what follows these 16 characters is kept: "SchemeDefinitionX" would give
    // "SchemeExtentsX", and a key without a suffix gives plain "SchemeExtents".
    static const int prefix = CString(u"SchemeDefinition").GetLength();
    return CString(u"SchemeExtents") + CSgFiler::GetSchemeDefinitionKey(netType).Mid(prefix);
}
} // namespace

// Tries the net's own key, then the plain one without a suffix; TRUE does not tell which of them
// answered.
BOOL CSgDrawing::ReadSchemeExtents(int netType, SG::tSchemeExtents& extents) const
{
    TORVEKVARS& vars = DrawingVars();
    SchemeExtentsRecord record(extents);
    if (vars.get(ExtentsKeyOf(netType), record, kVarSaveDrawing)) return TRUE;
    return vars.get(CString(u"SchemeExtents"), record, kVarSaveDrawing) ? TRUE : FALSE;
}

// Asks for the other nets' own keys alone, without the fallback to the plain key that
// ReadSchemeExtents has.
BOOL CSgDrawing::IsOtherSchemeDrawn(int netType) const
{
    TORVEKVARS& vars = DrawingVars();
    for (int other = SG::eNetDrinkingWater; other <= SG::eNetWasteWater; ++other) {
        if (other == netType) continue;
        SG::tSchemeExtents probe;
        SchemeExtentsRecord record(probe);
        if (vars.get(ExtentsKeyOf(other), record, kVarSaveDrawing)) return TRUE;
    }
    return FALSE;
}

BOOL CSgDrawing::EraseScheme()
{
    AcDbObjectIdArray ids;
    CollectObjectsByFilter(ids, nullptr);
    EraseObjects(ids);
    tState& st = *m_state;
    // Called outside a run the record was never read: the stored origin stays.
    SG::tSchemeExtents stored;
    if (!st.SchemeExtents.Flag && ReadSchemeExtents(m_filer->NetType, stored)) {
        st.SchemeExtents.Flag = stored.Flag;
        st.SchemeExtents.Point = stored.Point;
    }
    st.SchemeExtents.Extents = SG::tExtents3();
    st.SchemeExtents.Text.Empty();
    SchemeExtentsRecord record(st.SchemeExtents);
    // The key comes from the filer because st.ExtentsKey is filled by Init and may be empty
    // outside a run.
    DrawingVars().set(m_filer->GetSchemeExtentsKey(), record, kVarSaveDrawing);
    return TRUE;
}

// TRUE erases the page-break lines, FALSE brings them back. Lines that cannot be opened are not
// counted.
int CSgDrawing::EraseStrangLines(BOOL erase)
{
    int handled = 0;
    for (const tLineSeg& line : m_state->PageBreakLines) {
        AcDbEntity* entity = nullptr;
        // The last argument opens erased objects too; without it a call with FALSE could not reach
        // the lines it restores.
        if (acdbOpenObject(entity, line.id, AcDb::kForWrite, true) != Acad::eOk) continue;
        if (entity->erase(erase ? true : false) == Acad::eOk) ++handled;
        entity->close();
    }
    return handled;
}

// An empty text leaves an earlier entry for the tag in place. Reset does not touch the map, so
// texts given before Draw outlast the run's start.
void CSgDrawing::SetTitleBlockAttribute(const CString& tag, const CString& text)
{
    if (!text.IsEmpty()) m_state->TitleBlockTexts.SetAt(tag, text);
}

void CSgDrawing::WriteSymbolXData(SG::tSymbol& symbol)
{
    if (symbol.HasSubElements()) {
        // Linking must come first, as it sets the DrawnId that the recursion tests; a symbol still
        // at 0 gets no data itself.
        LinkSubElementEntities(symbol);
        for (SG::tSymbol& sub : symbol.SubElements->Symbols) WriteSymbolXData(sub);
    }
    if (symbol.RunTime.DrawnId == 0) return;
    AcDbObjectId entity;
    entity.setFromOldId(static_cast<Adesk::IntPtr>(symbol.RunTime.DrawnId));
    WriteXDataOnBlock(symbol, entity);
}

void CSgDrawing::WriteXDataOnBlock(const SG::tSymbol& symbol, const AcDbObjectId& entity)
{
    if (!symbol.xData || entity.isNull()) return;
    resbuf* chain = XData::NodeToChain(*symbol.xData);
    XData::SetXData(entity, chain);
    acutRelRb(chain);
}

namespace {
// The name with its "_L"/"_R" ending (or the two heat-meter names) swapped;
// empty when it has none.
CString SwappedSideName(const CString& name)
{
    // These names go before the ending rule, which would turn "EN806_HWZ_R" into "EN806_HWZ_L".
    // MirrorBlockName holds the same mapping, so a change belongs in both.
    if (name == CString(u"EN806_HWZ")) return CString(u"EN806_HWZ_R");
    if (name == CString(u"EN806_HWZ_R")) return CString(u"EN806_HWZ");
    const CString end = name.Right(2);
    if (end == CString(u"_L")) return name.Left(name.GetLength() - 2) + CString(u"_R");
    if (end == CString(u"_R")) return name.Left(name.GetLength() - 2) + CString(u"_L");
    return CString();
}
} // namespace

// Gives each drawn block reference's id to a sub element, found by position, then by block name,
// then by the other side's name. A reference without a match makes the result FALSE, but the rest
// are still linked.
BOOL CSgDrawing::LinkSubElementEntities(SG::tSymbol& symbol)
{
    const SG::tSymbolDrawData* data = symbol.GetDrawData();
    if (!symbol.HasSubElements() || !data) return FALSE;
    SG::tStrangSide& parts = *symbol.SubElements;
    BOOL all = TRUE;
    int i = 0;
    for (SG::tObjectId value : data->Entities) {
        AcDbObjectId id;
        id.setFromOldId(static_cast<Adesk::IntPtr>(value));
        const CString name = getBlockname(id);
        if (name.IsEmpty()) continue; // not a block reference
        INT_PTR at = -1;
        // Position goes first since two sub elements may share a block. For drawn entities line,
        // A, A and sub elements A, A, the line does not raise i, so the blocks go to 0 and 1.
        if (i < parts.Symbols.GetSize() && parts.Symbols[i].BlockName.CompareNoCase(name) == 0) at = i;
        if (at < 0) at = parts.FindSymbolIndexByBlock(name);
        if (at < 0) {
            const CString swapped = SwappedSideName(name);
            if (!swapped.IsEmpty()) at = parts.FindSymbolIndexByBlock(swapped);
        }
        if (at >= 0) parts.Symbols[at].RunTime.DrawnId = value;
        else all = FALSE;
        ++i;
    }
    return all;
}

void CSgDrawing::PassUsageUnits()
{
    if (m_filer->NetType != SG::eNetDrinkingWater) return;
    CJozUiModule* module = CJozUiModule::GetImplPtr();
    auto* net = dynamic_cast<CJozNetDrinkwater*>(module->GetJozModule(SG::eNetDrinkingWater));
    if (!net) return;
    module->CollectUsageUnitEntities(m_filer);
    // The empty unit with TRUE opens the series and EndUsageUnits closes it, even when there are
    // no units between them.
    net->AddUsageUnit(CString(), CStringArray(), TRUE);
    for (const SG::tUsageUnit& unit : m_filer->UsageUnits) {
        CStringArray handles;
        for (SG::tObjectId value : unit.Entities) {
            AcDbObjectId id;
            id.setFromOldId(static_cast<Adesk::IntPtr>(value));
            // An object id holds only for the session, while a handle stays with the entity in the
            // drawing file.
            handles.Add(ToHandle(id));
        }
        net->AddUsageUnit(unit.Name, handles, FALSE);
    }
    net->EndUsageUnits();
}

void CSgDrawing::FinishDrawing()
{
    TORVEKVARS& vars = DrawingVars();
    tState& st = *m_state;
    SchemeExtentsRecord record(st.SchemeExtents);
    if (vars.make(st.ExtentsKey, record, kVarSaveDrawing) != 2) vars.set(st.ExtentsKey, record, kVarSaveDrawing);
    static const char16_t* const profiles[] = {u"Schemaplanung Trinkwasser", u"Schemaplanung Heizung",
                                               u"Schemaplanung Gas", u"Schemaplanung Abwasser"};
    const int net = m_filer->NetType;
    // NetType indexes the table, so its order must follow the net numbers 0 to 3; other values
    // give an empty name.
    const CString profile = net >= 0 && net <= 3 ? CString(profiles[net]) : CString();
    vars.make_set(CString(u"MODB_LAST_ASSISTENT_PROFILE"), profile, kVarSaveDrawing);
}
