/*
 * Turns database objects into result buffer lists, applies edited lists back to them, and walks
 * the entities of model space. Reading lets the object write its DXF groups into a memory filer
 * and puts name and type in front. Modifying feeds the groups through such a filer into a clone,
 * which is copied over the object once they are accepted. Functions that open an object close it
 * again before they return.
 */
#include "platform/arx/AcDbEntGet.h"

#include "platform/arx/AcDbBlockTableRecord.h"
#include "platform/arx/AcDbDatabase.h"
#include "platform/arx/AcDbEntity.h"
#include "platform/arx/AcDbHostApplicationServices.h"
#include "platform/arx/AcDbSymbolTable.h"
#include "platform/arx/AcDbValueItem.h"
#include "platform/arx/ArxText.h"
#include "platform/arx/DxfMemoryFiler.h"
#include "platform/arx/base/AcutWcMatch.h"

#include <cstring>

Acad::ErrorStatus acdbGetAdsName(ads_name& objName, AcDbObjectId objId)
{
    if (objId.isNull()) return Acad::eNullObjectId;
    acdbIdToName(objId, objName);
    return Acad::eOk;
}

// On failure objId is overwritten with the null id.
Acad::ErrorStatus acdbGetObjectId(AcDbObjectId& objId, const ads_name objName)
{
    objId = acdbNameToId(objName);
    return objId.isNull() ? Acad::eNullObjectId : Acad::eOk;
}

namespace {

resbuf* nameBuffer(int code, AcDbObjectId id)
{
    resbuf* rb = acutNewRb(code);
    acdbIdToName(id, rb->resval.rlname);
    return rb;
}

resbuf* textBuffer(int code, const std::u16string& text)
{
    resbuf* rb = acutNewRb(code);
    acutRbSetString(rb, text.c_str());
    return rb;
}

// Gives the address of the null link at the end; for an empty list that is head itself, so
// appending needs no special case.
resbuf** tailOf(resbuf*& head)
{
    resbuf** tail = &head;
    while (*tail) tail = &(*tail)->rbnext;
    return tail;
}

} // namespace

// The list starts with the -1 name, which acdbEntMod requires first, and is the caller's to
// release.
resbuf* acdbEntGet(const ads_name ent)
{
    const AcDbObjectId id = acdbNameToId(ent);
    AcDbObject* obj = nullptr;
    if (acdbOpenObject(obj, id, AcDb::kForRead) != Acad::eOk) return nullptr;
    DxfMemoryFiler filer(obj->database(), AcDb::kFileFiler);
    obj->dxfOutFields(&filer);
    resbuf* head = nameBuffer(-1, id);
    head->rbnext = textBuffer(0, arxFromUtf8(obj->dxfTypeName()));
    head->rbnext->rbnext = filer.toResbufChain();
    obj->close();
    return head;
}

resbuf* acdbEntGetX(const ads_name ent, const resbuf* apps)
{
    resbuf* head = acdbEntGet(ent);
    if (!head) return nullptr;
    AcDbObject* obj = nullptr;
    if (acdbOpenObject(obj, acdbNameToId(ent), AcDb::kForRead) != Acad::eOk) return head;
    resbuf* all = obj->xData(nullptr);
    obj->close();
    // Keep the records whose application matches one of the names asked for.
    resbuf* kept = nullptr;
    resbuf** keptTail = &kept;
    // Decided at each 1001 group and kept until the next, so values follow their application name.
    // With no names asked for, nothing is kept.
    bool take = false;
    for (resbuf* rb = all; rb;) {
        resbuf* next = rb->rbnext;
        if (rb->restype == 1001) {
            take = false;
            for (const resbuf* a = apps; a; a = a->rbnext)
                if (a->resval.rstring && acutWcMatch(rb->resval.rstring, a->resval.rstring) == RTNORM) take = true;
        }
        // Cut off first, with next already read, because acutRelRb frees a whole chain.
        rb->rbnext = nullptr;
        if (take) {
            *keptTail = rb;
            keptTail = &rb->rbnext;
        } else {
            acutRelRb(rb);
        }
        rb = next;
    }
    if (kept) {
        resbuf** tail = tailOf(head);
        *tail = acutNewRb(-3);
        (*tail)->rbnext = kept;
    }
    return head;
}

