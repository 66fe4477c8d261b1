// Stand-ins for the passes the other drawing groups deliver (chains and
// layout, chain drawing, labels, fittings, sheet), so that the pipeline and
// its per-net classes link on their own. Each does nothing and answers
// success where the pipeline goes on; the real bodies replace this file.
#include "scheme/drawing/CSgDrawingGas.h"
#include "scheme/drawing/CSgDrawingHeating.h"
#include "scheme/drawing/CSgDrawingSanitary.h"
#include "scheme/drawing/CSgDrawingSewerage.h"

void CSgDrawing::RunAutoFittings() {}
void CSgDrawing::LabelSections() {}
void CSgDrawing::DrawComponentLabels() {}
void CSgDrawing::DrawGroundLine() {}
void CSgDrawing::DrawErrorMarkers() {}
void CSgDrawing::DrawTitleBlock(const SG::tSchemeDrawParams&) {}

#define SG_PENDING_NET_OPERATIONS(Class)                                                                   \
    BOOL Class::WritePipeLabel(int, double, const AcDbObjectId&) { return FALSE; }                         \
    void Class::WriteSectionLabel(SG::tSection&) {}                                                        \
    BOOL Class::WriteComponentLabel(const AcDbObjectId&, const AcDbObjectId&) { return FALSE; }

SG_PENDING_NET_OPERATIONS(CSgDrawingSanitary)
SG_PENDING_NET_OPERATIONS(CSgDrawingHeating)
SG_PENDING_NET_OPERATIONS(CSgDrawingGas)
SG_PENDING_NET_OPERATIONS(CSgDrawingSewerage)
