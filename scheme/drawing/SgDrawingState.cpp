#include "scheme/drawing/SgDrawingState.h"

#include "scheme/drawing/SgDrawData.h"

CSgDrawing::tState::tState()
{
    StrangLineIndex.reserve(311);
    EntityStorey.reserve(311);
}

CSgDrawing::tState::~tState() = default;
