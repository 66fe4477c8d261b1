// The global radiator armatures of a building: read from its node and
// handed to the heating net object, also through the building import.
#include "scheme/cadtools/CadtoolsRegistration.h"
#include "scheme/cadtools/GlobalArmatures.h"
#include "scheme/model/CSgFiler.h"
#include "scheme/model/module/CJozUiModule.h"
#include "scheme/model/module/tests/SchemeMemory.h"
#include "scheme/model/module/tests/TestNetObjects.h"

#include "platform/basekit/Node.h"

#include <gtest/gtest.h>

namespace {

// Takes the radiator armatures from a building node to the heating net object in two steps:
// ReadGlobalArmatures keeps what it finds, and ApplyGlobalArmatures passes that to the net object
// registered with the UI module. The module is a singleton outliving each test, so the fixture
// registers its recording net object before a test and removes it afterwards. One test calls the
// two steps directly, the other expects the building import to do the same.
class GlobalArmatures : public ::testing::Test {
protected:
    void SetUp() override { CJozUiModule::GetImplPtr()->SetZeqModule(&exports, SG::eNetHeating); }
    // The module would otherwise still point to exports, which is destroyed together with the
    // fixture.
    void TearDown() override { CJozUiModule::GetImplPtr()->SetZeqModule(nullptr, SG::eNetHeating); }
    static CNode Building(bool set, bool leaves)
    {
        CNode building(CString(u"GEBAEUDE"));
        CNode* design = building.AddChild(CString(u"HKAUSLEGUNG"));
        if (set) design->AddChild(CString(u"GlobalArmatures"))->AddChild(CString(u"Armatur"))->AddLeaf(CString(u"Name"), "TRV");
        if (leaves) {
            design->AddLeaf(CString(u"hkVentil"), "Ventil A");
            design->AddLeaf(CString(u"hkRlv"), "Verschraubung B");
        }
        return building;
    }
    RecordingHeatingNet net;
    // Built on the address of net and therefore declared after it; destruction runs in reverse, so
    // exports goes first.
    TestNetExports exports{&net};
};

TEST_F(GlobalArmatures, TheSetOrTheTwoNames)
{
    struct Case {
        bool Set, Leaves, Read;
        bool HasSet;
        const char16_t* Valve;
    };
    // The set wins over the two names: with both present the valve name stays empty. The last row
    // follows one that read "Ventil A" and expects an empty name, so a reading must not leave
    // older values behind.
    const Case cases[] = {{true, true, true, true, u""},
                          {false, true, true, false, u"Ventil A"},
                          {false, false, false, false, u""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Set * 2 + c.Leaves);
        // A new net object for each row, so that a value recorded for an earlier row cannot
        // satisfy a later one.
        RecordingHeatingNet fresh;
        TestNetExports freshExports(&fresh);
        CJozUiModule::GetImplPtr()->SetZeqModule(&freshExports, SG::eNetHeating);
        const CNode building = Building(c.Set, c.Leaves);
        EXPECT_EQ(ReadGlobalArmatures(&building), c.Read);
        ApplyGlobalArmatures();
        EXPECT_EQ(fresh.GlobalArmatures() != nullptr, c.HasSet);
        if (c.HasSet) {
            EXPECT_EQ(fresh.GlobalArmatures()->GetChildCount(), 1);
        }
        EXPECT_EQ(fresh.ValveName(), c.Valve);
    }
    EXPECT_FALSE(ReadGlobalArmatures(nullptr));
    CJozUiModule::GetImplPtr()->SetZeqModule(nullptr, SG::eNetHeating);
    const CNode building = Building(false, true);
    EXPECT_TRUE(ReadGlobalArmatures(&building));
    ApplyGlobalArmatures(); // no net object: nothing to hand them to
}

TEST_F(GlobalArmatures, TheBuildingImportHandsThemOn)
{
    // Registered before the import runs, since the test itself calls neither the reading nor the
    // handing on; the name can reach net just through ImportBuilding.
    RegisterSchemeCadtools();
    CSgFiler filer;
    ZeqMemory zeq;
    InitScheme(filer, zeq, SG::eNetHeating, 1, 1);
    CNode root(CString(u"Projekt"));
    root.AddLeaf(CString(u"VERSION"), 9);
    root.AddChildCopy(Building(false, true));
    filer.ImportBuilding(root);
    EXPECT_EQ(net.ValveName(), u"Ventil A");
    UnregisterSchemeCadtools();
}

} // namespace
