/*
 * Checks the table of constants per net and the selection that rests on it. SelectNet picks a row,
 * after which CurrentNet, ModuleKey, SchemeDocument and ExportObject answer for that net; the Find
 * functions look up a row without selecting it. The selection is shared by the whole process, so a
 * test that depends on it makes its own first.
 */
#include "netmodules/NetConstants.h"
#include "netmodules/NetModuleState.h"
#include "netmodules/ZeqExports.h"
#include "scheme/model/CSgFiler.h"
#include "scheme/model/SgEnums.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

using namespace NetModules;

namespace {

// What a table row must hold for one net. The view types and toolbar buttons are compared by count
// alone, so adding one to the table means raising the number here.
struct RowCase {
    int netType;
    UINT moduleId;
    const char* key;
    const char* netObject;
    int riserType;
    size_t viewTypes;
    size_t buttons;
    const char* asdSuffix;
};

const RowCase kRows[] = {
    {SG::eNetHeating, 800, "netheating", "JOZNETHEATING2_PTR", 8, 6, 5, "_HZ"},
    {SG::eNetDrinkingWater, 816, "netdrinkwater", "JOZNETDRINKWATER_PTR", 25, 5, 6, "_TW"},
    {SG::eNetGas, 848, "netgas", "JOZNETGAS_PTR", 26, 5, 5, "_Gas"},
    {SG::eNetWasteWater, 832, "netwastewater", "JOZNETWASTEWATER_PTR", 27, 5, 6, ""},
};

} // namespace

TEST(NetConstants, EachRowSelectedInTurnGivesItsNet)
{
    for (const RowCase& c : kRows) {
        SCOPED_TRACE(c.key);
        // Ends the test on failure, because the checks below would otherwise compare this case
        // with the net selected before it.
        ASSERT_TRUE(SelectNet(c.netType));
        const tNetConstants& row = CurrentNet();
        EXPECT_EQ(row.moduleId, c.moduleId);
        EXPECT_EQ(ModuleKey(), CString(c.key));
        EXPECT_STREQ(row.netObjectName, c.netObject);
        EXPECT_EQ(row.strangElementType, c.riserType);
        EXPECT_EQ(row.schemeViewTypes.size(), c.viewTypes);
        EXPECT_EQ(row.toolbarButtons.size(), c.buttons);
        EXPECT_STREQ(row.asdSuffix, c.asdSuffix);
        // Compares addresses: the lookup by module id must give the very table entry that is
        // selected, not an equal copy.
        EXPECT_EQ(FindNetByModuleId(c.moduleId), &row);
        // The scheme document follows the net and reaches the project through the module.
        EXPECT_EQ(SchemeDocument().NetType, c.netType);
        EXPECT_NE(SchemeDocument().GetZeqImplPtr(), nullptr);
        ASSERT_NE(ExportObject(), nullptr);
    }
}

TEST(NetConstants, PerNetDifferencesOfTheTable)
{
    // Only heating shows the scheme view on radiators.
    for (const tNetConstants& row : NetConstantsTable()) {
        const bool radiatorView = std::find(row.schemeViewTypes.begin(), row.schemeViewTypes.end(), 5000) !=
                                  row.schemeViewTypes.end();
        // Comparing the two flags catches both mistakes, heating without view type 5000 and
        // another net that has it.
        EXPECT_EQ(radiatorView, row.netType == SG::eNetHeating) << row.moduleKey;
    }
    // The last button is meant, so a button appended to either net's row changes the result.
    EXPECT_EQ(FindNetByType(SG::eNetDrinkingWater)->toolbarButtons.back().command, 13016u);
    EXPECT_EQ(FindNetByType(SG::eNetWasteWater)->toolbarButtons.back().command, 13015u);
    EXPECT_EQ(FindNetByType(SG::eNetGas)->lastSettingsStep, tNetConstants::StepAltitude);
    EXPECT_EQ(std::string(FindNetByType(SG::eNetGas)->defaultMaterialList),
              "Benutzerdefiniert#Gas#Benutzerdefiniert#Gewinderohr, mittelschwer, DIN EN 10255");
}

TEST(NetConstants, UnknownNetIsRefusedAndKeepsTheSelection)
{
    // A known starting selection, so that the 848 expected after the two refusals can come from
    // nothing but this call.
    ASSERT_TRUE(SelectNet(SG::eNetGas));
    EXPECT_FALSE(SelectNet(SG::eNetNone));
    EXPECT_FALSE(SelectNet(7));
    EXPECT_EQ(CurrentNet().moduleId, 848u);
    // 801 lies just above heating's 800 and belongs to no row: an id must match exactly.
    EXPECT_EQ(FindNetByModuleId(801), nullptr);
}

TEST(NetConstants, ExportObjectOfEachNetHasItsClass)
{
    SelectNet(SG::eNetGas);
    // The cast yields null when the object is of another class, so this checks the class created
    // and not merely that an object exists.
    EXPECT_NE(dynamic_cast<CZeqNetGas*>(ExportObject()), nullptr);
    SelectNet(SG::eNetDrinkingWater);
    EXPECT_NE(dynamic_cast<CZeqNetDrinkwater*>(ExportObject()), nullptr);
    SelectNet(SG::eNetWasteWater);
    EXPECT_NE(dynamic_cast<CZeqNetWastewater*>(ExportObject()), nullptr);
    EXPECT_EQ(CreateExportObject(SG::eNetNone), nullptr);
}
