#include "scheme/cadtools/CAutoFittings.h"

#include "scheme/cadtools/PipeAttachment.h"
#include "scheme/model/module/SchemeUiVars.h"

#include "platform/arx/AcDbBlockTableRecord.h"
#include "platform/arx/AcDbDatabase.h"
#include "platform/arx/AcDbEntity.h"
#include "platform/arx/AcDbHostApplicationServices.h"
#include "platform/basekit/BetaCode.h"
#include "platform/basekit/CLocalizer.h"
#include "platform/cadkit/TORVEKVARS.h"

#include <algorithm>
#include <memory>


CAutoFittings::CAutoFittings(AcDbDatabase* database, AcDbBlockTableRecord* modelSpace, TORVEKVARS* store)
    : Database(database ? database : acdbHostApplicationServices()->workingDatabase()),
      ModelSpace(modelSpace),
      Store(store ? store : (database ? nullptr : g_pVarStore))
{
    if (!Store) Store = m_ownStore = new TORVEKVARS(Database);
    LayerManagement = Store->getInt(CString(u"LAYERVERWALTUNG"), kVarSaveAsDeclared, 1);
    DrawingUnit = Store->getDouble(CString(u"ZEICHNUNGSEINHEIT"), kVarSaveAsDeclared, 1.0);
    CrossTees = Store->getInt(CString(u"FITKREUZTSTUECKE"), kVarSaveAsDeclared, 0);
    Bends = Store->getInt(CString(u"FITBOEGEN"), kVarSaveAsDeclared, 0);
    Warnings = Store->getInt(CString(u"FITWARNING"), kVarSaveAsDeclared, 0);
    FittingSize = Store->getDouble(CString(u"FITSCALE"), kVarSaveAsDeclared, 20.0) * DrawingUnit;
    PointTolerance = std::min(FittingSize, 10.0 * DrawingUnit);
    SpecialBendAngles = CLocalizer::GetMyRegionsToken() == u"FRA" && BetaCode::Check(CString(u"AKAT2014")) ? 1 : 0;
    FittingsFolder = GetFittingsFolder();
    ErrorPoints.setGrowLength(8);
    WarningPoints.setGrowLength(8);
}

CAutoFittings::~CAutoFittings()
{
    ClearLists();
    if (Database == acdbHostApplicationServices()->workingDatabase()) CloseModelSpace();
    delete m_ownStore;
}

void CAutoFittings::AddLayers(const AcDbObjectIdArray& layers)
{
    for (int i = 0; i < layers.length(); ++i) Layers.append(layers[i]);
}

void CAutoFittings::ClearLayers()
{
    Layers.setLogicalLength(0);
}

void CAutoFittings::ClearLists()
{
    LineList.clear();
    CircleList.clear();
    BlockList.clear();
    BendList.clear();
    TeeList.clear();
    CrossTeeList.clear();
    CircleElbowList.clear();
    BendCount = TeeCount = CrossTeeCount = CircleElbowCount = 0;
}

bool CAutoFittings::OnLayerSet(const AcDbObjectId& entity) const
{
    if (Layers.isEmpty()) return true;
    AcDbEntity* e = nullptr;
    if (acdbOpenObject(e, entity, AcDb::kForRead) != Acad::eOk) return false;
    const AcDbObjectId layer = e->layerId();
    e->close();
    for (int i = 0; i < Layers.length(); ++i)
        if (Layers[i] == layer) return true;
    return false;
}

void CAutoFittings::ProcessEntities(const AcDbObjectIdArray& ids)
{
    if (ids.isEmpty()) return;
    ClearLists();
    Selected.setLogicalLength(0);
    for (int i = 0; i < ids.length(); ++i)
        if (OnLayerSet(ids[i])) Selected.append(ids[i]);
    // Not yet: inserts nothing. The collection and the passes come with
    // the fittings.
}

bool CAutoFittings::OpenModelSpace()
{
    if (ModelSpace) return true;
    if (!Database) return false;
    return acdbOpenObject(ModelSpace, Database->modelSpaceId(), AcDb::kForWrite) == Acad::eOk;
}

void CAutoFittings::ProcessLayers()
{
    ClearLists();
    Selected.setLogicalLength(0);
    if (!OpenModelSpace() || Layers.isEmpty()) return;
    // The model space is open for write here, so the selection walks the
    // open record; a layer of the set is matched by its id, which names it
    // exactly (a layer filter by name would read '#' or '*' as wildcards).
    AcDbBlockTableRecordIterator* raw = nullptr;
    ModelSpace->newIterator(raw);
    std::unique_ptr<AcDbBlockTableRecordIterator> it(raw);
    for (; it && !it->done(); it->step()) {
        AcDbEntity* e = nullptr;
        if (it->getEntity(e, AcDb::kForRead) != Acad::eOk) continue;
        const AcDbObjectId layer = e->layerId();
        const AcDbObjectId id = e->objectId();
        e->close();
        for (int i = 0; i < Layers.length(); ++i)
            if (Layers[i] == layer) {
                Selected.append(id);
                break;
            }
    }
    // Not yet: inserts nothing. The collection and the passes come with
    // the fittings.
}

void CAutoFittings::CloseModelSpace()
{
    if (!ModelSpace) return;
    ModelSpace->close();
    ModelSpace = nullptr;
}

void CAutoFittings::RefreshFittingMarkers(BOOL, BOOL)
{
    // Not yet: inserts nothing.
}

void CAutoFittings::AddFittingMarkers(const AcDbObjectIdArray&)
{
    // Not yet: inserts nothing.
}

void CAutoFittings::MarkFitting(const AcDbObjectId&)
{
    // Not yet: inserts nothing.
}
