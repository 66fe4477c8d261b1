#pragma once
// Selection without a drawing editor: selection sets of the working
// database filled by filter lists, and the filter evaluation itself.
//
// Modes: "X" / "_X" every entity of model and paper space that passes the
// filter; "C" / "_C" those whose extents meet the box of the two points
// (crossing), "W" / "_W" those whose extents lie inside it (window), both in
// the xy plane. Any other mode asks the user and gives RTCAN (there is no
// user to ask). RTNORM when something was selected, RTERROR otherwise.
//
// Filters are chains of DXF groups (group 0 as RTDXF0 in lists built by
// acutBuildList, where 0 ends the list) that must all match (text groups with
// the wildcard rules of acutWcMatch, numbers equal unless a relational
// operator group -4 "<", "<=", ">", ">=", "!=", "/=", "<>", "&", "&=" or "*"
// comes before), grouped by -4 "<AND" "AND>", "<OR" "OR>", "<XOR" "XOR>" and
// "<NOT" "NOT>"; -3 followed by 1001 names asks for extended data of those
// applications. An empty filter passes everything; a malformed one nothing.

#include "platform/arx/ResBuf.h"

class AcDbEntity;

int acedSSGet(const ACHAR* str, const void* pt1, const void* pt2, const resbuf* filter, ads_name ss);
int acedSSLength(const ads_name ss, Adesk::Int32* len);
// The entity at index i of the set.
int acedSSName(const ads_name ss, Adesk::Int32 i, ads_name entres);
int acedSSAdd(const ads_name ename, const ads_name sname, ads_name result);
int acedSSFree(const ads_name sname);
// Selection sets still held (for tests).
int arxSelectionSetCount();

// Whether the entity passes the filter.
bool arxEntityMatchesFilter(const AcDbEntity* ent, const resbuf* filter);
