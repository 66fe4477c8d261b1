#pragma once
// Database-side stand-ins for the command-level entity, table and selection
// functions, which a hosted database engine without drawing editor lacks.
// They work on the working drawing, close every object they open, and
// report failure by their results only (RTNORM / RTERROR, null chains).

#include "platform/arx/AcDbObjectId.h"
#include "platform/arx/ResBuf.h"
#include "platform/mfc/CString.h"

// The entity as a chain: -1 entity name, 0 class DXF name, 8 layer,
// 5 handle, 6 linetype, 62 colour index, then the groups of its class (line,
// block reference, circle, lightweight polyline, point). Null for another
// class or an entity that cannot be opened. The caller frees the chain.
resbuf* DbEntGet(const ads_name entity);
// The chain of DbEntGet followed, behind one group -3, by the extended data
// of each listed application (a chain of texts) that the entity has.
resbuf* DbEntGetX(const ads_name entity, const resbuf* applications);

// Adds a registered application of that name; RTERROR when there is no
// working drawing, the table cannot be opened or the name not added (it is
// registered already, or no valid name).
int DbRegApp(const CString& name);

// Only the tables "APPID" and "BLOCK" are answered: "APPID" gives the chain
// 0 "APPID", 2 name, 70 0 for a registered name, "BLOCK" one buffer of type
// RTSHORT for an existing block; null otherwise. The caller frees the chain.
resbuf* DbTblSearch(const CString& table, const CString& name);

// The tag of the attribute, empty when the id opens no attribute.
CString GetAttributeTag(AcDbObjectId attributeId);
// The first id whose attribute has exactly this tag, else the null id.
AcDbObjectId FindAttributeByTag(const AcDbObjectIdArray& attributeIds, const CString& tag);
