#pragma once
// Small entity services of the scheme drawing: lines, node circles and
// texts, and finding or changing block references and their attributes.
// Failures are reported only by a null id, a null pointer or FALSE; every
// object opened is closed again, except an appended entity handed back.

#include "platform/arx/AcDbObjectId.h"
#include "platform/arx/base/AcChar.h"
#include "platform/arx/base/AcGePoint3d.h"
#include "platform/mfc/CString.h"

class AcDbBlockTableRecord;
class AcDbEntity;
class AcDbLine;
class AcDbText;

// A circle in model space, lineweight 0.25 mm, linetype "CONTINUOUS"; none
// for a radius not above 0. The layer pointer may be null (current layer).
BOOL InsertNodeCircle(AcDbObjectId& out, const AcGePoint3d& centre, double radius, const AcDbObjectId* layer);
// A line in model space, colour ByLayer; none when the points are not more
// than 1e-10 apart.
BOOL InsertLine(AcDbObjectId& out, const AcGePoint3d& start, const AcGePoint3d& end, const AcDbObjectId* layer);
// A line with every property of the source entity (which may be null).
BOOL InsertLineLike(AcDbObjectId& out, const AcGePoint3d& start, const AcGePoint3d& end, const AcDbEntity* source);
// Appended to the block definition and handed back open; the caller closes it.
AcDbLine* AppendLine(AcDbBlockTableRecord* block, const AcGePoint3d& start, const AcGePoint3d& end,
                     const AcDbObjectId* layer);
AcDbText* AppendText(AcDbBlockTableRecord* block, const CString& text, const AcGePoint3d& position, double height,
                     double widthFactor, const AcDbObjectId* layer);

// The first attribute whose tag equals the tag without regard to case.
BOOL FindAttributeOfBlockRef(AcDbObjectId& out, const AcDbObjectId& blockRef, const ACHAR* tag);
// That attribute and where it stands; FALSE when there is none or it does
// not open.
BOOL FindAttributePositionOfBlockRef(AcDbObjectId& attribute, AcGePoint3d& at, const AcDbObjectId& blockRef,
                                     const ACHAR* tag);
// The first block reference of the list whose upper-case block name equals
// the name, or with `partial` contains it without regard to case.
BOOL FindBlockRefByName(AcDbObjectId& out, const AcDbObjectIdArray& ids, const CString& name, BOOL partial);
// Exact matches for the first, then the second, then the third name (each
// may be null).
BOOL FindBlockRefByNames(AcDbObjectId& out, const AcDbObjectIdArray& ids, const ACHAR* name1, const ACHAR* name2,
                         const ACHAR* name3);
// The text of the block reference's attribute of that tag.
BOOL SetAttributeText(const AcDbObjectId& blockRef, const ACHAR* tag, const ACHAR* text);
// The text of the attribute itself.
BOOL SetAttributeText(const AcDbObjectId& attribute, const ACHAR* text);
