/*
 * Creates drawings through a factory set from outside, so the model needs no knowledge of the
 * concrete drawing class, and keeps each drawing's list of its filer's symbols.
 */
#include "scheme/model/CSgDrawing.h"

#include "scheme/model/CSgFiler.h"

namespace {
CSgDrawing::Factory g_factory = nullptr;
} // namespace

CSgDrawing* CSgDrawing::Create(CSgFiler* filer)
{
    if (!filer) return nullptr;
    const int net = filer->NetType;
    if (net < SG::eNetDrinkingWater || net > SG::eNetWasteWater) return nullptr;
    CSgDrawing* drawing = g_factory ? g_factory(filer) : nullptr;
    if (drawing) drawing->PostCreate();
    return drawing;
}

void CSgDrawing::SetFactory(Factory factory) { g_factory = factory; }

CSgDrawing::CSgDrawing(CSgFiler* filer) : m_filer(filer) {}

CSgDrawing::~CSgDrawing() = default;

// Kept in the model so that its vtable names nothing of the drawing layer.
const CArrayEx<SG::tSymbol*>& CSgDrawing::GetSourceSymbols(int)
{
    static const CArrayEx<SG::tSymbol*> none;
    return none;
}

const CArrayEx<const SG::tSymbol*>& CSgDrawing::GetAllSymbols(BOOL refresh)
{
    // The list is kept between calls, so a caller that has changed the scheme must pass refresh to
    // see the change.
    if (refresh || m_allSymbols.IsEmpty()) m_filer->IndexSymbols(m_allSymbols);
    return m_allSymbols;
}
