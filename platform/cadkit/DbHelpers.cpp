/*
 * Gives entities and table entries of the working drawing as result buffer chains, and registers
 * application names. DbEntGet and DbEntGetX open an entity and let EntityChain collect the common
 * groups and then those of its class; DbEntGetX goes on to append extended data. A null chain
 * means that the entity did not open or that its class has no groups here. A chain that is
 * answered belongs to the caller, who must release it.
 */
#include "platform/cadkit/DbHelpers.h"

#include "platform/arx/AcDbAttribute.h"
#include "platform/arx/AcDbBlockTable.h"
#include "platform/arx/AcDbDatabase.h"
#include "platform/arx/AcDbHostApplicationServices.h"
#include "platform/arx/AcDbRegAppTable.h"
#include "platform/arx/AcDbBlockReference.h"
#include "platform/arx/AcDbBlockTableRecord.h"
#include "platform/arx/AcDbCircle.h"
#include "platform/arx/AcDbLine.h"
#include "platform/arx/AcDbPoint.h"
#include "platform/arx/AcDbPolyline.h"
#include "platform/arx/AcDbValueItem.h"
#include "platform/arx/ArxText.h"
#include "platform/cadkit/RESBUFCLASS.h"
#include "platform/cadkit/HandleUtils.h"

namespace {

AcDbDatabase* Working() { return acdbHostApplicationServices()->workingDatabase(); }

// A text the entity hands out as a copy of its own.
CString TakeText(ACHAR* text)
{
    // The text is copied before it is freed; the layer and linetype getters allocate it for their
    // caller, so skipping the free would leak it on each read.
    const CString result(text);
    acutDelString(text);
    return result;
}

// Lets a normal go into the chain through the same Add as a point, with its three numbers
// unchanged.
AcGePoint3d AsPoint(const AcGeVector3d& v) { return AcGePoint3d(v.x, v.y, v.z); }

CString BlockName(AcDbObjectId blockId)
{
    AcDbBlockTableRecord* block = nullptr;
    // A block that does not open yields an empty name, so the reference's chain still has its
    // group 2.
    if (acdbOpenObject(block, blockId, AcDb::kForRead) != Acad::eOk) return CString();
    const CString name(block->name());
    block->close();
    return name;
}

// The groups of the entity's class; false for a class without them.
bool AddClassGroups(const AcDbEntity* entity, RESBUFCLASS& out)
{
    if (const AcDbLine* line = AcDbLine::cast(entity)) {
        out.Add(10, line->startPoint());
        out.Add(11, line->endPoint());
        out.Add(210, AsPoint(line->normal()));
        return true;
    }
    if (const AcDbBlockReference* ref = AcDbBlockReference::cast(entity)) {
        out.Add(2, BlockName(ref->blockTableRecord()));
        out.Add(10, ref->position());
        out.Add(41, ref->scaleFactors().sx);
        out.Add(42, ref->scaleFactors().sy);
        out.Add(43, ref->scaleFactors().sz);
        out.Add(50, ref->rotation());
        out.Add(210, AsPoint(ref->normal()));
        return true;
    }
    if (const AcDbCircle* circle = AcDbCircle::cast(entity)) {
        out.Add(10, circle->center());
        out.Add(40, circle->radius());
        out.Add(210, AsPoint(circle->normal()));
        return true;
    }
    if (const AcDbPolyline* pline = AcDbPolyline::cast(entity)) {
        // Groups repeat here, so a reader must go by order and not by code alone: with three
        // vertices, 90 holds 3 and the loop adds three runs of 10, 40, 41 and 42, twelve groups in
        // all, before the closing 210.
        out.Add(90, static_cast<int>(pline->numVerts()));
        out.Add(70, 0);
        out.Add(43, 0.0);
        out.Add(38, pline->elevation());
        out.Add(39, pline->thickness());
        for (unsigned int i = 0; i < pline->numVerts(); ++i) {
            AcGePoint3d point;
            double bulge = 0.0;
            pline->getPointAt(i, point);
            pline->getBulgeAt(i, bulge);
            out.Add(10, point);
            out.Add(40, 0.0);
            out.Add(41, 0.0);
            out.Add(42, bulge);
        }
        out.Add(210, AsPoint(pline->normal()));
        return true;
    }
    if (const AcDbPoint* point = AcDbPoint::cast(entity)) {
        out.Add(10, point->position());
        out.Add(210, AsPoint(point->normal()));
        return true;
    }
    return false;
}

// The chain of the open entity, or null for a class without groups.
resbuf* EntityChain(const AcDbEntity* entity)
{
    RESBUFCLASS out;
    out.Add(-1, entity->objectId());
    out.Add(0, CString(entity->isA()->dxfName()));
    out.Add(8, TakeText(entity->layer()));
    out.Add(5, handleStringFromObjId(entity->objectId()));
    out.Add(6, TakeText(entity->linetype()));
    out.Add(62, static_cast<int>(entity->colorIndex()));
    // The common groups are already collected when the class is tested. Only Detach hands them
    // out; for a class without groups they stay with the local list and the caller gets null.
    return AddClassGroups(entity, out) ? out.Detach() : nullptr;
}

} // namespace

