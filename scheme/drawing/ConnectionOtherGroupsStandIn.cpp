// MERGE STAND-IN, not part of the finished drawing: the smallest working
// forms of the operations of the pipeline, geometry and label work that the
// connection and chain drawing call, so that this layer links and its tests
// run on their own. Each real definition replaces the one here; the
// duplicate definition at the merge makes the link fail until this file is
// dropped.

#include "scheme/cadtools/CPipeConnector.h"
#include "scheme/drawing/CSgDrawingGas.h"
#include "scheme/drawing/CSgDrawingHeating.h"
#include "scheme/drawing/CSgDrawingSanitary.h"
#include "scheme/drawing/CSgDrawingSewerage.h"
#include "scheme/drawing/SgBlockHelpers.h"
#include "scheme/drawing/SgDrawingState.h"
#include "scheme/drawing/SgStrangGeometry.h"
#include "scheme/drawing/SgSymbolState.h"
#include "scheme/model/CSgFiler.h"

#include "platform/cadkit/BlockInsert.h"
#include "platform/cadkit/BlockLoad.h"
#include "platform/cadkit/tvkLayerUtil.h"
#include "platform/arx/AcDbEntity.h"
#include "platform/arx/AcDbObject.h"

#include <map>

namespace {

// Gives the connection and chain drawing simple bodies for the layer, block, riser and label
// operations it calls. Layer names are built from the medium's code, and InsertBlockAt loads a
// block, picks its component layer and inserts it at the symbol scale. Scales, storeys and riser
// lines live in m_state, whereas riser geometry is held in the static map below, which
// GetStrangGeometry fills on demand and AddStrangLevel writes through. Several section, label and
// bend operations do nothing or return a fixed answer, so callers get no geometry from them.
std::map<const CSgDrawing*, std::map<int, SG::tStrangGeometry>>& Geometries()
{
    // Built on the first call, so it does not depend on the order of static initialisation. The
    // outer key is the drawing's address, which keeps the risers of two drawings apart.
    static std::map<const CSgDrawing*, std::map<int, SG::tStrangGeometry>> all;
    return all;
}

} // namespace

// The layer is named "R_" plus the medium code, or "R_X" when the medium yields no code. Storey
// and colour flag do not affect the result; create only switches the second getLayerId argument
// between 7 and 257.
AcDbObjectId CSgDrawing::GetMediumLayer(int medium, int /*storey*/, int /*colourFlag*/, BOOL create) const
{
    CString code;
    CPipeConnector::GetMediumCode(code, static_cast<ConnTypes::EPipeType>(medium));
    return tvkLayerUtil::getLayerId(CString(u"R_") + (code.IsEmpty() ? CString(u"X") : code), create ? 7 : 257);
}

// Joins "S_", the component and the medium code without a separator. A null component becomes
// "SYMBOLE", and an empty code simply adds nothing, so the name is then "S_SYMBOLE".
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
    // Cleared first, so a block that fails to load leaves a null id and not the caller's earlier
    // one.
    out.setNull();
    const AcDbObjectId block = LoadSymbolBlock(blockName, FALSE);
    if (!block.isNull())
        out = TorvekInsert(block, GetComponentLayer(medium, TRUE, storey, nullptr), point, rotation,
                           m_state->SymbolFactorScale * factor);
    return out;
}

BOOL CSgDrawing::InsertNetSymbol(const SG::tSymbol& /*symbol*/) { return FALSE; }

// The key is the block name, so symbols drawn with the same block share one set of properties.
const SG::tSymbolProps& CSgDrawing::GetSymbolProps(const SG::tSymbol& symbol) const
{
    return m_state->SymbolProps[symbol.BlockName];
}

