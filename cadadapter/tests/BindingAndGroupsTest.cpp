// Loading the adapter through the CAD host: the CAD interface handed to the
// pipe-network library, the per-net modules bound and the medium groups of
// exactly the bound nets registered, and all of it withdrawn on unload.
#include "cadadapter/tests/AdapterFixture.h"

#include "platform/arx/AcRx.h"
#include "platform/mfc/ModuleHandles.h"
#include "platform/netkit/CMediumGroups.h"
#include "platform/netkit/CadInterface.h"

#include <gtest/gtest.h>

namespace {

// The group keys the tests look for. TearDown also removes them all, so a new group has to be
// added here to be checked and cleaned up.
const char* const kAllGroups[] = {"MG_HE", "MG_KA", "MG_TW", "MG_AW", "MG_KN", "MG_GAS", "MG_SPR"};

bool HasGroup(const char* key)
{
    CString k(key);
    return CMediumGroups::GetInstance().FindGroup(k, CString(), CString()) != 0;
}

// Copies the codes into a vector, which can be compared with == in one step. The order of the
// codes counts in that comparison.
std::vector<CString> Codes(const char* group, const char* attribute)
{
    CStringArray codes;
    CMediumGroups::GetInstance().GetMediums(CString(group), CString(attribute), codes);
    std::vector<CString> out;
    for (INT_PTR i = 0; i < codes.GetSize(); ++i) out.push_back(codes[i]);
    return out;
}

// Looked up anew on each call, because every test loads and unloads the adapter and an old handle
// would not hold.
HMODULE Adapter() { return GetModuleHandleW(u"libRererudu.so"); }

class AdapterLoading : public testing::Test {
protected:
    void TearDown() override
    {
        AdapterHost::Stop();
        // The group registry is a process-wide singleton. A group that a test adds itself, such as
        // MG_KN below, survives the adapter and would leak into the next test.
        for (const char* key : kAllGroups) CMediumGroups::GetInstance().RemoveGroup(CString(key));
    }
};

TEST_F(AdapterLoading, WithoutNetModulesTheInterfaceIsHandedOverAndNoGroupRegistered)
{
    // Makes sure no earlier test left the adapter loaded, as the later check for a non-null
    // interface would then prove nothing.
    ASSERT_EQ(CadInterface::Get(), nullptr);
    ASSERT_TRUE(AdapterHost::Start());
    ASSERT_NE(Adapter(), nullptr);
    using GetInstance = CADWrapper* (*)();
    auto getCADInstance = reinterpret_cast<GetInstance>(GetProcAddress(Adapter(), "getCADInstance"));
    ASSERT_NE(getCADInstance, nullptr);
    EXPECT_NE(CadInterface::Get(), nullptr);
    // The exported function and the net library must give the same pointer, not merely two working
    // instances.
    EXPECT_EQ(CadInterface::Get(), getCADInstance()) << "one instance";
    for (const char* key : kAllGroups) EXPECT_FALSE(HasGroup(key)) << key;
}

TEST_F(AdapterLoading, OnlyTheDrinkingWaterModuleGivesExactlyItsGroup)
{
    ASSERT_TRUE(AdapterHost::Start({"waternetui"}));
    // One comparison covers both directions: MG_TW must be there and each other key must be
    // missing.
    for (const char* key : kAllGroups) EXPECT_EQ(HasGroup(key), CString(key) == "MG_TW") << key;
    CString trade;
    EXPECT_EQ(CMediumGroups::GetInstance().GetTrade(CString("MG_TW"), trade), 1);
    EXPECT_EQ(trade, "S");
    const struct {
        const char* attribute;
        std::vector<CString> codes;
    } attributes[] = {
        {"KW", {"TWK", "TWKE", "TWE", "TWKR", "TRW", "FEL"}},
        {"WW", {"TWW"}},
        {"MW", {"TWM"}},
        {"RW", {"TWR"}},
        {"ZK", {"TWZ", "TWZK"}},
    };
    for (const auto& a : attributes) EXPECT_EQ(Codes("MG_TW", a.attribute), a.codes) << a.attribute;

    // The bound module got the adapter's own handle.
    const HMODULE water = GetModuleHandleW(u"libwaternetui.so");
    ASSERT_NE(water, nullptr);
    auto callingModule = reinterpret_cast<void* (*)()>(GetProcAddress(water, "testCallingModule"));
    ASSERT_NE(callingModule, nullptr);
    EXPECT_EQ(callingModule(), static_cast<void*>(Adapter()));
}

TEST_F(AdapterLoading, AModuleWithoutCallingModuleExportIsNotBound)
{
    ASSERT_TRUE(AdapterHost::Start({"heatnetui", "waternetui"}));
    // Being loaded is not enough for binding: the heating module is in the process, yet neither of
    // its groups appears. The water module named after it is still bound.
    EXPECT_NE(GetModuleHandleW(u"libheatnetui.so"), nullptr) << "loaded";
    EXPECT_FALSE(HasGroup("MG_HE"));
    EXPECT_FALSE(HasGroup("MG_KA"));
    EXPECT_TRUE(HasGroup("MG_TW"));
}

TEST_F(AdapterLoading, ASecondStartAddsNothingAndUnloadingWithdrawsEverything)
{
    ASSERT_TRUE(AdapterHost::Start({"waternetui"}));
    auto entry = reinterpret_cast<AcRx::AppRetCode (*)(AcRx::AppMsgCode, void*)>(
        GetProcAddress(Adapter(), "acrxEntryPoint"));
    ASSERT_NE(entry, nullptr);
    // Sends the init message a second time to an adapter that is already running. Registering
    // again must not double the codes: KW stays at 6 and not 12, ZK at 2 and not 4.
    EXPECT_EQ(entry(AcRx::kInitAppMsg, nullptr), AcRx::kRetOK);
    EXPECT_EQ(Codes("MG_TW", "KW").size(), 6u);
    EXPECT_EQ(Codes("MG_TW", "ZK").size(), 2u);

    AdapterHost::Stop();
    EXPECT_EQ(CadInterface::Get(), nullptr);
    EXPECT_FALSE(HasGroup("MG_TW"));
}

TEST_F(AdapterLoading, AnAirDuctGroupOfSomeoneElseOutlivesTheAdapter)
{
    // The group exists before the adapter starts. On unload the adapter may withdraw only groups
    // of nets it bound itself, so this one has to stay.
    CMediumGroups::GetInstance().AddGroup(CString("MG_KN"), CString("Fremd"), CString("L"));
    ASSERT_TRUE(AdapterHost::Start());
    AdapterHost::Stop();
    EXPECT_TRUE(HasGroup("MG_KN")) << "ductnetui was never bound";
}

} // namespace
