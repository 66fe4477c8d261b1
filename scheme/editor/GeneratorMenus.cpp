// The generator's helpers of its context menus: showing a menu and
// choosing the sub-element of a composite symbol.

#include "scheme/editor/CDlgSchemeGenerator.h"

#include "platform/basekit/LKWM.h"
#include "platform/basekit/win/CDynContextMenu.h"
#include "platform/mfc/win/Resources.h"
#include "scheme/editor/GeneratorResources.h"
#include "scheme/editor/GeneratorTexts.h"
#include "scheme/model/CSgDrawing.h"
#include "scheme/model/CSgFiler.h"
#include "scheme/model/module/ModuleTexts.h"
#include "scheme/model/module/ObjectHandles.h"

namespace {

// A cursor this close right of the menu's point counts as the left column.
constexpr int kLeftColumnWidth = 24;

// An xData object without leaves and children counts as no data, the same as a null one.
bool hasXData(const SG::tSymbol& symbol)
{
    return symbol.xData && (symbol.xData->GetLeafCount() > 0 || symbol.xData->GetChildCount() > 0);
}

} // namespace

// Returns the decoded key of the chosen entry, or an empty string when nothing was chosen;
// leftColumn is then 0.
CString CDlgSchemeGenerator::ShowContextMenu(CDynContextMenu& menu, int position, int& leftColumn)
{
    POINT at{-1, -1};
    const CString key = LKWM::DecodeKeyWord(menu.getCommandFromContextMenu(position != 0 ? 1 : 0, &at));
    leftColumn = 0;
    if (key.IsEmpty()) {
        // The repaint is forced at once rather than left to the next paint message.
        if (GetSafeHwnd()) RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        return key;
    }
    POINT cursor{0, 0};
    GetCursorPos(&cursor);
    // With the menu's point at x 100, a cursor at 123 gives 1 and one at 124 gives 0. A cursor
    // left of the point also gives 1.
    if (cursor.x - at.x < kLeftColumnWidth) leftColumn = 1;
    return key;
}

CString CDlgSchemeGenerator::ShowContextMenu(CDynContextMenu& menu, int position)
{
    int leftColumn = 0;
    return ShowContextMenu(menu, position, leftColumn);
}

// Returns the symbol itself when it has no sub-elements, and null when the menu fails or is
// cancelled. Otherwise the pointer leads into the symbol's own array and holds only until that
// array changes.
SG::tSymbol* CDlgSchemeGenerator::ChooseSubElement(SG::tSymbol& symbol)
{
    CSgDrawing* drawing = m_scheme ? m_scheme->GetDrawing() : nullptr;
    if (!drawing || !drawing->UpdateSubElements(symbol) || !symbol.HasSubElements()) return &symbol;
    CArrayEx<SG::tSymbol>& subs = symbol.SubElements->Symbols;
    if (subs.GetSize() == 1) return &subs[0];
    // Here the SVGW_EH element is taken without asking; if it is missing, the menu below decides.
    if (symbol.Is(SG::eSymHouseConnection) && m_scheme->IsMorvanaSmart()) {
        const INT_PTR index = symbol.SubElements->FindSymbolIndexByBlock(CString("SVGW_EH"));
        if (index >= 0) return &subs[index];
    }
    SG::tSymbol* main = symbol.GetMainSubElem();
    // Data held by the composite moves to its main element, unless that has its own. This happens
    // before the menu is shown, so it stays moved even if the user cancels.
    if (main && main != &symbol && !hasXData(*main) && hasXData(symbol)) {
        main->xData = symbol.xData;
        symbol.xData.reset();
    }

    CDynContextMenu menu(true);
    {
        CModuleResourceScope resources(GeneratorRes::ResourceModule());
        const bool mediumNames = m_scheme->Is(SG::eNetDrinkingWater) || m_scheme->Is(SG::eNetHeating);
        for (INT_PTR i = 0; i < subs.GetSize(); ++i) {
            SG::tSymbol& sub = subs[i];
            const CString name = TranslateModuleText(sub.GetDisplayName());
            CString medium;
            if (mediumNames && sub.IsForNet(1)) medium = GetLayerMediumName(FromRecordId(sub.RunTime.DrawnId));
            const CString text = medium.IsEmpty() ? CString::Formatted("%s ...", name)
                                                  : CString::Formatted("%s (%s) ...", name, medium);
            // The key is the position in the array; it is turned back into an index after the
            // choice, so the array must not be reordered in between.
            const CString key = CString::Formatted("%i", static_cast<int>(i));
            if (&sub == main) {
                menu.AddRawString(CString("<SEPARATOR>"));
                menu.AddMenuItem(key, text, 0, 0, nullptr);
            } else {
                menu.AddMenuItem(key, text, 0, 1, nullptr);
            }
        }
        if (!menu.InitMenu(this, FALSE)) return nullptr;
        // The item states are set after InitMenu has succeeded, and mark the elements that already
        // hold data.
        for (INT_PTR i = 0; i < subs.GetSize(); ++i)
            if (hasXData(subs[i])) menu.setMenuItemState(CString::Formatted("%i", static_cast<int>(i)), 8, 0);
    }
    const CString key = ShowContextMenu(menu, 1);
    if (key.IsEmpty()) return nullptr;
    const int index = key.ToQString().toInt();
    // The range test keeps a key that does not name an element from reaching the array.
    return index >= 0 && index < subs.GetSize() ? &subs[index] : nullptr;
}
