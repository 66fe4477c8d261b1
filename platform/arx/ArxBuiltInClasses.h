#pragma once
// The database's own classes, registered before a file is read so that the
// reader finds every built-in DXF type by name.

class AcDbEntity;

void arxRegisterBuiltInClasses();
// A block reference whose block exists (false for other entities).
bool arxBlockReferenceHasBlock(const AcDbEntity* ent);
// Entities whose sub-entities end with a SEQEND in files.
bool arxUsesSeqEnd(const AcDbEntity* ent);
