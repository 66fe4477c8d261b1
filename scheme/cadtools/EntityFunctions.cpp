/*
 * Builds lines, circles and texts, and finds block references and attributes by name or tag. A new
 * entity goes one of two ways: the Insert functions pass it to InsertEntity and report its id, the
 * Append functions put it into a block the caller already has open and return it still open.
 * Lookups scan in order, stop at the first match and close what they opened before returning.
 * Writing an attribute by tag runs through such a lookup and then the overload that takes the
 * attribute's own id.
 */
#include "scheme/cadtools/EntityFunctions.h"

#include "platform/arx/AcDbAttribute.h"
#include "platform/arx/AcDbBlockReference.h"
#include "platform/arx/AcDbBlockTableRecord.h"
#include "platform/arx/AcDbCircle.h"
#include "platform/arx/AcDbLine.h"
#include "platform/arx/AcDbObjectIterator.h"
#include "platform/arx/AcDbText.h"
#include "platform/cadkit/EntityUtils.h"

#include <memory>

namespace {

// Shared by the line functions, so that they all refuse the same degenerate lines.
constexpr double kMinLength = 1e-10;

// A null pointer and a null id both leave the entity's layer untouched.
void ApplyLayer(AcDbEntity* entity, const AcDbObjectId* layer)
{
    if (layer && !layer->isNull()) entity->setLayer(*layer, true);
}

BOOL Inserted(AcDbObjectId& out, AcDbEntity* entity)
{
    out = InsertEntity(entity);
    return out.isNull() ? FALSE : TRUE;
}

} // namespace

BOOL InsertNodeCircle(AcDbObjectId& out, const AcGePoint3d& centre, double radius, const AcDbObjectId* layer)
{
    out = AcDbObjectId::kNull;
    // Written as a negation so that a radius that is not a number is refused too. The id was
    // cleared first, so every early return leaves it null.
    if (!(radius > 0.0)) return FALSE;
    auto* circle = new AcDbCircle(centre, AcGeVector3d::kZAxis, radius);
    ApplyLayer(circle, layer);
    circle->setLineWeight(AcDb::kLnWt025);
    circle->setLinetype(u"CONTINUOUS");
    return Inserted(out, circle);
}

BOOL InsertLine(AcDbObjectId& out, const AcGePoint3d& start, const AcGePoint3d& end, const AcDbObjectId* layer)
{
    out = AcDbObjectId::kNull;
    if (!(start.distanceTo(end) > kMinLength)) return FALSE;
    auto* line = new AcDbLine(start, end);
    ApplyLayer(line, layer);
    // 256 is the AutoCAD colour index for ByLayer.
    line->setColorIndex(256);
    return Inserted(out, line);
}

BOOL InsertLineLike(AcDbObjectId& out, const AcGePoint3d& start, const AcGePoint3d& end, const AcDbEntity* source)
{
    out = AcDbObjectId::kNull;
    if (!(start.distanceTo(end) > kMinLength)) return FALSE;
    auto* line = new AcDbLine(start, end);
    // This takes the place of ApplyLayer here: the layer comes from the source with the other
    // properties. Without a source the new line stays as constructed.
    if (source) line->setPropertiesFrom(source);
    return Inserted(out, line);
}

AcDbLine* AppendLine(AcDbBlockTableRecord* block, const AcGePoint3d& start, const AcGePoint3d& end,
                     const AcDbObjectId* layer)
{
    if (!block || !(start.distanceTo(end) > kMinLength)) return nullptr;
    auto* line = new AcDbLine(start, end);
    ApplyLayer(line, layer);
    // Until the append succeeds the line belongs to this function and must be deleted on failure.
    // Afterwards the database owns it, and it may only be closed.
    if (block->appendAcDbEntity(line) != Acad::eOk) {
        delete line;
        return nullptr;
    }
    return line;
}

AcDbText* AppendText(AcDbBlockTableRecord* block, const CString& text, const AcGePoint3d& position, double height,
                     double widthFactor, const AcDbObjectId* layer)
{
    if (!block) return nullptr;
    auto* t = new AcDbText();
    t->setPosition(position);
    t->setTextString(text.GetString());
    ApplyLayer(t, layer);
    // Height and width factor are set before the append, so a refused value stops the chain while
    // the text is still outside the block and can be deleted.
    if (t->setHeight(height) != Acad::eOk || t->setWidthFactor(widthFactor) != Acad::eOk ||
        block->appendAcDbEntity(t) != Acad::eOk) {
        delete t;
        return nullptr;
    }
    return t;
}

