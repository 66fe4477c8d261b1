// MERGE STAND-IN, not part of the finished drawing: the smallest working
// forms of the operations of the label and riser-stub work that the connection and
// chain drawing call, so that this layer links and its tests run on their
// own. Drop this file when that work is merged: its real definitions
// replace these, and the duplicate definitions make the link fail until then.

#include "scheme/cadtools/CPipeConnector.h"
#include "scheme/drawing/CSgDrawingGas.h"
#include "scheme/drawing/CSgDrawingHeating.h"
#include "scheme/drawing/CSgDrawingSanitary.h"
#include "scheme/drawing/CSgDrawingSewerage.h"
#include "scheme/drawing/SgBlockHelpers.h"
#include "scheme/drawing/SgDrawingState.h"
#include "scheme/drawing/SgStrangGeometry.h"
#include "scheme/model/CSgFiler.h"

#include "platform/arx/AcDbEntity.h"
#include "platform/arx/AcDbObject.h"
#include "platform/cadkit/BlockInsert.h"
#include "platform/cadkit/BlockLoad.h"
#include "platform/cadkit/tvkLayerUtil.h"

void CSgDrawing::LabelPipe(int /*medium*/, const SG::tSection& /*section*/, const AcDbObjectId& /*pipe*/,
                           int /*storey*/)
{
}

void CSgDrawing::LabelChainPiece(SG::tSymbolChain& /*chain*/, int /*from*/, int /*to*/, const AcDbObjectId& /*pipe*/,
                                 BOOL /*summed*/)
{
}

void CSgDrawing::LabelShortLine(int /*medium*/, const AcDbObjectId& /*line*/) {}

void CSgDrawing::DrawRiserBranchStubs() {}

void CSgDrawing::DrawRiserLabels() {}

BOOL CSgDrawingSewerage::SetPipeLabelData(int /*medium*/, double /*length*/, const AcDbObjectId& /*pipe*/)
{
    return TRUE;
}
void CSgDrawingSewerage::SetSectionLabelData(SG::tSection& /*section*/) {}
BOOL CSgDrawingSewerage::SetComponentLabelData(const AcDbObjectId& /*symbolEntity*/, const AcDbObjectId& /*label*/)
{
    return TRUE;
}

BOOL CSgDrawingGas::SetPipeLabelData(int /*medium*/, double /*length*/, const AcDbObjectId& /*pipe*/) { return TRUE; }
void CSgDrawingGas::SetSectionLabelData(SG::tSection& /*section*/) {}
BOOL CSgDrawingGas::SetComponentLabelData(const AcDbObjectId& /*symbolEntity*/, const AcDbObjectId& /*label*/)
{
    return TRUE;
}

BOOL CSgDrawingHeating::SetPipeLabelData(int /*medium*/, double /*length*/, const AcDbObjectId& /*pipe*/) { return TRUE; }
void CSgDrawingHeating::SetSectionLabelData(SG::tSection& /*section*/) {}
BOOL CSgDrawingHeating::SetComponentLabelData(const AcDbObjectId& /*symbolEntity*/, const AcDbObjectId& /*label*/)
{
    return TRUE;
}

BOOL CSgDrawingSanitary::SetPipeLabelData(int /*medium*/, double /*length*/, const AcDbObjectId& /*pipe*/) { return TRUE; }
void CSgDrawingSanitary::SetSectionLabelData(SG::tSection& /*section*/) {}
BOOL CSgDrawingSanitary::SetComponentLabelData(const AcDbObjectId& /*symbolEntity*/, const AcDbObjectId& /*label*/)
{
    return TRUE;
}
