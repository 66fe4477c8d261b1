// The component labels of the drawn symbols, in the print language.
#include "scheme/drawing/BlockExtents.h"
#include "scheme/drawing/DrawnExtents.h"
#include "scheme/drawing/PrintLanguage.h"
#include "scheme/drawing/SgDrawingState.h"

#include "scheme/cadtools/EntityFunctions.h"
#include "scheme/model/CSgFiler.h"
#include "scheme/model/module/ObjectHandles.h"

#include "platform/cadkit/EntityUtils.h"

namespace {
// Goes through every storey, riser, side and symbol, labels each valid symbol and adds the label's
// box to the scheme extents. Some gas symbols are composites with a further block inside that gets
// its own label; FindSubLabelSymbol looks for it among the composite's drawn entities and fills a
// temporary symbol, which is then labelled like a real one. The text layer is set once, ahead of
// the walk.
constexpr int kGasMeter = 51;
constexpr int kMainGasShutOff = 52;
constexpr int kFlowMonitor = 2;
} // namespace

// Tries the names in order and stops at the first block found; a null name is passed over. On
// success temp holds both the drawn id and the block name, on failure its name stays empty and the
// result is null.
AcDbObjectId CSgDrawing::FindSubLabelSymbol(const SG::tSymbol& composite, SG::tSymbol& temp, const char16_t* first,
                                            const char16_t* second)
{
    // Reset keeps the name of a symbol without key; the temporary one
    // names nothing until a block is found.
    temp.Reset();
    temp.BlockName.Empty();
    temp.RunTime.DrawnId = 0;
    const SG::tSymbolDrawData* data = composite.GetDrawData();
    if (!data) return AcDbObjectId::kNull;
    AcDbObjectIdArray ids;
    for (INT_PTR i = 0; i < data->Entities.GetSize(); ++i) ids.append(FromRecordId(data->Entities[i]));
    for (const char16_t* name : {first, second}) {
        AcDbObjectId found;
        if (!name || !FindBlockRefByName(found, ids, CString(name), FALSE)) continue;
        temp.RunTime.DrawnId = ToRecordId(found);
        temp.SetBlockName(name);
        return found;
    }
    return AcDbObjectId::kNull;
}

void CSgDrawing::DrawComponentLabels()
{
    // Lives until the method returns, so main and sub labels are both drawn under it.
    const PrintLanguageScope printLanguage;
    tState& st = *m_state;
    st.TextLayer = GetComponentLayer(0, FALSE, 0, u"TEXTE");
    for (int s = 0; s < m_filer->GetStoreyCount(); ++s) {
        SG::tStorey& storey = m_filer->GetStorey(s);
        for (INT_PTR r = 0; r < storey.Strangs.GetSize(); ++r) {
            for (SG::tStrangSide& side : storey.Strangs[r].Sides) {
                for (INT_PTR k = 0; k < side.Symbols.GetSize(); ++k) {
                    SG::tSymbol& symbol = side.Symbols[k];
                    if (!symbol.IsValid()) continue;
                    const AcDbObjectId label = DrawSymbolLabel(symbol, storey.RunTime.FloorLevel, FALSE);
                    AcDbExtents box;
                    // Only the main label widens the extents; the sub label below does not.
                    if (!label.isNull() && GetEntityExtents(label, box)) DrawnExtents::Add(st.SchemeExtents, box);

                    // Created anew for each symbol, so nothing found for one composite reaches the
                    // next.
                    SG::tSymbol temp;
                    AcDbObjectId sub;
                    // The property block kind is checked before the gas meter data is read, as the
                    // type alone does not settle which data the symbol carries.
                    if (symbol.GetType() == kGasMeter &&
                        symbol.GetPropertyBlockKind() == SG::tPropertyBlock::eGasMeter &&
                        symbol.GetGasMeterData().ShutOff == kFlowMonitor)
                        sub = FindSubLabelSymbol(symbol, temp, u"G_AH_GS", u"G_AEH_GS");
                    else if (symbol.GetType() == kMainGasShutOff)
                        sub = FindSubLabelSymbol(symbol, temp, u"G_GS", nullptr);
                    if (!sub.isNull()) DrawSymbolLabel(temp, storey.RunTime.FloorLevel, TRUE);
                }
            }
        }
    }
}
