// Single properties of the 3D model's objects: numbered values, catalogue
// data, entity variables (with the body block of a net component as
// fallback), and where an object sits.
#include "cadadapter/CadWrapperImpl.h"

#include "cadadapter/ObjectAccess.h"
#include "platform/arx/AcDbBlockReference.h"
#include "platform/model3d/ConnectedObjects.h"
#include "platform/model3d/tvkDbBaseObject.h"

namespace {

using Adapter::Opened;

enum class CatalogField { Manufacturer, ArticleNumber, ShortText };

// Shared path of the three catalogue getters. An empty handle, an object that does not open as
// tvkDbBaseObject and missing catalogue data all give an empty text, so callers cannot tell these
// cases apart.
CString CatalogText(const CString& handle, CatalogField field)
{
    if (handle.IsEmpty()) return CString();
    Opened<tvkDbBaseObject> object(handle, AcDb::kForRead);
    if (!object) return CString();
    const tvkBauteildaten* data = object->getBauteildaten(tvkDbBaseObject::kCatalogData);
    if (!data) return CString();
    switch (field) {
    case CatalogField::Manufacturer: return data->getHersteller();
    case CatalogField::ArticleNumber: return data->getArtikelnummer();
    case CatalogField::ShortText: return data->getKurzText();
    }
    // Reached only by a value outside the three enumerators, since each case returns by itself.
    return CString();
}

} // namespace

// False means either that the object did not open as a connected object, in which case `value` is
// not touched, or that getValue itself refused the id.
bool CadWrapperImpl::GetComponentValue(const CString& handle, int valueId, void* value)
{
    Opened<tvkDbConnectedObject> component(handle, AcDb::kForRead);
    return component && component->getValue(valueId, value);
}

bool CadWrapperImpl::SetComponentValue(const CString& handle, int valueId, void* value)
{
    // Opened for read: the component opens itself for write when it changes.
    Opened<tvkDbConnectedObject> component(handle, AcDb::kForRead);
    return component && component->setValue(valueId, value);
}

// Opens the handle as a general entity first, so an entity of another kind is tested by the helper
// and is not simply a failed open.
bool CadWrapperImpl::IsConnectedObject(const CString& handle)
{
    Opened<AcDbEntity> entity(handle, AcDb::kForRead);
    return entity && Adapter::IsConnectedObject(entity.get());
}

CString CadWrapperImpl::GetManufacturer(const CString& handle)
{
    return CatalogText(handle, CatalogField::Manufacturer);
}

CString CadWrapperImpl::GetArticleNumber(const CString& handle)
{
    return CatalogText(handle, CatalogField::ArticleNumber);
}

CString CadWrapperImpl::GetShortText(const CString& handle) { return CatalogText(handle, CatalogField::ShortText); }

// Asks the object itself first and then the body block of a net component. An empty result can
// mean a missing variable as well as an empty one.
CString CadWrapperImpl::GetEntityVariable(int net, const CString& handle, const CString& variableName)
{
    if (handle.IsEmpty()) return CString();
    CString value;
    // The return code decides, not the text: a variable that exists but is empty ends the search
    // here and the body block is not asked.
    if (GetEntityVarString(net, variableName, value, kVarSaveObject, handle) != 0) return value;
    AcDbObjectId body;
    {
        // Only the id is taken inside this scope, so the component is closed again before the body
        // block is read.
        Opened<tvkDbNetComponent> component(handle, AcDb::kForRead);
        if (!component) return CString();
        body = component->getKoerperDetailBtrId();
    }
    // The body block is addressed by its handle, as every other object.
    const CString bodyHandle = Adapter::ToText(body);
    // The handle text "0" means that the component has no body block, so there is no second object
    // to ask.
    if (bodyHandle == "0") return CString();
    // Cleared so that nothing from the first attempt is carried into the second.
    value.Empty();
    return GetEntityVarString(net, variableName, value, kVarSaveObject, bodyHandle) != 0 ? value : CString();
}

// Tries a block reference first, then a connected object. For any other entity, or one that does
// not open, it answers false and leaves all three outputs as they were.
bool CadWrapperImpl::GetPlacement(CString handle, tvkBasePoint3d& position, tvkBasePoint3d& direction,
                                  double& angle)
{
    Opened<AcDbEntity> entity(handle, AcDb::kForRead);
    if (!entity) return false;
    if (const AcDbBlockReference* ref = AcDbBlockReference::cast(entity.get())) {
        const AcGePoint3d p = ref->position();
        const AcGeVector3d n = ref->normal();
        position = tvkBasePoint3d(p.x, p.y, p.z);
        // For a block reference the direction is its normal, and the rotation is passed on as the
        // angle.
        direction = tvkBasePoint3d(n.x, n.y, n.z);
        angle = ref->rotation();
        return true;
    }
    if (const tvkDbConnectedObject* component = tvkDbConnectedObject::cast(entity.get())) {
        const AcGePoint3d p = component->getReferencePoint();
        const AcGeVector3d d = component->getReferenceDirection();
        position = tvkBasePoint3d(p.x, p.y, p.z);
        direction = tvkBasePoint3d(d.x, d.y, d.z);
        // A connected object supplies a point and a direction but no rotation here, so the angle
        // is set to 0 and does not keep the caller's old value.
        angle = 0.0;
        return true;
    }
    return false;
}
