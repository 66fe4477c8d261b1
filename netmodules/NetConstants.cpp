/*
 * Keeps the fixed data of the four nets in one table, a row per net, and finds a row by net type
 * or by module id. Callers get views of the table itself, which is constant and lives as long as
 * the program, so they neither free nor copy a row.
 */
#include "netmodules/NetConstants.h"

#include "platform/projectcore/ProElementTypes.h"
#include "scheme/model/SgEnums.h"

namespace NetModules {
namespace {

// Heating has one view type more than the other nets, 5000.
constexpr int kViewTypesHeating[] = {0, 2, 3, 4, 5, 5000};
constexpr int kViewTypes[] = {0, 2, 3, 4, 5};

constexpr tToolbarButton kButtons[] = {{0, 13003}, {1, 13005}, {2, 13006}, {3, 13007}, {4, 13008}};
// The sixth button is what sets this list apart from the wastewater one: 13016 here, 13015 there.
constexpr tToolbarButton kButtonsDrinkwater[] = {{0, 13003}, {1, 13005}, {2, 13006}, {3, 13007}, {4, 13008}, {5, 13016}};
constexpr tToolbarButton kButtonsWastewater[] = {{0, 13003}, {1, 13005}, {2, 13006}, {3, 13007}, {4, 13008}, {5, 13015}};

// Rows are filled by position, so values must keep the order of the struct's fields, and a fifth
// row needs a larger array size. Adjacent literals join without a separator, which is why the "|"
// between two entries stands inside the first literal.
const std::array<tNetConstants, 4> kTable = {{
    {800, SG::eNetHeating, "netheating", "Heizung", "Rererudu Heizung", "JOZNETHEATING2_PTR", PRO_STRANG,
     kViewTypesHeating, kButtons,
     "Benutzerdefiniert#Heizung#Benutzerdefiniert#Kupfer, DIN EN 1057|"
     "Benutzerdefiniert#Heizung#Benutzerdefiniert#PE-X Rohr",
     tNetConstants::StepGlobalArmatures, "_HZ", "_HZ", "heating"},
    {816, SG::eNetDrinkingWater, "netdrinkwater", "Trinkwasser", "Rererudu Trinkwasser", "JOZNETDRINKWATER_PTR",
     PRO_STRANG_TW, kViewTypes, kButtonsDrinkwater,
     "Benutzerdefiniert#DIN1988#Benutzerdefiniert#Kupfer, DIN EN 1057|"
     "Benutzerdefiniert#DIN1988#Benutzerdefiniert#PE-X Rohr",
     tNetConstants::StepGlobalArmatures, "_TW", "_TW", "drinkwater"},
    {848, SG::eNetGas, "netgas", "Gas", "Rererudu Gas", "JOZNETGAS_PTR", PRO_STRANG_GAS, kViewTypes, kButtons,
     "Benutzerdefiniert#Gas#Benutzerdefiniert#Gewinderohr, mittelschwer, DIN EN 10255",
     tNetConstants::StepAltitude, "_Gas", "_Gas", "gas"},
    {832, SG::eNetWasteWater, "netwastewater", "Abwasser", "Rererudu Abwasser", "JOZNETWASTEWATER_PTR",
     PRO_STRANG_AW, kViewTypes, kButtonsWastewater,
     "Benutzerdefiniert#DIN1986#Benutzerdefiniert#Rohr aus PVC-U nach DIN 19531",
     tNetConstants::StepNone, "_AW", "", "wastewater"},
}};

} // namespace

std::span<const tNetConstants> NetConstantsTable() { return kTable; }

// Null when no row has the type, so callers must test the result.
const tNetConstants* FindNetByType(int netType)
{
    for (const tNetConstants& row : kTable)
        if (row.netType == netType) return &row;
    return nullptr;
}

// Searches row by row, since the ids are not in ascending order: 848 stands before 832.
const tNetConstants* FindNetByModuleId(UINT moduleId)
{
    for (const tNetConstants& row : kTable)
        if (row.moduleId == moduleId) return &row;
    return nullptr;
}

} // namespace NetModules
