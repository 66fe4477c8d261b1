#pragma once
// Start and stop of the drawing layer, called by the scheme module's entry.

void RegisterSchemeDrawing();
void UnregisterSchemeDrawing();
