#pragma once
// The four net objects of the process. Each is made on first use and lives
// until the process ends, never deleted: a plug-in may keep its pointer
// after the net's CAD-side module is unloaded, and the object's code lives
// here, not in that module.

#include "platform/netobjects/CJozNetDrinkwater.h"
#include "platform/netobjects/CJozNetGas.h"
#include "platform/netobjects/CJozNetHeating2.h"
#include "platform/netobjects/CJozNetWastewater.h"

CJozNetHeating2& HeatingNetObject();
CJozNetDrinkwater& DrinkingWaterNetObject();
CJozNetWastewater& WasteWaterNetObject();
CJozNetGas& GasNetObject();

// The object a CAD-side net module publishes and the name it is published
// under, by the module's stem ("heatnetui", "waternetui", "drainnetui",
// "gasnetui"); null object and name for any other stem.
struct PublishedNetObject {
    const char* name = nullptr;
    CJozRnModuleExports* object = nullptr;
};
PublishedNetObject NetObjectOfModule(const char* stem);
