#include "scheme/drawing/SchemeDrawingRegistration.h"

#include "scheme/model/CSgDrawing.h"

// The per-net drawings join the factory here once they exist; until then a
// document has no drawing.
void RegisterSchemeDrawing() {}

void UnregisterSchemeDrawing() { CSgDrawing::SetFactory(nullptr); }
