// MERGE STAND-IN, not part of the finished drawing: the smallest working
// forms of the operations of the pipeline, layer and symbol-placement work that the connection and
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

AcDbObjectId CSgDrawing::GetMediumLayer(int medium, int /*storey*/, int /*colourFlag*/, BOOL create) const
{
    CString code;
    CPipeConnector::GetMediumCode(code, static_cast<ConnTypes::EPipeType>(medium));
    return tvkLayerUtil::getLayerId(CString(u"R_") + (code.IsEmpty() ? CString(u"X") : code), create ? 7 : 257);
}

AcDbObjectId CSgDrawing::GetComponentLayer(int medium, BOOL /*useMedium*/, int /*storey*/,
                                           const char16_t* component) const
{
    CString code;
    CPipeConnector::GetMediumCode(code, static_cast<ConnTypes::EPipeType>(medium));
    return tvkLayerUtil::getLayerId(CString(u"S_") + CString(component ? component : u"SYMBOLE") + code, 7);
}

AcDbObjectId CSgDrawing::LoadSymbolBlock(const CString& name, BOOL /*assignLayers*/)
{
    return BlockDefLoadFrom(m_state->SymbolFolder, name, name);
}

AcDbObjectId CSgDrawing::InsertBlockAt(AcDbObjectId& out, const AcGePoint3d& point, double rotation, int medium,
                                       const CString& blockName, int storey, double factor)
{
    out.setNull();
    const AcDbObjectId block = LoadSymbolBlock(blockName, FALSE);
    if (!block.isNull())
        out = TorvekInsert(block, GetComponentLayer(medium, TRUE, storey, nullptr), point, rotation,
                           m_state->SymbolFactorScale * factor);
    return out;
}

BOOL CSgDrawing::InsertNetSymbol(const SG::tSymbol& /*symbol*/) { return FALSE; }

const SG::tSymbolProps& CSgDrawing::GetSymbolProps(const SG::tSymbol& symbol) const
{
    return m_state->SymbolProps[symbol.BlockName];
}

AcGeScale3d CSgDrawing::GetSymbolScale(const SG::tSymbolProps& props, int mirror) const
{
    AcGeScale3d k = props.UseSymbolFactor ? m_state->SymbolFactorScale : m_state->UnitScale;
    if (mirror == 1) k.sx = -k.sx;
    return k;
}

void CSgDrawing::WriteSymbolXData(SG::tSymbol& /*symbol*/) {}

void CSgDrawing::ReplaceLine(const AcDbObjectId& /*oldLine*/, const AcDbObjectId& /*newLine*/) {}

BOOL GetEntityExtents(AcDbObjectId id, AcDbExtents& extents)
{
    AcDbEntity* entity = nullptr;
    if (acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk) return FALSE;
    const bool ok = entity->getGeomExtents(extents) == Acad::eOk;
    entity->close();
    return ok ? TRUE : FALSE;
}

void TranslateExtents(AcDbExtents& extents, const AcGeVector3d& v)
{
    if (extents.isEmpty()) return;
    extents = AcDbExtents(extents.minPoint() + v, extents.maxPoint() + v);
}

SG::tExtents3 ToExtents3(const AcDbExtents& extents)
{
    SG::tExtents3 out;
    if (extents.isEmpty()) return out;
    out.Min = {extents.minPoint().x, extents.minPoint().y, extents.minPoint().z};
    out.Max = {extents.maxPoint().x, extents.maxPoint().y, extents.maxPoint().z};
    return out;
}

AcDbExtents ToAcDbExtents(const SG::tExtents3& extents)
{
    if (extents.IsEmpty()) return AcDbExtents();
    return AcDbExtents(AcGePoint3d(extents.Min.X, extents.Min.Y, extents.Min.Z),
                       AcGePoint3d(extents.Max.X, extents.Max.Y, extents.Max.Z));
}

// The base bodies and the waste-water drawing's own members, so that the
// per-net drawings of the connection work can be built in its tests.
BOOL CSgDrawing::Init() { return TRUE; }
void CSgDrawing::Reset() {}
BOOL CSgDrawing::UsesMedium(SG::tSymbol& /*symbol*/, int /*medium*/) { return TRUE; }
BOOL CSgDrawing::Draw(const SG::tSchemeDrawParams& /*params*/) { return FALSE; }
BOOL CSgDrawing::EraseScheme() { return TRUE; }
int CSgDrawing::EraseStrangLines(BOOL /*erase*/) { return 0; }
void CSgDrawing::InitMediaOrder() {}
void CSgDrawing::SetTitleBlockAttribute(const CString& /*tag*/, const CString& /*text*/) {}
SG::tSymbol* CSgDrawing::FindSymbolByEntity(const AcDbObjectId& /*id*/) { return nullptr; }
void CSgDrawing::PostCreate() {}

CSgDrawingCommon::CSgDrawingCommon(CSgFiler* filer) : CSgDrawing(filer)
{
    m_state = {new tState, [](tState* s) { delete s; }};
    m_state->Filer = filer;
}
CSgDrawingCommon::~CSgDrawingCommon() = default;

CSgDrawingSewerage::CSgDrawingSewerage(CSgFiler* filer) : CSgDrawingCommon(filer) {}
CSgDrawingSewerage::~CSgDrawingSewerage() = default;
void CSgDrawingSewerage::Reset() { m_houseConnections.RemoveAll(); }

CSgDrawingGas::CSgDrawingGas(CSgFiler* filer) : CSgDrawingCommon(filer) {}
CSgDrawingGas::~CSgDrawingGas() = default;
void CSgDrawingGas::Reset() {}

CSgDrawingHeating::CSgDrawingHeating(CSgFiler* filer) : CSgDrawingCommon(filer) {}
CSgDrawingHeating::~CSgDrawingHeating() = default;
void CSgDrawingHeating::Reset() {}

CSgDrawingSanitary::CSgDrawingSanitary(CSgFiler* filer) : CSgDrawingCommon(filer) {}
CSgDrawingSanitary::~CSgDrawingSanitary() = default;
void CSgDrawingSanitary::Reset() {}
BOOL CSgDrawingSanitary::Init() { return TRUE; }
BOOL CSgDrawingSanitary::UsesMedium(SG::tSymbol& /*symbol*/, int /*medium*/) { return TRUE; }