int acdbEntMod(const resbuf* ent)
{
    if (!ent || ent->restype != -1) return RTERROR;
    const AcDbObjectId id = acdbNameToId(ent->resval.rlname);
    AcDbObject* obj = nullptr;
    if (acdbOpenObject(obj, id, AcDb::kForWrite) != Acad::eOk) return RTERROR;
    // The groups go to a copy first, so that a refused value changes nothing.
    AcDbObject* copy = AcDbObject::cast(obj->clone());
    if (!copy) {
        obj->close();
        return RTERROR;
    }
    DxfMemoryFiler filer(obj->database(), AcDb::kCopyFiler);
    const resbuf* xdata = nullptr;
    bool ok = true;
    for (const resbuf* rb = ent->rbnext; rb; rb = rb->rbnext) {
        // What follows -3 is taken as extended data, so ordinary groups must come before it.
        if (rb->restype == -3) {
            xdata = rb->rbnext;
            break;
        }
        if (rb->restype == 0) {
            if (!rb->resval.rstring || arxToUtf8(rb->resval.rstring) != obj->dxfTypeName()) ok = false;
            continue;
        }
        // Passed over without an error, so a list from acdbEntGet can be handed back with its
        // handle and 330 references.
        if (rb->restype == 5 || rb->restype == 330 || rb->restype < 0) continue;
        if (filer.writeResBuf(*rb) != Acad::eOk) ok = false;
    }
    if (ok) {
        // The groups were just written; reading starts again at the first.
        filer.rewind();
        copy->setBuilding(true);
        ok = copy->dxfInFields(&filer) == Acad::eOk;
        copy->setBuilding(false);
    }
    // Taken before obj changes, and only with extended data to set, since setXData can still
    // refuse after the copy.
    AcDbObject* backup = ok && xdata ? AcDbObject::cast(obj->clone()) : nullptr;
    if (ok) ok = obj->copyFrom(copy) == Acad::eOk;
    if (ok && xdata && obj->setXData(xdata) != Acad::eOk) {
        // Refused extended data: the entity goes back to what it was.
        if (backup) obj->copyFrom(backup);
        ok = false;
    }
    delete backup;
    delete copy;
    obj->close();
    return ok ? RTNORM : RTERROR;
}

namespace {

const AcDbBlockTableRecord* modelSpace()
{
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    if (!db) return nullptr;
    AcDbStub* s = db->modelSpaceId().stub();
    return s && s->object ? AcDbBlockTableRecord::cast(s->object) : nullptr;
}

} // namespace

int acdbEntLast(ads_name result)
{
    const AcDbBlockTableRecord* ms = modelSpace();
    if (!ms) return RTERROR;
    const auto& ents = ms->entities();
    for (auto it = ents.rbegin(); it != ents.rend(); ++it)
        if (!(*it)->erased) {
            acdbIdToName(AcDbObjectId(*it), result);
            return RTNORM;
        }
    return RTERROR;
}

// A null ent starts at the first entity. An erased starting entity still marks the place, and one
// outside model space gives RTERROR.
int acdbEntNext(const ads_name ent, ads_name result)
{
    const AcDbBlockTableRecord* ms = modelSpace();
    if (!ms) return RTERROR;
    const auto& ents = ms->entities();
    const AcDbObjectId from = ent ? acdbNameToId(ent) : AcDbObjectId::kNull;
    bool passed = from.isNull();
    for (AcDbStub* s : ents) {
        if (passed && !s->erased) {
            acdbIdToName(AcDbObjectId(s), result);
            return RTNORM;
        }
        // Tested after the return above, so the starting entity itself is not the answer.
        if (s == from.stub()) passed = true;
    }
    return RTERROR;
}
