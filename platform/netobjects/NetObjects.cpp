/*
 * Creates the net objects on demand and finds the one that belongs to a module's stem.
 */
#include "platform/netobjects/NetObjects.h"

#include <cstring>

CJozNetHeating2& HeatingNetObject()
{
    // Held through a pointer so that no destructor runs at process exit, as it would for a static
    // object.
    static CJozNetHeating2* object = new CJozNetHeating2;
    return *object;
}

CJozNetDrinkwater& DrinkingWaterNetObject()
{
    static CJozNetDrinkwater* object = new CJozNetDrinkwater;
    return *object;
}

CJozNetWastewater& WasteWaterNetObject()
{
    static CJozNetWastewater* object = new CJozNetWastewater;
    return *object;
}

CJozNetGas& GasNetObject()
{
    static CJozNetGas* object = new CJozNetGas;
    return *object;
}

PublishedNetObject NetObjectOfModule(const char* stem)
{
    // strcmp must not be given null. Only the matching branch makes its object: "gasnetui" leaves
    // the other three uncreated.
    if (!stem) return {};
    if (std::strcmp(stem, "heatnetui") == 0) return {"JOZNETHEATING2_PTR", &HeatingNetObject()};
    if (std::strcmp(stem, "waternetui") == 0) return {"JOZNETDRINKWATER_PTR", &DrinkingWaterNetObject()};
    if (std::strcmp(stem, "drainnetui") == 0) return {"JOZNETWASTEWATER_PTR", &WasteWaterNetObject()};
    if (std::strcmp(stem, "gasnetui") == 0) return {"JOZNETGAS_PTR", &GasNetObject()};
    return {};
}