int DbRegApp(const CString& name)
{
    AcDbDatabase* db = Working();
    if (!db) return RTERROR;
    AcDbRegAppTable* table = nullptr;
    if (db->getRegAppTable(table, AcDb::kForWrite) != Acad::eOk) return RTERROR;
    auto* record = new AcDbRegAppTableRecord;
    // The new record is ours until the table takes it. An accepted record is closed and left to
    // the database; after a refused name or a failed add it is deleted. The table is closed in
    // both cases.
    Acad::ErrorStatus es = record->setName(name.GetString());
    if (es == Acad::eOk) es = table->add(record);
    if (es == Acad::eOk) {
        record->close();
    } else {
        delete record;
    }
    table->close();
    return es == Acad::eOk ? RTNORM : RTERROR;
}

resbuf* DbTblSearch(const CString& table, const CString& name)
{
    AcDbDatabase* db = Working();
    if (!db || name.IsEmpty()) return nullptr;
    // Table names match in any letter case. Tables other than APPID and BLOCK answer null, which a
    // caller cannot tell from a name that is not there.
    if (table.CompareNoCase(CString("APPID")) == 0) {
        AcDbRegAppTable* apps = nullptr;
        if (db->getRegAppTable(apps, AcDb::kForRead) != Acad::eOk) return nullptr;
        // The result is kept in a local so that the table can be closed before any return.
        const bool found = apps->has(name.GetString());
        apps->close();
        if (!found) return nullptr;
        // Group 0 ends a built list, so the head is made on its own.
        resbuf* head = acutNewRb(0);
        acutRbSetString(head, u"APPID");
        // The last 0 is the end mark and not a value, so with the head the chain has three
        // buffers: 0 with "APPID", 2 with the name and 70 with 0.
        head->rbnext = acutBuildList(2, name.GetString(), 70, 0, 0);
        return head;
    }
    if (table.CompareNoCase(CString("BLOCK")) == 0) {
        AcDbBlockTable* blocks = nullptr;
        if (db->getBlockTable(blocks, AcDb::kForRead) != Acad::eOk) return nullptr;
        const bool found = blocks->has(name.GetString());
        blocks->close();
        // For a block the single buffer only signals that the name exists; nothing of the block
        // record is put into it.
        return found ? acutNewRb(RTSHORT) : nullptr;
    }
    return nullptr;
}

CString GetAttributeTag(AcDbObjectId attributeId)
{
    AcDbAttribute* attribute = nullptr;
    if (acdbOpenObject(attribute, attributeId, AcDb::kForRead) != Acad::eOk) return CString();
    ACHAR* tag = attribute->tag();
    const CString text(tag);
    // The tag is a copy allocated for the caller, so it is freed here once the CString holds its
    // own.
    acutDelString(tag);
    attribute->close();
    return text;
}

AcDbObjectId FindAttributeByTag(const AcDbObjectIdArray& attributeIds, const CString& tag)
{
    // Attributes are opened one after another until a tag fits exactly, letter case included. If
    // two carry the same tag, the earlier one in the array is answered.
    for (int i = 0; i < attributeIds.length(); ++i)
        if (GetAttributeTag(attributeIds[i]) == tag) return attributeIds[i];
    return AcDbObjectId::kNull;
}

resbuf* DbEntGet(const ads_name entity)
{
    AcDbEntity* ent = nullptr;
    if (acdbOpenObject(ent, acdbNameToId(entity), AcDb::kForRead) != Acad::eOk) return nullptr;
    resbuf* chain = EntityChain(ent);
    ent->close();
    return chain;
}

resbuf* DbEntGetX(const ads_name entity, const resbuf* applications)
{
    AcDbEntity* ent = nullptr;
    if (acdbOpenObject(ent, acdbNameToId(entity), AcDb::kForRead) != Acad::eOk) return nullptr;
    resbuf* chain = EntityChain(ent);
    // Finds the tail once; from here on last stays on the final buffer, so each piece can be hung
    // on behind it. A null chain leaves last null, and the loop over the applications does not
    // run.
    resbuf* last = chain;
    while (last && last->rbnext) last = last->rbnext;
    bool marked = false;
    for (const resbuf* app = applications; app && last; app = app->rbnext) {
        // Only text entries name an application; others are passed over.
        if (app->restype != RTSTR || !app->resval.rstring) continue;
        resbuf* data = ent->xData(app->resval.rstring);
        if (!data) continue;
        // The -3 group goes in once, ahead of the first data found. Two applications with data
        // give one -3 followed by both runs in the order asked; with no data the chain ends as
        // DbEntGet's does.
        if (!marked) {
            last->rbnext = acutNewRb(-3);
            last = last->rbnext;
            marked = true;
        }
        // The buffers from xData are linked in and not copied, so they are released together with
        // the whole chain and must not be freed separately.
        last->rbnext = data;
        while (last->rbnext) last = last->rbnext;
    }
    ent->close();
    return chain;
}
