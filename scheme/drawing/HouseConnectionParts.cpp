// The partner edition's house connection: the row chosen from the symbol's
// house-connection record (water softener, filter and pressure reducer,
// the garden-valve branch, booster, water meter), with the pressure values
// handed to the drinking-water net object when the symbol is drawn for good.

#include "scheme/drawing/CSgDrawingSanitary.h"
#include "scheme/drawing/SgAttrConn.h"
#include "scheme/drawing/SgDrawData.h"
#include "scheme/drawing/SgDrawingState.h"
#include "scheme/drawing/SgSymbolState.h"
#include "scheme/model/CSgFiler.h"
#include "scheme/model/SgPropertyBlocks.h"
#include "scheme/model/module/CJozUiModule.h"
#include "scheme/model/module/ObjectHandles.h"

#include "platform/arx/AcDb.h"
#include "platform/netobjects/CJozNetDrinkwater.h"

namespace {

constexpr int kColdWater = 8;
constexpr int kColourByLayer = 256;

// The block names of one family of the partner edition's row.
struct tFamily {
    const wchar_t* CombinedUnit;
    const wchar_t* Reducer;
    const wchar_t* MeterLeft;
    const wchar_t* MeterRight;
    double Base;      // the combined unit's and the reducer's base offset
    double UnitWidth; // k in block units of the symbol factor
};

constexpr tFamily kSia410{L"SIA410_FILTER_DRV", L"SIA410_DRV", L"SIA410_HWZ_L", L"SIA410_HWZ_R", 100.0, 10.0};
constexpr tFamily kEn806{L"EN806_FILTER_DRV", L"EN806_6_3_12", L"EN806_HWZ", L"EN806_HWZ_R", 200.0, 8.0};

CJozNetDrinkwater* DrinkingWaterNet()
{
    CJozUiModule* module = CJozUiModule::GetImplPtr();
    return module ? dynamic_cast<CJozNetDrinkwater*>(module->GetJozModule(SG::eNetDrinkingWater)) : nullptr;
}

} // namespace

BOOL CSgHouseConnection::DrawPartnerRow(SG::tSymbol& hc, BOOL flag, AcDbObjectId& meter)
{
    meter.setNull();
    const tFamily* family = hc.BlockName == u"HouseConnection"       ? &kSia410
                            : hc.BlockName == u"EN806_HouseConnection" ? &kEn806
                                                                       : nullptr;
    if (!family || !Current) return FALSE;
    CSgDrawing::tState& st = Drawing->State();
    const double u = st.DrawingUnit;
    const double scale = st.SymbolFactorScale.sx;
    const AcGeVector3d d(Direction == 1 ? 1.0 : -1.0, 0.0, 0.0);
    // Read, never created: drawing leaves the scheme as it is. A record of
    // another kind reads as none, and the defaults apply.
    const SG::tHouseConnData* found = hc.FindHouseConnectionData();
    const SG::tHouseConnData record = found ? *found : SG::tHouseConnData();
    CJozNetDrinkwater* net = flag ? nullptr : DrinkingWaterNet();

    double carry = 0.0;
    AcDbObjectId part;
    auto add = [&](const wchar_t* name, double offset) -> const AcDbObjectId& {
        AddPart(part, Current->Position + d * offset, 0.0, name, 1.0);
        carry = 0.0;
        return part;
    };
    auto reducerValues = [&](const AcDbObjectId& block) {
        if (net && !block.isNull())
            net->SetReducerValues(ToHandle(block), static_cast<float>(record.GetReducerSetting()),
                                  static_cast<float>(record.GetReducerDrop()));
    };

    if (record.WaterSoftener) {
        add(L"SVGW_EH", 100.0 * u + 14.66665 * scale);
        carry = 200.0;
    }
    const double unitOffset = family->UnitWidth * scale * 0.5;
    if (record.FilterReducerKind == 0) {
        reducerValues(add(family->CombinedUnit, (family->Base + carry) * u + unitOffset));
    } else if (record.FilterReducerKind == 1) {
        if (record.HasReducer) reducerValues(add(family->Reducer, (family->Base + carry) * u + unitOffset));
        if (record.HasFilter) add(L"EN806_6_7_10", (carry + 100.0) * u + 15.0 * scale * 0.5);
    }

    auto* sanitary = dynamic_cast<CSgDrawingSanitary*>(Drawing);
    if (sanitary && !sanitary->m_gardenValves.IsEmpty()) {
        bool inserted = false;
        for (const auto& p : Parts) {
            const SgDraw::tArmature::tMedium* r = p->GetMedium(kColdWater, FALSE);
            inserted = inserted || (r && !r->Block.isNull());
        }
        double s = 150.0;
        if (!inserted && st.Filer && st.Filer->GetSymbolOfType(SG::eSymMainManifold)) s = 0.0;
        s += carry;
        carry = 0.0;
        const AcGePoint3d start = Current->Position + d * (s * u);
        GardenValveBranch = std::make_unique<tLineSeg>(start, start + AcGeVector3d(0.0, 400.0 * u, 0.0));
        if (s > 0.0) {
            tLineSeg lead(Current->Position, start);
            if (!lead.Draw(kColourByLayer, AcDb::kLnWtByLayer, st.CurrentLayer).isNull()) {
                SG::AddObjectIdToList(Entities, ToRecordId(lead.id), true);
                // As a part's lead: the symbol's own connection keeps its
                // first line, which a water-meter board joins.
                if (Current->Seg.id.isNull()) Current->Seg = lead;
            }
            // The parts after the branch join its start; the outlet before
            // it keeps its own point.
            BranchJoin = std::make_shared<SG::tAttrConn>(*Current);
            BranchJoin->Position = start;
            BranchJoin->Seg = lead;
            Current = BranchJoin.get();
        }
    }

    if (record.HasBooster) {
        const AcDbObjectId& booster = add(L"SVGW_DEA", (carry + 150.0) * u + 16.01175 * scale);
        if (net && !booster.isNull())
            net->SetBoosterGain(ToHandle(booster), static_cast<float>(record.GetBoosterGain()));
    }
    add(PickSideName(Direction, family->MeterLeft, family->MeterRight), (carry + 150.0) * u);
    meter = part;
    Current = hc.GetOrCreateAttrConns().Find(kColdWater, TRUE);
    Current->Position = SgDraw::InsertPoint(hc);
    if (net && !meter.isNull())
        net->SetHouseConnectionPressure(ToHandle(meter), record.PressureMode, record.MinPressure, record.LineLoss,
                                        record.MeterLoss);
    return TRUE;
}
