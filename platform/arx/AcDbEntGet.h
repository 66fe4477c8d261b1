#pragma once
// Entities as lists: entity names (ads_name) of the working database, an
// entity's description as a result-buffer chain (acdbEntGet, with the
// extended data of named applications by acdbEntGetX) and changes made
// through such a chain (acdbEntMod). The chains hold the entity's DXF
// groups, headed by -1 (its name) and 0 (its type); points are gathered
// into one buffer, references to other objects are entity names.

#include "platform/arx/AcDbObjectId.h"
#include "platform/arx/ResBuf.h"
#include "platform/arx/base/AcadErrorStatus.h"

Acad::ErrorStatus acdbGetAdsName(ads_name& objName, AcDbObjectId objId);
Acad::ErrorStatus acdbGetObjectId(AcDbObjectId& objId, const ads_name objName);

// Null when the name names no object (or an erased one). The caller frees
// the chain with acutRelRb.
resbuf* acdbEntGet(const ads_name ent);
// As acdbEntGet, followed by -3 and the records of the applications named
// in apps (a chain of application names, wildcards allowed; "*" for all).
resbuf* acdbEntGetX(const ads_name ent, const resbuf* apps);
// Applies the groups of the chain to the entity its -1 group names: the
// type (0) and handle (5) must stay, the owner (330) cannot change here;
// -3 starts extended data, replaced application by application. RTNORM on
// success, RTERROR when the name is invalid, the entity cannot be opened
// for write or a value is refused (nothing changes then).
int acdbEntMod(const resbuf* ent);
// The last entity of model space of the working database; RTERROR when
// it is empty.
int acdbEntLast(ads_name result);
// The entity after ent in model space (the first for a null name);
// RTERROR at the end.
int acdbEntNext(const ads_name ent, ads_name result);
