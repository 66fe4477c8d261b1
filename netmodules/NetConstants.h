#pragma once
// What makes one pipe-network plug-in differ from the other three where no
// whole function of its own is needed: one row per net. The four plug-ins
// share one code base; each picks its row once when it loads.

#include "platform/mfc/Types.h"

#include <array>
#include <span>

namespace NetModules {

struct tToolbarButton {
    int image;
    UINT command;
};

struct tNetConstants {
    UINT moduleId;
    int netType;                 // SG::ENetType
    const char* moduleKey;       // registry, element extensions, CAD host database
    const char* netName;         // translated; the "GEWERK" title-block text
    const char* moduleTitle;     // translated
    const char* netObjectName;   // name of the net object in the named-pointer service
    int strangElementType;       // the net's riser element type
    std::span<const int> schemeViewTypes;
    std::span<const tToolbarButton> toolbarButtons;
    const char* defaultMaterialList;
    enum ELastSettingsStep { StepGlobalArmatures, StepAltitude, StepNone } lastSettingsStep;
    const char* drawingSuffix;
    const char* asdSuffix;       // empty: the net writes no ASD file
    const char* labelSet;        // key of the label sets offered by the scheme command
};

// The four rows in the order heating, drinking water, gas, waste water.
std::span<const tNetConstants> NetConstantsTable();
// The row of a net type or module id; null when no net has it.
const tNetConstants* FindNetByType(int netType);
const tNetConstants* FindNetByModuleId(UINT moduleId);

} // namespace NetModules
