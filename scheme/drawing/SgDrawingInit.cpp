// The base part of a run's start: settings, scales and folders (Init), the
// cleared run state (Reset), the media order and the symbol properties.
#include "scheme/cadtools/CPipeConnector.h"
#include "scheme/drawing/SgDrawData.h"
#include "scheme/drawing/SgDrawingState.h"
#include "scheme/drawing/SgDrawingVars.h"
#include "scheme/drawing/SgFittingsHooks.h"
#include "scheme/drawing/SymbolPropsCache.h"
#include "scheme/model/CSgFiler.h"
#include "scheme/model/module/CJozUiModule.h"
#include "scheme/model/module/DataFolders.h"

#include "platform/model3d/HmVersion.h"
#include "platform/netobjects/CJozNetDrinkwater.h"

#include <cmath>

// Prepares the state a run draws with. Init refuses a scheme without storeys or risers, clears the
// lists through Reset, gathers the symbols and derives the scales from the drawing unit, then
// builds the riser table that GetLinkedStrang reads. PostCreate stands apart: it sets the media
// order and loads the symbol properties, which Init does not renew, so the filer's net type and
// edition must be known by then.
BOOL CSgDrawing::Init()
{
    tState& st = *m_state;
    st.StoreyCount = m_filer->GetStoreyCount();
    if (st.StoreyCount <= 0 || m_filer->GetStrangCount() <= 0) return FALSE;
    // Reset empties m_allSymbols and StrangLinks, so it must precede the gathering; until
    // LinkStrangData runs further down, GetLinkedStrang answers null.
    Reset();
    GetAllSymbols(TRUE);
    CollectDrawnStrangs();

    TORVEKVARS& vars = DrawingVars();
    double unit = st.DrawingUnit;
    // Zero, negative or non-finite values are turned down because the unit is a divisor below; the
    // former unit then stays, as Reset does not touch it.
    if (vars.get(CString(u"ZEICHNUNGSEINHEIT"), unit, kVarSaveAsDeclared) && unit > 0.0 && std::isfinite(unit))
        st.DrawingUnit = unit;
    const double u = st.DrawingUnit;
    st.UnitScale = AcGeScale3d(u);
    st.SheetScale = AcGeScale3d(u * 50.0);
    st.SymbolFactorScale = AcGeScale3d(u * 25.0);
    // With 0.001 units per millimetre this gives 1 and SheetScale 0.05; with 1 it gives 0.001, so
    // a SymbolDist of 0.5 becomes a spacing of 500.
    st.MetresPerUnit = 0.001 / u;
    st.Tolerance = AcGeTol(u * 0.1, 0.0017453292519943296);
    // Every connection look-up of the run goes through the one connector.
    st.PipeConnector = CPipeConnector::GetInstance();
    st.Unit100mm = u * 100.0;
    st.SymbolSpacing = m_filer->Settings.SymbolDist / st.MetresPerUnit;

    st.SymbolFolder = GetStandardDataFolder() + CString(u"Symbol Toolbars\\") + m_filer->GetTradeName() +
                      CString(u"\\Symbols\\");
    st.LabelFolder = GetUserDataFolder() + CString(u"Labels\\");
    st.FittingsFolder = GetStandardDataFolder() + CString(u"Fittings\\");

    st.Sections.RemoveAll();
    st.ExtentsKey = m_filer->GetSchemeExtentsKey();
    st.StrangLineIndex.reserve(311);
    st.LabelTextScale = st.SheetScale * vars.getDouble(CString(u"RN_LABEL_TEXTHEIGHT"), kVarSaveDrawing, 2.5);
    LinkStrangData();
    st.BlockExtents.clear();
    if (m_filer->NetType == SG::eNetDrinkingWater) {
        auto* net = dynamic_cast<CJozNetDrinkwater*>(CJozUiModule::GetImplPtr()->GetJozModule(SG::eNetDrinkingWater));
        if (net) st.RegionalVariant = net->GetRegionalVariant();
    }
    // The same 50 as in SheetScale, so both must change together.
    vars.set(CString(u"MASSSTAB"), 50.0, kVarSaveAsDeclared);
    return TRUE;
}

