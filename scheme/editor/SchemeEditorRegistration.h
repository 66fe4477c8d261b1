#pragma once
// Start and stop of the editor layer, called by the scheme module's entry:
// the symbol-property loader for the drawing, the editor's resources and the
// module service object's editor hooks.

void RegisterSchemeEditor();
void UnregisterSchemeEditor();
