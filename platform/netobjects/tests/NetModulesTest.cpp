// The CAD host loads the pipe-network library and the four net modules;
// each module publishes its net object by name while it is loaded.

#include "platform/hostbridge/HostbridgeInterface.h"
#include "platform/namedptr/NamedPointers.h"
#include "platform/netobjects/NetObjects.h"

#include <gtest/gtest.h>

#include <QLibrary>

namespace {

// The name handed to the loader has the Windows form: the stem "gasnetui" becomes NET_MODULE_DIR
// followed by "\gasnetui_140x64.dll". The refusal test expects "libgasnetui.so" in the message, so
// the loader has to map this form to the library's own file name.
CString programName(const char* stem)
{
    return CString(NET_MODULE_DIR) + "\\" + stem + "_140x64.dll";
}

struct Module {
    const char* stem;
    const char* name;
    // A function and not a plain pointer, so the net object is asked for when a test runs and not
    // while kModules is being initialised.
    CJozRnModuleExports* (*object)();
    bool (*isItsClass)(CJozRnModuleExports*);
};

const Module kModules[] = {
    {"heatnetui", "JOZNETHEATING2_PTR", [] { return static_cast<CJozRnModuleExports*>(&HeatingNetObject()); },
     [](CJozRnModuleExports* p) { return dynamic_cast<CJozNetHeating2*>(p) != nullptr; }},
    {"waternetui", "JOZNETDRINKWATER_PTR", [] { return static_cast<CJozRnModuleExports*>(&DrinkingWaterNetObject()); },
     [](CJozRnModuleExports* p) { return dynamic_cast<CJozNetDrinkwater*>(p) != nullptr; }},
    {"drainnetui", "JOZNETWASTEWATER_PTR", [] { return static_cast<CJozRnModuleExports*>(&WasteWaterNetObject()); },
     [](CJozRnModuleExports* p) { return dynamic_cast<CJozNetWastewater*>(p) != nullptr; }},
    {"gasnetui", "JOZNETGAS_PTR", [] { return static_cast<CJozRnModuleExports*>(&GasNetObject()); },
     [](CJozRnModuleExports* p) { return dynamic_cast<CJozNetGas*>(p) != nullptr; }},
};

class NetModules : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(HostbridgeInterface::initHostbridge(TRUE, CString())); }
    // Also runs after the first test has already called uninitHostbridge itself, so a second call
    // in a row has to be harmless.
    void TearDown() override { HostbridgeInterface::uninitHostbridge(); }
};

} // namespace

TEST_F(NetModules, EachPublishesItsObjectWhileLoaded)
{
    ASSERT_TRUE(HostbridgeInterface::loadCadModule(programName("netkit"))) << HostbridgeInterface::lastError().ToUtf8();
    for (const Module& m : kModules) {
        // The name must be free before the load; otherwise the lookup two lines on could find an
        // object that some other module published.
        ASSERT_EQ(NamedObjectLookup(m.name), nullptr) << m.name;
        ASSERT_TRUE(HostbridgeInterface::loadCadModule(programName(m.stem))) << HostbridgeInterface::lastError().ToUtf8();
        // The lookup yields an untyped pointer. The cast back is right only if the module
        // published the address as CJozRnModuleExports*, which the comparison with m.object()
        // checks.
        auto* published = static_cast<CJozRnModuleExports*>(NamedObjectLookup(m.name));
        EXPECT_EQ(published, m.object()) << m.name;
        EXPECT_TRUE(m.isItsClass(published)) << m.name;
        for (const Module& other : kModules) {
            if (&other != &m) {
                EXPECT_FALSE(other.isItsClass(published)) << m.name << " as " << other.name;
            }
        }
    }
    // Five is netkit plus the four entries of kModules.
    EXPECT_EQ(HostbridgeInterface::loadedModuleCount(), 5);

    CJozRnModuleExports* kept = static_cast<CJozRnModuleExports*>(NamedObjectLookup("JOZNETGAS_PTR"));
    ASSERT_NE(kept, nullptr);
    kept->SetModuleConfig("nach dem Entladen");
    HostbridgeInterface::uninitHostbridge();
    for (const Module& m : kModules) EXPECT_EQ(NamedObjectLookup(m.name), nullptr) << m.name;
    // The object lives on in the net-object library.
    EXPECT_EQ(kept->ModuleConfig(), CString("nach dem Entladen"));
    // Activate is virtual, so this call also needs the object's function table and code to be
    // still in memory after the modules have gone.
    EXPECT_EQ(kept->Activate(1), 1);
}

TEST_F(NetModules, ATakenNameKeepsTheModuleFromStarting)
{
    int other = 0;
    // The address of a plain int is enough to occupy the name: it is compared further down but not
    // used as a net object.
    ASSERT_TRUE(NamedObjectRegister("JOZNETGAS_PTR", &other));
    EXPECT_FALSE(HostbridgeInterface::loadCadModule(programName("gasnetui")));
    const CString reason = HostbridgeInterface::lastError();
    EXPECT_NE(reason.Find(CString("libgasnetui.so hat seine Initialisierung abgelehnt.")), -1) << reason.ToUtf8();
    EXPECT_EQ(NamedObjectLookup("JOZNETGAS_PTR"), &other);
    // The registration has to go before the test ends, because other is a local variable and the
    // registry would keep its address.
    EXPECT_TRUE(NamedObjectUnregister("JOZNETGAS_PTR", &other));
    EXPECT_EQ(HostbridgeInterface::loadedModuleCount(), 0);
}

TEST(NetModuleExports, EachModuleCarriesTheFourEntryPoints)
{
    for (const Module& m : kModules) {
        QLibrary library(QString::fromUtf8(NET_MODULE_DIR) + "/lib" + m.stem + ".so");
        ASSERT_TRUE(library.load()) << library.errorString().toStdString();
        for (const char* symbol : {"acrxEntryPoint", "acrxGetApiVersion", "setCallingModule", "startCommand"})
            EXPECT_NE(library.resolve(symbol), nullptr) << m.stem << " " << symbol;
        // resolve gives an untyped function pointer, and it is checked before the call because the
        // EXPECT in the loop above lets the test run on after a missing symbol.
        auto apiVersion = reinterpret_cast<int (*)()>(library.resolve("acrxGetApiVersion"));
        ASSERT_NE(apiVersion, nullptr);
        EXPECT_EQ(apiVersion(), 21);
        library.unload();
    }
}
