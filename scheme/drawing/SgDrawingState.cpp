#include "scheme/drawing/SgDrawingState.h"

#include "scheme/drawing/SgDrawData.h"
#include "scheme/cadtools/CPipeConnector.h"

CSgDrawing::tState::tState()
    // Every connection the drawing reads or makes goes through it.
    : PipeConnector(CPipeConnector::GetInstance())
{
    StrangLineIndex.reserve(311);
}

CSgDrawing::tState::~tState() = default;

std::unique_ptr<CSgDrawing::tState, void (*)(CSgDrawing::tState*)> MakeDrawingState()
{
    return {new CSgDrawing::tState, [](CSgDrawing::tState* state) { delete state; }};
}