AcGeScale3d CSgDrawing::GetSymbolScale(const SG::tSymbolProps& props, int mirror) const
{
    AcGeScale3d k = props.UseSymbolFactor ? m_state->SymbolFactorScale : m_state->UnitScale;
    // Only x is negated, and only for mirror 1: a scale of (2, 2, 2) becomes (-2, 2, 2). k is a
    // copy, so the scale in m_state stays unmirrored.
    if (mirror == 1) k.sx = -k.sx;
    return k;
}

void CSgDrawing::WriteSymbolXData(SG::tSymbol& /*symbol*/) {}

void CSgDrawing::ReplaceLine(const AcDbObjectId& /*oldLine*/, const AcDbObjectId& /*newLine*/) {}

// The first request for a riser creates an empty geometry. Map references stay valid when other
// risers are added, so a caller may hold one across further calls.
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

void CSgDrawing::AddStrangLineId(const AcDbObjectId& id)
{
    // Null ids are dropped here, so a caller can pass on the result of a failed insertion.
    if (!id.isNull()) m_state->StrangLines.append(id);
}

void CSgDrawing::AddStrangLineGroup(const AcDbObjectId& /*id*/) {}

// Goes through GetStrangGeometry, so adding a level to a riser not yet known also creates its
// geometry.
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

void CSgDrawing::LabelPipe(int /*medium*/, const SG::tSection& /*section*/, const AcDbObjectId& /*pipe*/,
                           int /*storey*/)
{
}

void CSgDrawing::LabelChainPiece(SG::tSymbolChain& /*chain*/, int /*from*/, int /*to*/, const AcDbObjectId& /*pipe*/,
                                 BOOL /*summed*/)
{
}

void CSgDrawing::LabelShortLine(int /*medium*/, const AcDbObjectId& /*line*/) {}

BOOL CSgDrawing::AttachSymbolsOnStrangs() { return TRUE; }

void CSgDrawing::PlaceOnStrangPipe(const SG::tStrangPipe& /*pipe*/, AcGePoint3d& /*point*/, double /*length*/,
                                   double& /*scale*/) const
{
}

void CSgDrawing::DrawR90Bends() {}

double CSgDrawing::GetStoreyHangerLevel(int storey) const
{
    const SG::tStorey& s = m_filer->GetStorey(storey);
    // Only an Abhangdecke of exactly 300 gives the larger drop. With a top level of 2500 and a
    // unit of 1 the result is 2150, and for other values 2200.
    return s.RunTime.TopLevel - (s.Abhangdecke == 300 ? 350.0 : 300.0) * m_state->DrawingUnit;
}

SG::tRange& CSgDrawing::GetRiserRange(SG::tRange& out, int riser, int /*medium*/)
{
    // Reset discards what the caller's range held, so that the result covers this one riser,
    // whatever the medium.
    out.Reset();
    out.Extend(riser);
    return out;
}

void CSgDrawing::DrawRiserBranchStubs() {}

void CSgDrawing::DrawRiserLabels() {}

void CSgDrawingGas::BuildChains() {}
void CSgDrawingHeating::BuildChains() {}
void CSgDrawingSanitary::BuildChains() {}
void CSgDrawingSewerage::BuildChains() {}

BOOL GetEntityExtents(AcDbObjectId id, AcDbExtents& extents)
{
    AcDbEntity* entity = nullptr;
    if (acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk) return FALSE;
    // The outcome is kept in a variable so that the entity is closed on failure too; left open, it
    // would block a later open for writing.
    const bool ok = entity->getGeomExtents(extents) == Acad::eOk;
    entity->close();
    return ok ? TRUE : FALSE;
}

void TranslateExtents(AcDbExtents& extents, const AcGeVector3d& v)
{
    // An empty box has no real corners to move, so it is left empty.
    if (extents.isEmpty()) return;
    extents = AcDbExtents(extents.minPoint() + v, extents.maxPoint() + v);
}

SG::tExtents3 ToExtents3(const AcDbExtents& extents)
{
    SG::tExtents3 out;
    // An empty box maps to the default value instead of having its meaningless corners copied;
    // ToAcDbExtents does the same in the other direction.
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
