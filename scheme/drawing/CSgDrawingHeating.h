#pragma once
// The heating scheme drawing.

#include "scheme/model/CSgDrawing.h"

class CSgDrawingHeating : public CSgDrawing {
public:
    // --- dr-labels: the net's label records ---
    // The pipe label record on a drawn pipe (the medium does not enter it);
    // FALSE for a length not above 0 or not finite, or a pipe that does not open for write.
    // The writers use no run state, so they are static.
    static BOOL WritePipeLabel(int medium, double length, const AcDbObjectId& pipe);
    // The section's connection, material and fitting records on its entities.
    static void WriteSectionLabel(SG::tSection& section);
    // Links the symbol's entity with the label drawn for it.
    static BOOL WriteComponentLabel(const AcDbObjectId& symbolEntity, const AcDbObjectId& label);
};
