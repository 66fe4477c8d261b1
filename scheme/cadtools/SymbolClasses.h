#pragma once
// What a symbol is, from its block name, and who owns an attribute.

#include "platform/arx/AcDbObjectId.h"
#include "platform/mfc/CString.h"

// The owning block reference of an attribute; null when the id is none.
AcDbObjectId GetAttributeOwner(const AcDbObjectId& attribute);
// The rotation (radians) of the attribute's block reference.
BOOL GetAttributeOwnerRotation(const AcDbObjectId& attribute, double& rotation);

// Manifolds: a capital 'V', then (any case) "VV_", "V3_", "VDV_" or "VDVH_".
BOOL IsManifoldBlockName(const CString& name);
BOOL IsManifoldBlock(const AcDbObjectId& object);
// Radiators: "HK_", "V_HK_" or "O_HK_" (case counts).
BOOL IsRadiatorBlockName(const CString& name);
BOOL IsRadiatorEntity(const AcDbObjectId& entity);