BOOL FindAttributeOfBlockRef(AcDbObjectId& out, const AcDbObjectId& blockRef, const ACHAR* tag)
{
    out = AcDbObjectId::kNull;
    AcDbBlockReference* ref = nullptr;
    if (acdbOpenObject(ref, blockRef, AcDb::kForRead) != Acad::eOk) return FALSE;
    const CString wanted(tag);
    // The iterator is the caller's to free, hence the unique_ptr; it may be null, which the loop
    // tests.
    std::unique_ptr<AcDbObjectIterator> it(ref->attributeIterator());
    for (; it && !it->done() && out.isNull(); it->step()) {
        AcDbAttribute* att = nullptr;
        // An attribute that does not open is passed over; the loop still steps on to the next.
        if (acdbOpenObject(att, it->objectId(), AcDb::kForRead) != Acad::eOk) continue;
        if (CString(att->tagConst()).CompareNoCase(wanted) == 0) out = it->objectId();
        att->close();
    }
    ref->close();
    return out.isNull() ? FALSE : TRUE;
}

BOOL FindAttributePositionOfBlockRef(AcDbObjectId& attribute, AcGePoint3d& at, const AcDbObjectId& blockRef,
                                     const ACHAR* tag)
{
    // With a null blockRef both outputs keep their old values. If the attribute is found but does
    // not open for reading, its id is set and only the position is left alone.
    if (blockRef.isNull() || !FindAttributeOfBlockRef(attribute, blockRef, tag)) return FALSE;
    AcDbAttribute* a = nullptr;
    if (acdbOpenObject(a, attribute, AcDb::kForRead) != Acad::eOk) return FALSE;
    at = a->position();
    a->close();
    return TRUE;
}

BOOL FindBlockRefByName(AcDbObjectId& out, const AcDbObjectIdArray& ids, const CString& name, BOOL partial)
{
    out = AcDbObjectId::kNull;
    // An empty name is refused because a substring search could find it in every block name.
    if (name.IsEmpty()) return FALSE;
    const CString upperName = CString(name).MakeUpper();
    for (int i = 0; i < ids.length(); ++i) {
        AcDbBlockReference* ref = nullptr;
        if (acdbOpenObject(ref, ids[i], AcDb::kForRead) != Acad::eOk) continue;
        const CString blockName = getBlockname(ref).MakeUpper();
        ref->close();
        // Exact names are compared in upper case as given; a lower-case
        // name never matches.
        if (partial ? blockName.Find(upperName) >= 0 : blockName == name) {
            out = ids[i];
            return TRUE;
        }
    }
    return FALSE;
}

BOOL FindBlockRefByNames(AcDbObjectId& out, const AcDbObjectIdArray& ids, const ACHAR* name1, const ACHAR* name2,
                         const ACHAR* name3)
{
    out = AcDbObjectId::kNull;
    // The names form the outer loop, so their order outranks the list's: for references to B, A
    // and the names A, B, the result is the reference to A.
    for (const ACHAR* name : {name1, name2, name3})
        if (name && FindBlockRefByName(out, ids, CString(name), FALSE)) return TRUE;
    return FALSE;
}

BOOL SetAttributeText(const AcDbObjectId& blockRef, const ACHAR* tag, const ACHAR* text)
{
    AcDbObjectId attribute;
    // The lookup has closed the attribute again by the time it returns; one still open for reading
    // could not be opened for writing below.
    if (!FindAttributeOfBlockRef(attribute, blockRef, tag)) return FALSE;
    return SetAttributeText(attribute, text);
}

BOOL SetAttributeText(const AcDbObjectId& attribute, const ACHAR* text)
{
    AcDbAttribute* att = nullptr;
    if (acdbOpenObject(att, attribute, AcDb::kForWrite) != Acad::eOk) return FALSE;
    // A null text empties the attribute. The result is kept until after the close, so the
    // attribute is closed on failure too.
    const bool done = att->setTextString(text ? text : u"") == Acad::eOk;
    att->close();
    return done ? TRUE : FALSE;
}