// Leaves the SymbolProps map, the kept layers and the title-block texts alone. SchemeExtents is
// cleared as well; Draw reads the stored record afterwards.
void CSgDrawing::Reset()
{
    tState& st = *m_state;
    m_filer->ResetDrawLinks();
    st.ForgetSymbolProps();
    st.SchemeExtents.Reset();
    st.UsedStrangs.RemoveAll();
    st.Sections.RemoveAll();
    st.StrangLines.removeAll();
    st.SectionBreakLines.removeAll();
    st.PageBreakLines.RemoveAll();
    st.PipeRunStarts.RemoveAll();
    st.TitleBlockRef = AcDbObjectId::kNull;
    st.TextLayer = AcDbObjectId::kNull;
    st.LayoutExtents = AcDbExtents();
    st.StrangLineIndex.clear();
    st.EntityStorey.Clear();
    st.ExcludedLines.clear();
    st.SymbolBlocks.clear();
    // Points into SymbolBlocks, so it must not outlive the clear above.
    st.LastSymbolBlock = nullptr;
    st.Armatures.clear();
    st.StrangLineGroups.clear();
    st.StrangLineGroups.reserve(128);
    for (auto& chains : st.RunChains) chains.clear();
    st.OtherChains.clear();
    st.StrangLinks.clear();
    m_allSymbols.RemoveAll();
    g_pCurrentDrawing = nullptr;
}

namespace {
// Editions of our own make: the name begins "Torvek"; without a name the
// framework's edition 0 or 2.
bool IsOwnEdition(const CSgFiler& filer)
{
    if (!filer.EditionName.IsEmpty()) return filer.EditionName.Left(6) == CString(u"Torvek");
    return HmVersionIs(0) || HmVersionIs(2);
}
} // namespace

void CSgDrawing::InitMediaOrder()
{
    CArrayEx<ConnTypes::EPipeType>& order = m_state->MediumOrder;
    // Emptied first, so a repeated call does not append; an unknown net type leaves the list
    // empty.
    order.RemoveAll();
    switch (m_filer->NetType) {
    case SG::eNetDrinkingWater:
        if (IsOwnEdition(*m_filer) || m_filer->IsMorvanaSmart()) order.Add(16), order.Add(32);
        else order.Add(32), order.Add(16);
        order.Add(8);
        break;
    case SG::eNetHeating: order.Add(1), order.Add(2); break;
    case SG::eNetGas: order.Add(8192); break;
    case SG::eNetWasteWater: order.Add(128); break;
    default: break;
    }
}

void CSgDrawing::PostCreate()
{
    InitMediaOrder();
    m_state->ForgetSymbolProps();
    LoadSymbolProps(m_state->SymbolProps, m_filer->GetSymbolPrefix(), m_filer->GetGeneratorKey());
}

BOOL CSgDrawing::UsesMedium(SG::tSymbol&, int) { return TRUE; }

// Builds the table by riser, then by storey. A storey holding two risers out of three leaves null
// for riser index 2. The pointers lead into the storeys' own arrays, so adding or removing risers
// there calls for a rebuild.
void CSgDrawing::LinkStrangData()
{
    tState& st = *m_state;
    const int strangs = m_filer->GetStrangCount();
    const int storeys = m_filer->GetStoreyCount();
    st.StrangLinks.assign(static_cast<size_t>(std::max(strangs, 0)), {});
    for (int r = 0; r < strangs; ++r) {
        auto& links = st.StrangLinks[static_cast<size_t>(r)];
        links.assign(static_cast<size_t>(storeys), nullptr);
        for (int s = 0; s < storeys; ++s) {
            SG::tStorey& storey = m_filer->GetStorey(s);
            if (r < storey.Strangs.GetSize()) links[static_cast<size_t>(s)] = &storey.Strangs[r];
        }
    }
}

// An index out of range and a riser the storey lacks both come back as null, so callers must test
// the result.
SG::tStrang* CSgDrawing::GetLinkedStrang(int strang, int storey) const
{
    const auto& links = m_state->StrangLinks;
    if (strang < 0 || static_cast<size_t>(strang) >= links.size()) return nullptr;
    const auto& perStorey = links[static_cast<size_t>(strang)];
    if (storey < 0 || static_cast<size_t>(storey) >= perStorey.size()) return nullptr;
    return perStorey[static_cast<size_t>(storey)];
}
