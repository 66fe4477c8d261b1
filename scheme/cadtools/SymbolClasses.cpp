/*
 * Classifies a symbol by the prefix of its block name and follows an attribute back to the block
 * reference that owns it. The object-level tests look up the block name in the drawing and hand it
 * to the name tests, which work on plain text. Objects opened here are opened for read and closed
 * again before returning, and a failed open yields a null id or FALSE.
 */
#include "scheme/cadtools/SymbolClasses.h"

#include "platform/arx/AcDbAttribute.h"
#include "platform/arx/AcDbBlockReference.h"
#include "platform/cadkit/EntityUtils.h"
#include "platform/model3d/ConnectedObjects.h"

namespace {

bool StartsWithNoCase(const CString& name, const char16_t* prefix)
{
    const CString p(prefix);
    return name.Left(p.GetLength()).CompareNoCase(p) == 0 && name.GetLength() >= p.GetLength();
}

} // namespace

AcDbObjectId GetAttributeOwner(const AcDbObjectId& attribute)
{
    AcDbAttribute* att = nullptr;
    if (acdbOpenObject(att, attribute, AcDb::kForRead) != Acad::eOk) return AcDbObjectId::kNull;
    const AcDbObjectId owner = att->ownerId();
    att->close();
    return owner;
}

BOOL GetAttributeOwnerRotation(const AcDbObjectId& attribute, double& rotation)
{
    // The output is written only after a successful open, so on FALSE the caller's value is
    // unchanged.
    AcDbBlockReference* ref = nullptr;
    if (acdbOpenObject(ref, GetAttributeOwner(attribute), AcDb::kForRead) != Acad::eOk) return FALSE;
    rotation = ref->rotation();
    ref->close();
    return TRUE;
}

BOOL IsManifoldBlockName(const CString& name)
{
    // Case counts for this first letter only: "Vv_1" is a manifold, "vv_1" is not.
    if (name.IsEmpty() || name[0] != u'V') return FALSE;
    for (const char16_t* prefix : {u"VV_", u"V3_", u"VDV_", u"VDVH_"})
        if (StartsWithNoCase(name, prefix)) return TRUE;
    return FALSE;
}

BOOL IsManifoldBlock(const AcDbObjectId& object)
{
    return IsManifoldBlockName(getBlockname(object));
}

BOOL IsRadiatorBlockName(const CString& name)
{
    for (const char16_t* prefix : {u"HK_", u"V_HK_", u"O_HK_"})
        if (name.Left(CString(prefix).GetLength()) == prefix) return TRUE;
    return FALSE;
}

BOOL IsRadiatorEntity(const AcDbObjectId& entity)
{
    AcDbEntity* e = nullptr;
    if (acdbOpenObject(e, entity, AcDb::kForRead) != Acad::eOk) return FALSE;
    BOOL answer = FALSE;
    // A block reference must begin with a radiator prefix, while a component qualifies with "_HK_"
    // anywhere in its detail block's name.
    if (const auto* ref = AcDbBlockReference::cast(e))
        answer = IsRadiatorBlockName(getBlockname(ref));
    else if (const auto* component = tvkDbNetComponent::cast(e))
        answer = tvkDbUtil::gettBlockDefName(component->getKoerperDetailBtrId()).Find(CString(u"_HK_")) >= 0;
    e->close();
    return answer;
}
