/*
 * Enters the database's own classes in the registry and answers two questions about entities by
 * casting them. Registration happens as a side effect of desc(), whose static descriptor is made
 * on the first call. It has to run before a file is read, because the reader looks classes up by
 * DXF name.
 */
#include "platform/arx/ArxBuiltInClasses.h"

#include "platform/arx/AcDb2dPolyline.h"
#include "platform/arx/AcDb3dPolyline.h"
#include "platform/arx/AcDbArc.h"
#include "platform/arx/AcDbPolyFaceMesh.h"
#include "platform/arx/AcDbAttribute.h"
#include "platform/arx/AcDbAttributeDefinition.h"
#include "platform/arx/AcDbBlockReference.h"
#include "platform/arx/AcDbBlockTable.h"
#include "platform/arx/AcDbCircle.h"
#include "platform/arx/AcDbDictionary.h"
#include "platform/arx/AcDbHatch.h"
#include "platform/arx/AcDbLayerTable.h"
#include "platform/arx/AcDbLine.h"
#include "platform/arx/AcDbLinetypeTable.h"
#include "platform/arx/AcDbEllipse.h"
#include "platform/arx/AcDbMText.h"
#include "platform/arx/AcDbPoint.h"
#include "platform/arx/AcDbRasterImage.h"
#include "platform/arx/AcDbRasterImageDef.h"
#include "platform/arx/AcDbSolid.h"
#include "platform/arx/AcDbSpline.h"
#include "platform/arx/AcDbTrace.h"
#include "platform/arx/AcDbPolyline.h"
#include "platform/arx/AcDbRawObject.h"
#include "platform/arx/AcDbRegAppTable.h"
#include "platform/arx/AcDbStub.h"
#include "platform/arx/AcDbText.h"
#include "platform/arx/AcDbTextStyleTable.h"
#include "platform/arx/AcDbXrecord.h"

void arxRegisterBuiltInClasses()
{
    // The static makes the list run once; later calls do nothing, so they do not bring back a
    // class taken out with deleteAcRxClass.
    static const bool done = [] {
        // Only the calls to desc() matter here, the pointers are dropped. Each call asks for the
        // parent's descriptor first, so the order of the list is free.
        for (AcRxClass* c : {AcDbLine::desc(), AcDbCircle::desc(), AcDbArc::desc(), AcDbPoint::desc(), AcDbPolyline::desc(), AcDbEllipse::desc(), AcDbMText::desc(), AcDbSolid::desc(),
                             AcDbTrace::desc(), AcDbSpline::desc(), AcDbHatch::desc(), AcDbRasterImage::desc(), AcDbRasterImageDef::desc(),
                             AcDbText::desc(), AcDbAttribute::desc(), AcDbAttributeDefinition::desc(),
                             AcDbBlockReference::desc(), AcDbDictionary::desc(), AcDbXrecord::desc(),
                             AcDbBlockTableRecord::desc(), AcDbLayerTableRecord::desc(),
                             AcDbLinetypeTableRecord::desc(), AcDbTextStyleTableRecord::desc(),
                             AcDbRegAppTableRecord::desc(), AcDbRawObject::desc(), AcDbRawEntity::desc()})
            (void)c;
        return true;
    }();
    (void)done;
}

bool arxBlockReferenceHasBlock(const AcDbEntity* ent)
{
    const auto* ref = AcDbBlockReference::cast(ent);
    if (!ref) return false;
    // A null id gives a null stub, and an erased block counts as missing even while its object is
    // still in memory.
    AcDbStub* s = ref->blockTableRecord().stub();
    return s && s->object && !s->erased;
}

bool arxUsesSeqEnd(const AcDbEntity* ent)
{
    // An AcDbRawEntity counts whatever its DXF type is.
    return ent && (AcDbBlockReference::cast(ent) || AcDbRawEntity::cast(ent) || AcDb2dPolyline::cast(ent) ||
                   AcDb3dPolyline::cast(ent) || AcDbPolyFaceMesh::cast(ent));
}
