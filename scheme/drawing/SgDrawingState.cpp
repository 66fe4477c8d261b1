#include "scheme/drawing/SgDrawingState.h"

#include "scheme/drawing/SgDrawData.h"

CSgDrawing::tState::tState()
{
    StrangLineIndex.reserve(311);
    EntityStorey.reserve(311);
}

CSgDrawing::tState::~tState() = default;

std::unique_ptr<CSgDrawing::tState, void (*)(CSgDrawing::tState*)> MakeDrawingState()
{
    return {new CSgDrawing::tState, [](CSgDrawing::tState* state) { delete state; }};
}
