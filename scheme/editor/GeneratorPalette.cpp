// The generator's symbol palette: placed into the layout's hidden
// placeholder left of the grid and set to the scheme's trade and page.

#include "scheme/editor/CDlgSchemeGenerator.h"

#include "scheme/editor/CDlgSgSymbols.h"
#include "scheme/editor/GeneratorResources.h"
#include "scheme/model/CSgFiler.h"
#include "scheme/model/SgModelServices.h"

using namespace GeneratorRes;

namespace {

// The partner edition's narrower palette leaves its room to the grid.
constexpr int kPartnerPaletteNarrowing = 77;

// The drinking-water page of a scheme that stored none.
CString drinkingWaterPage(bool partnerEdition, int waterHeaterMode)
{
    const auto& variant = SgModelServices().HmVersionIs;
    if (variant && (variant(6) || variant(5))) return CString("1988");
    if (partnerEdition) return CString("W3");
    return CString(waterHeaterMode != 0 ? "806" : "1988");
}

} // namespace

void CDlgSchemeGenerator::PlacePalette()
{
    CWnd* place = GetDlgItem(IDC_PALETTE_PLACE);
    CWnd* frame = GetDlgItem(IDC_GRID_FRAME);
    if (!place || !m_scheme) return;
    CRect rect;
    place->GetWindowRect(&rect);
    ScreenToClient(&rect);
    if (rect.IsRectEmpty()) return;
    if (m_scheme->IsMorvanaSmart() && frame && !m_palette) {
        // Once: the layout's frame keeps its new edge from then on.
        CRect grid;
        frame->GetWindowRect(&grid);
        ScreenToClient(&grid);
        grid.left -= kPartnerPaletteNarrowing;
        frame->MoveWindow(&grid, FALSE);
        rect.right -= kPartnerPaletteNarrowing;
        place->MoveWindow(&rect, FALSE);
    }
    if (!m_palette) {
        auto palette = std::make_unique<CDlgSgSymbols>(this);
        if (!palette->Create(IDD_SYMBOL_PALETTE, this)) return;
        palette->ShowWindow(SW_SHOW);
        m_palette = std::move(palette);
    }
    m_palette->MoveWindow(&rect, TRUE);
}

void CDlgSchemeGenerator::SelectPalettePage()
{
    if (!m_palette || !m_palette->GetSafeHwnd() || !m_scheme) return;
    m_palette->SetTrade(m_scheme->GetSymbolPrefix(), m_scheme->GetGeneratorKey());
    int page = m_scheme->Settings.PageInd;
    if (m_scheme->Is(SG::eNetDrinkingWater) && page < 0)
        page = m_palette->FindPageIndex(drinkingWaterPage(m_scheme->IsMorvanaSmart(), m_waterHeaterMode));
    m_palette->SelectPage(page);
}
