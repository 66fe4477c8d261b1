// MERGE STAND-IN, not part of the finished drawing: the smallest working
// forms of the operations of the pipeline, geometry and label work that the
// connection and chain drawing call, so that this layer links and its tests
// run on their own. Each real definition replaces the one here; the
// duplicate definition at the merge makes the link fail until this file is
// dropped.

#include "scheme/cadtools/CPipeConnector.h"
#include "scheme/drawing/SgDrawingState.h"
#include "scheme/drawing/SgStrangGeometry.h"
#include "scheme/drawing/SgSymbolState.h"
#include "scheme/model/CSgFiler.h"

#include "platform/cadkit/BlockInsert.h"
#include "platform/cadkit/BlockLoad.h"
#include "platform/cadkit/tvkLayerUtil.h"
#include "platform/mfc/Exceptions.h"

#include <map>

namespace {

std::map<const CSgDrawing*, std::map<int, SG::tStrangGeometry>>& Geometries()
{
    static std::map<const CSgDrawing*, std::map<int, SG::tStrangGeometry>> all;
    return all;
}

} // namespace

void ReportExceptionError(const CException& /*exception*/, const CString& /*sourcePath*/, int /*line*/) {}

AcDbObjectId CSgDrawing::GetMediumLayer(int medium, int /*storey*/, BOOL create)
{
    CString code;
    CPipeConnector::GetMediumCode(code, static_cast<ConnTypes::EPipeType>(medium));
    return tvkLayerUtil::getLayerId(CString(u"R_") + (code.IsEmpty() ? CString(u"X") : code), create ? 7 : 257);
}

AcDbObjectId CSgDrawing::GetComponentLayer(int medium, BOOL /*useMedium*/, int /*storey*/, const CString* component)
{
    CString code;
    CPipeConnector::GetMediumCode(code, static_cast<ConnTypes::EPipeType>(medium));
    return tvkLayerUtil::getLayerId(CString(u"S_") + (component ? *component : CString(u"SYMBOLE")) + code, 7);
}

AcDbObjectId CSgDrawing::LoadSymbolBlock(const CString& name, BOOL /*assignLayers*/)
{
    return BlockDefLoadFrom(m_state->SymbolFolder, name, name);
}

AcDbObjectId CSgDrawing::InsertBlockAt(AcDbObjectId& out, const AcGePoint3d& point, double rotation, int medium,
                                       const CString& name, int storey, double factor)
{
    out.setNull();
    const AcDbObjectId block = LoadSymbolBlock(name, FALSE);
    if (!block.isNull())
        out = TorvekInsert(block, GetComponentLayer(medium, TRUE, storey, nullptr), point, rotation,
                           m_state->SymbolFactorScale * factor);
    return out;
}

BOOL CSgDrawing::InsertNetSymbol(const SG::tSymbol& /*symbol*/) { return FALSE; }

const SG::tSymbolProps& CSgDrawing::GetSymbolProps(const SG::tSymbol& symbol)
{
    return m_state->SymbolProps[symbol.BlockName];
}

AcGeScale3d CSgDrawing::GetSymbolScale(const SG::tSymbolProps& props, int mirror)
{
    AcGeScale3d k = props.UseSymbolFactor ? m_state->SymbolFactorScale : m_state->UnitScale;
    if (mirror == 1) k.sx = -k.sx;
    return k;
}

BOOL CSgDrawing::WriteSymbolXData(SG::tSymbol& /*symbol*/) { return TRUE; }

void CSgDrawing::ReplaceLine(const AcDbObjectId& /*oldId*/, const AcDbObjectId& /*newId*/) {}

SG::tStrangGeometry& CSgDrawing::GetStrangGeometry(int riser) { return Geometries()[this][riser]; }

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

void CSgDrawing::AddStrangLevel(SG::tStrangData* riser, int medium, double y)
{
    if (riser) GetStrangGeometry(riser->RunTime.Index).GetPipe(static_cast<unsigned>(medium)).Levels.push_back(y);
}

void SG::tStrangPipe::CutGap(double /*y1*/, double /*y2*/) {}

void SG::tStrangPipe::AddLevel(double y) { Levels.push_back(y); }

void CSgDrawing::SumChainSections(SG::tSymbolChain& /*chain*/, int /*from*/, int /*to*/, SG::tSection& /*section*/,
                                  const SG::tSymbol* /*tee*/)
{
}

void CSgDrawing::SumStrangSections(SG::tSymbolChain& /*chain*/, int /*from*/, int /*to*/, SG::tSection& /*section*/) {}

BOOL CSgDrawing::UsesSideFilter(const SG::tSymbol& /*symbol*/, const SG::AttrConnList& /*connections*/)
{
    return FALSE;
}

void CSgDrawing::LabelPipe(int /*medium*/, const SG::tSection& /*section*/, const AcDbObjectId& /*pipe*/,
                           int /*storey*/)
{
}

void CSgDrawing::LabelChainPiece(SG::tSymbolChain& /*chain*/, int /*from*/, int /*to*/, const AcDbObjectId& /*pipe*/,
                                 BOOL /*summed*/)
{
}

void CSgDrawing::LabelShortLine(int /*medium*/, const AcDbObjectId& /*line*/) {}
