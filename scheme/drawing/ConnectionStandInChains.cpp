// MERGE STAND-IN, not part of the finished drawing: the smallest working
// forms of the operations of the chain-building and riser-geometry work that the connection and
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
#include "platform/mfc/Exceptions.h"

SG::tStrangGeometry& CSgDrawing::GetStrangGeometry(int riser)
{
    std::vector<SG::tStrangGeometry>& all = m_state->StrangGeometry;
    if (riser < 0) throw CInvalidArgException();
    if (static_cast<size_t>(riser) >= all.size()) all.resize(static_cast<size_t>(riser) + 1);
    return all[static_cast<size_t>(riser)];
}

void CSgDrawing::SetEntityStorey(const AcDbObjectId& id, int storey) { m_state->EntityStorey[id] = storey; }

BOOL CSgDrawing::AddStrangSection(int /*medium*/, const SG::tSection& /*section*/, const AcDbObjectId& /*id*/,
                                  BOOL /*doubleBends*/)
{
    return FALSE;
}

BOOL CSgDrawing::AddSymbolSection(int /*medium*/, const SG::tSection& /*section*/, const AcDbObjectId& /*id*/)
{
    return FALSE;
}

void CSgDrawing::AddStrangLineId(const AcDbObjectId& id)
{
    if (!id.isNull()) m_state->StrangLines.append(id);
}

void CSgDrawing::AddStrangLineGroup(const AcDbObjectId& /*id*/) {}

void CSgDrawing::AddStrangLevel(int riser, int medium, double y) { GetStrangGeometry(riser).GetPipe(medium).AddLevel(y); }

void CSgDrawing::SumChainSections(const SG::tSymbolChain& /*chain*/, INT_PTR /*from*/, INT_PTR /*to*/,
                                  SG::tSection& /*section*/, const SG::tSymbol* /*tee*/)
{
}

void CSgDrawing::SumStrangSections(const SG::tSymbolChain& /*chain*/, INT_PTR /*from*/, INT_PTR /*to*/,
                                   SG::tSection& /*section*/)
{
}

BOOL CSgDrawing::UsesSideFilter(const SG::tSymbol& /*symbol*/, int /*connectionCount*/) { return FALSE; }

BOOL CSgDrawing::AttachSymbolsOnStrangs() { return TRUE; }

void CSgDrawing::PlaceOnStrangPipe(const SG::tStrangPipe& /*pipe*/, AcGePoint3d& /*point*/, double /*length*/,
                                   double& /*scale*/) const
{
}

void CSgDrawing::DrawR90Bends() {}

double CSgDrawing::GetStoreyHangerLevel(int storey) const
{
    const SG::tStorey& s = m_filer->GetStorey(storey);
    return s.RunTime.TopLevel - (s.Abhangdecke == 300 ? 350.0 : 300.0) * m_state->DrawingUnit;
}

SG::tRange& CSgDrawing::GetRiserRange(SG::tRange& out, int riser, int /*medium*/)
{
    out.Reset();
    out.Extend(riser);
    return out;
}

void CSgDrawingGas::BuildChains() {}
void CSgDrawingHeating::BuildChains() {}
void CSgDrawingSanitary::BuildChains() {}
void CSgDrawingSewerage::BuildChains() {}

BOOL CSgDrawingSewerage::CheckScheme(CString& /*message*/, SG::tSymbolPos& /*at*/) { return TRUE; }
BOOL CSgDrawingSewerage::CheckChain(SG::tSymbolChain*& /*chain*/) { return TRUE; }

BOOL CSgDrawingGas::CheckScheme(CString& /*message*/, SG::tSymbolPos& /*at*/) { return TRUE; }
BOOL CSgDrawingGas::CheckChain(SG::tSymbolChain*& /*chain*/) { return TRUE; }

BOOL CSgDrawingHeating::CheckScheme(CString& /*message*/, SG::tSymbolPos& /*at*/) { return TRUE; }
BOOL CSgDrawingHeating::CheckChain(SG::tSymbolChain*& /*chain*/) { return TRUE; }

BOOL CSgDrawingSanitary::CheckScheme(CString& /*message*/, SG::tSymbolPos& /*at*/) { return TRUE; }
BOOL CSgDrawingSanitary::CheckChain(SG::tSymbolChain*& /*chain*/) { return TRUE; }
