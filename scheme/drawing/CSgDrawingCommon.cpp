/*
 * Gives a net drawing its run state, tied to the filer, before the derived constructor's body
 * runs, and picks the drawing class from the filer's net type.
 */
#include "scheme/drawing/CSgDrawingCommon.h"

#include "scheme/drawing/CSgDrawingGas.h"
#include "scheme/drawing/CSgDrawingHeating.h"
#include "scheme/drawing/CSgDrawingSanitary.h"
#include "scheme/drawing/CSgDrawingSewerage.h"
#include "scheme/drawing/SgDrawingState.h"
#include "scheme/model/CSgFiler.h"

CSgDrawingCommon::CSgDrawingCommon(CSgFiler* filer) : CSgDrawing(filer)
{
    m_state = MakeDrawingState();
    m_state->Filer = filer;
}

CSgDrawingCommon::~CSgDrawingCommon() = default;

CSgDrawing* CreateNetDrawing(CSgFiler* filer)
{
    if (!filer) return nullptr;
    switch (filer->NetType) {
    case SG::eNetDrinkingWater: return new CSgDrawingSanitary(filer);
    case SG::eNetHeating: return new CSgDrawingHeating(filer);
    case SG::eNetGas: return new CSgDrawingGas(filer);
    case SG::eNetWasteWater: return new CSgDrawingSewerage(filer);
    // A net type without a drawing class gives null, as a null filer does, so callers must check
    // the result.
    default: return nullptr;
    }
}
