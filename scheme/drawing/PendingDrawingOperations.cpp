// Weak stand-ins for operations the other drawing groups define (layers,
// symbol blocks and extents, section records, the fittings callbacks, the
// current drawing). They let the label, sheet and fittings passes build
// and be tested alone; the groups' own definitions replace them at link
// time, and this file goes when they have joined.
#include "scheme/drawing/BlockExtents.h"
#include "scheme/drawing/SgDrawingState.h"

#include "scheme/cadtools/CPipeConnector.h"
#include "scheme/model/module/ObjectHandles.h"

#include "platform/arx/AcDbBlockTableRecord.h"
#include "platform/arx/AcDbEntity.h"
#include "platform/cadkit/BlockLoad.h"
#include "platform/cadkit/tvkLayerUtil.h"

#define HVAC_PENDING __attribute__((weak))

HVAC_PENDING CSgDrawing* g_pCurrentDrawing = nullptr;

HVAC_PENDING AcDbObjectId CSgDrawing::GetMediumLayer(int medium, int, BOOL, BOOL create)
{
    CString code;
    CPipeConnector::GetMediumCode(code, static_cast<ConnTypes::EPipeType>(medium));
    if (code.IsEmpty()) return AcDbObjectId::kNull;
    return tvkLayerUtil::getLayerId(code, create ? 7 : 257);
}

HVAC_PENDING AcDbObjectId CSgDrawing::GetComponentLayer(int, BOOL, int, const char16_t*)
{
    return AcDbObjectId::kNull;
}

HVAC_PENDING AcDbObjectId CSgDrawing::GetTextLayer() { return AcDbObjectId::kNull; }

HVAC_PENDING AcDbObjectId CSgDrawing::LoadSymbolBlock(const CString& name, BOOL)
{
    return BlockDefLoadFrom(m_state->SymbolFolder, name);
}

HVAC_PENDING int CSgDrawing::AcceptFittingLine(AcDbObjectId line)
{
    return g_pCurrentDrawing && g_pCurrentDrawing->m_state->ExcludedLines.count(line) ? 0 : 1;
}

HVAC_PENDING void CSgDrawing::OnLineReplaced(AcDbObjectId, AcDbObjectId) {}

HVAC_PENDING BOOL CSgDrawing::AddStrangSection(int medium, const SG::tSection& section, const AcDbObjectId& id,
                                               BOOL doubleBends)
{
    if (id.isNull() || !section.IsDefined(static_cast<unsigned>(medium))) return FALSE;
    SG::tSection copy = section;
    copy.RunTime = SG::tSectionRunTime();
    copy.RunTime.Medium = static_cast<unsigned>(medium);
    copy.RunTime.FirstCurve = ToRecordId(id);
    copy.RunTime.Curves.Add(ToRecordId(id));
    if (doubleBends) copy.AddBend90Count *= 2;
    m_state->Sections.Add(copy);
    return TRUE;
}

HVAC_PENDING BOOL CSgDrawing::AddSymbolSection(int medium, const SG::tSection& section, const AcDbObjectId& id)
{
    if (!section.HasMaterialOrDim(static_cast<unsigned>(medium))) return FALSE;
    AddStrangSection(medium, section, id);
    return TRUE;
}

HVAC_PENDING void CSgDrawing::SetEntityStorey(const AcDbObjectId& id, int storey)
{
    m_state->EntityStorey[id] = storey;
}

HVAC_PENDING void CSgDrawing::SumChainSections(SG::tSymbolChain&, int, int, SG::tSection&, const SG::tSymbol*) {}

HVAC_PENDING BOOL CSgDrawing::GetSegmentStoreyRange(const CArrayEx<const SG::tStorey*>&, const tLineSeg&, int out[2])
{
    out[0] = out[1] = -1;
    return FALSE;
}

HVAC_PENDING BOOL GetBlockDefExtents(AcDbObjectId block, AcDbExtents& extents)
{
    AcDbBlockTableRecord* record = nullptr;
    if (acdbOpenObject(record, block, AcDb::kForRead) != Acad::eOk) return FALSE;
    bool any = false;
    AcDbBlockTableRecordIterator* it = nullptr;
    record->newIterator(it);
    for (it->start(); !it->done(); it->step()) {
        AcDbEntity* e = nullptr;
        if (it->getEntity(e) != Acad::eOk) continue;
        AcDbExtents box;
        if (e->getGeomExtents(box) == Acad::eOk) {
            extents.addExt(box);
            any = true;
        }
        e->close();
    }
    delete it;
    record->close();
    return any ? TRUE : FALSE;
}

HVAC_PENDING BOOL GetEntityExtents(AcDbObjectId id, AcDbExtents& extents)
{
    AcDbEntity* e = nullptr;
    if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk) return FALSE;
    const bool ok = e->getGeomExtents(extents) == Acad::eOk;
    e->close();
    return ok ? TRUE : FALSE;
}
