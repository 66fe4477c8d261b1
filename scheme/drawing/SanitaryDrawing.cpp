// The drinking-water drawing's own start of a run and its medium rules.
#include "scheme/drawing/CSgDrawingSanitary.h"

#include "scheme/drawing/SgBlockHelpers.h"
#include "scheme/drawing/SgDrawingState.h"
#include "scheme/model/CSgFiler.h"
#include "scheme/model/SgMedium.h"
#include "scheme/model/module/CJozUiModule.h"
#include "scheme/model/module/ObjectHandles.h"

#include "platform/arx/AcCmColor.h"
#include "platform/arx/AcDbLayerTable.h"
#include "platform/model3d/FrameworkHelpers.h"
#include "platform/model3d/LayerPartManagers.h"
#include "platform/model3d/LayerPartRecords.h"
#include "platform/netobjects/CJozNetDrinkwater.h"

namespace {
// The cast yields null when the module held under that id is absent or of another type, so both
// callers test the result before using it.
CJozNetDrinkwater* DrinkwaterNet()
{
    return dynamic_cast<CJozNetDrinkwater*>(CJozUiModule::GetImplPtr()->GetJozModule(SG::eNetDrinkingWater));
}

// The circulation layer and medium record take the colour of the net's
// water-heater mode.
void SetCirculationColour(int colour)
{
    const AcDbObjectId layerId = FrameworkHelpers::GetLayerId(u"S", u"ZEICHNEN", u"TWZ", TRUE);
    AcDbLayerTableRecord* layer = nullptr;
    // The record is closed only inside this branch, because a failed open leaves nothing to close.
    if (!layerId.isNull() && acdbOpenObject(layer, layerId, AcDb::kForWrite) == Acad::eOk) {
        // The stored index is compared first, so a layer that already has the colour is not
        // modified.
        if (layer->color().colorIndex() != colour) {
            AcCmColor c;
            c.setColorIndex(static_cast<Adesk::UInt16>(colour));
            layer->setColor(c);
        }
        layer->close();
    }
    tvkMediumRecord medium;
    const AcDbObjectId mediumId = tvkMedienManager::instance()->getAtDictkuerzel(CString(u"TWZ"));
    if (!mediumId.isNull() && medium.open(mediumId, AcDb::kForWrite) == Acad::eOk) {
        if (medium.getColorIndex() != colour) medium.setColorIndex(colour);
        medium.close();
    }
}
} // namespace

// The base class must initialise first, and its failure ends the call. A missing net still counts
// as success; the circulation layer and medium then keep the colours they have.
BOOL CSgDrawingSanitary::Init()
{
    if (!CSgDrawing::Init()) return FALSE;
    CJozNetDrinkwater* net = DrinkwaterNet();
    if (!net) return TRUE;
    SetCirculationColour(net->GetWaterHeaterMode() ? 190 : 40);
    return TRUE;
}

// The first rule that applies decides: fixed lists for certain symbol types, then the flow values
// the net holds for a drawn symbol, and last the symbol's own media mask.
BOOL CSgDrawingSanitary::UsesMedium(SG::tSymbol& symbol, int medium)
{
    if (symbol.IsAnyOf({16, 38, 2, 3, 12})) return medium == 8 || medium == 16;
    if (symbol.IsAnyOf({14, 24})) return medium == 8 || medium == 16 || medium == 32;
    if (symbol.Is(15)) return medium == 32;
    if (symbol.Is(1)) return medium != 128;
    if (symbol.Is(45) && medium == 32) return StationUsesCirculation(symbol);
    const int media = GetSymbolProps(symbol).Media;
    CJozNetDrinkwater* net = DrinkwaterNet();
    // The net is asked by entity handle, so only a symbol that is already drawn can be looked up.
    if (net && symbol.IsForNet(16) && symbol.xData && symbol.RunTime.DrawnId != 0) {
        float cold = 0.0f, warm = 0.0f;
        if (net->GetSymbolValues(ToHandle(ToId(symbol.RunTime.DrawnId)), cold, warm)) {
            // The net's answer for 8 is final: a cold value of 0.0 gives FALSE here, although the
            // general rule below would accept 8. The warm value counts only if the symbol's mask
            // holds 16; any other medium falls through to the mask.
            if (medium == 8) return cold > 0.0f;
            if (medium == 16 && IsMediumMatch(static_cast<unsigned>(media), 16, FALSE)) return warm > 0.0f;
        }
    }
    if (medium == 8) return TRUE;
    return IsMediumMatch(static_cast<unsigned>(media), static_cast<unsigned>(medium), FALSE);
}
