/*
 * Checks how an application object answers the host's messages, using a subclass that records the
 * name of each overridden operation and compares the list per message. Further tests cover the
 * service entry in the system registry, the data folders below the support folder, the current
 * variant number and the translated layer texts. Support folder, variant and language are shared
 * by the whole process, so the tests that change them set them back at the end.
 */
#include "platform/model3d/TvkAppDbx.h"

#include "platform/arx/AcRxClass.h"
#include "platform/basekit/Translation.h"
#include "platform/model3d/HmVersion.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// An application that notes which operation ran.
class RecordingApp : public TvkAppDbx {
public:
    // Only the address of m_marker goes to the base class, which is constructed before the member
    // gets its value. The module pointer is a reference that the base constructor fills in.
    RecordingApp(const CString& name, CTranslationModule*& module) : TvkAppDbx(name, &m_marker, module) {}
    std::vector<std::string> calls;
    // Lets a test make initDwg fail; a value other than 0 stands for an error.
    int initDwgResult = 0;

    int InitModulePaths() override { return note("InitModulePaths"); }
    int initDwg() override
    {
        note("initDwg");
        return initDwgResult;
    }
    int exitDwg() override { return note("exitDwg"); }
    int saveDwg() override { return note("saveDwg"); }
    int initDialog(void*) override { return note("initDialog"); }
    int endDialog(void*) override { return note("endDialog"); }
    int invokeSubr() override { return note("invokeSubr"); }
    int dependencyMsg() override { return note("dependencyMsg"); }
    int noDependencyMsg() override { return note("noDependencyMsg"); }
    int oleUnloadAppMsg() override { return note("oleUnloadAppMsg"); }
    int preQuitMsg() override { return note("preQuitMsg"); }
    int registerClasses() override { return note("registerClasses"); }
    int unRegisterClasses() override { return note("unRegisterClasses"); }
    // Unlike most overrides, this one goes on to the base class after noting the call, because the
    // registry test needs the service name to be given up on unload.
    int unRegisterServices() override
    {
        note("unRegisterServices");
        return TvkAppDbx::unRegisterServices();
    }
    int exitApp() override
    {
        note("exitApp");
        return TvkAppDbx::exitApp();
    }

private:
    int note(const char* what)
    {
        calls.emplace_back(what);
        return 0;
    }
    int m_marker = 0;
};

TEST(TvkAppDbx, EntryPointCallsTheOperationOfEachMessage)
{
    CTranslationModule* module = nullptr;
    RecordingApp app("testapp22", module);
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(module, CTranslationManager::GetInstance()->FindModule("testapp22"));
    EXPECT_EQ(app.translationModule(), module);

    struct Case {
        AcRx::AppMsgCode msg;
        std::vector<std::string> calls;
    };
    // The lists are compared in order. Loading registers the classes before the module paths are
    // set up; unloading withdraws the services first and the classes last. kCfgMsg runs no
    // recorded operation and still returns success.
    const Case cases[] = {
        {AcRx::kInitAppMsg, {"registerClasses", "InitModulePaths"}},
        {AcRx::kLoadDwgMsg, {"initDwg"}},
        {AcRx::kSaveMsg, {"saveDwg"}},
        {AcRx::kUnloadDwgMsg, {"exitDwg"}},
        {AcRx::kInvkSubrMsg, {"invokeSubr"}},
        {AcRx::kInitDialogMsg, {"initDialog"}},
        {AcRx::kEndDialogMsg, {"endDialog"}},
        {AcRx::kDependencyMsg, {"dependencyMsg"}},
        {AcRx::kNoDependencyMsg, {"noDependencyMsg"}},
        {AcRx::kOleUnloadAppMsg, {"oleUnloadAppMsg"}},
        {AcRx::kPreQuitMsg, {"preQuitMsg"}},
        {AcRx::kCfgMsg, {}},
        {AcRx::kUnloadAppMsg, {"unRegisterServices", "exitApp", "unRegisterClasses"}},
    };
    for (const Case& c : cases) {
        // The record grows with every call, so it is emptied before the next message.
        app.calls.clear();
        EXPECT_EQ(app.entryPoint(c.msg, nullptr), AcRx::kRetOK) << c.msg;
        EXPECT_EQ(app.calls, c.calls) << c.msg;
    }
    // Any result but 0 from the operation has to come back to the host as kRetError; 5 is just an
    // example.
    app.initDwgResult = 5;
    EXPECT_EQ(app.entryPoint(AcRx::kLoadDwgMsg, nullptr), AcRx::kRetError);
}

TEST(TvkAppDbx, WithoutANameTheApplicationDoesNotStart)
{
    // A pointer that is not null and is not dereferenced, so that the null found afterwards must
    // have been written by the constructor.
    CTranslationModule* module = reinterpret_cast<CTranslationModule*>(1);
    RecordingApp app(CString(), module);
    EXPECT_EQ(module, nullptr);
    EXPECT_EQ(app.entryPoint(AcRx::kInitAppMsg, nullptr), AcRx::kRetError);
    // The message is refused before any operation runs, not after a failed one.
    EXPECT_TRUE(app.calls.empty());
    EXPECT_FALSE(app.isDemandLoadable());
}

TEST(TvkAppDbx, TheServiceIsFoundByTheApplicationNameWhileRegistered)
{
    CTranslationModule* module = nullptr;
    {
        RecordingApp app("servicetest", module);
        EXPECT_EQ(app.registerServices(), 0);
        EXPECT_EQ(acrxSysRegistry()->at(u"servicetest"), &app);
        // Has the same name as the first application, so it can register only after the unload
        // message has released the name.
        RecordingApp second("servicetest", module);
        EXPECT_NE(second.registerServices(), 0); // the name is held
        EXPECT_EQ(app.entryPoint(AcRx::kUnloadAppMsg, nullptr), AcRx::kRetOK);
        EXPECT_EQ(acrxSysRegistry()->at(u"servicetest"), nullptr);
        // Left registered on purpose: the end of the block has to remove the entry, which would
        // otherwise point to a destroyed object.
        EXPECT_EQ(second.registerServices(), 0);
    } // destroying a registered application takes it out
    EXPECT_EQ(acrxSysRegistry()->at(u"servicetest"), nullptr);
}

TEST(TvkAppDbx, DataFoldersLieInTheSupportFolder)
{
    // The mixed separators must come out as forward slashes, with one slash at the end of every
    // folder. Kinds without a folder, such as 5, 0 and -1, give an empty text.
    TvkAppDbx::SetSupportFolder("/opt/hvacdesk\\data");
    struct Case {
        int kind;
        const char* folder;
    };
    const Case cases[] = {{4, "/opt/hvacdesk/data/"},         {6, "/opt/hvacdesk/data/Standard/"},
                          {7, "/opt/hvacdesk/data/User/"},    {8, "/opt/hvacdesk/data/Blocks/"},
                          {9, "/opt/hvacdesk/data/Install/"}, {5, ""},
                          {0, ""},                            {-1, ""}};
    for (const Case& c : cases) EXPECT_EQ(TvkAppDbx::Get(c.kind), CString(c.folder)) << c.kind;
    // An empty support folder brings back a default, of which the test requires an absolute path
    // ending in /data/.
    TvkAppDbx::SetSupportFolder(CString());
    EXPECT_TRUE(TvkAppDbx::Get(4).ToQString().endsWith(QStringLiteral("/data/")));
    EXPECT_TRUE(TvkAppDbx::Get(4).ToQString().startsWith(u'/'));
}

TEST(HmVersion, OneVariantAtATime)
{
    EXPECT_TRUE(HmVersionIs(0));
    HmVersion::SetCurrent(6);
    // The variant is compared for equality: with 6 set, neither lower nor higher numbers count as
    // present.
    for (int n : {0, 2, 5, 7, 8}) EXPECT_FALSE(HmVersionIs(n)) << n;
    EXPECT_TRUE(HmVersionIs(6));
    EXPECT_EQ(CHmWrapper::getHmVersion(), 6);
    // The test expects 0 at its start, so a repeated run in the same process depends on this
    // reset.
    HmVersion::SetCurrent(0);
}

} // namespace

#include "platform/model3d/model3dLayers.h"

namespace {

TEST(model3dLayers, LayerTextsByKeyTranslated)
{
    EXPECT_EQ(model3dLayers::GetDisplayString("KOMPONENTE_HEIZKOERPER"), CString(u"Heizkörper"));
    // The key with the suffix _LKRZ gives the code used in layer names, the key without it the
    // readable text. An unknown key gives an empty text.
    EXPECT_EQ(model3dLayers::GetDisplayString("KOMPONENTE_HEIZKOERPER_LKRZ"), CString("HEIZKP"));
    EXPECT_EQ(model3dLayers::GetDisplayString("GEWERK_GAS_LKRZ"), CString("G"));
    EXPECT_EQ(model3dLayers::GetDisplayString("UNBEKANNT"), CString());
    CTranslationModule* module = CTranslationManager::GetInstance()->AddModule("model3d");
    // The translation is filed under a prefix plus the German text, not under the key
    // MEDIUM_VORLAUF that is passed to GetDisplayString.
    module->AddTranslation("ENG", "@LayerMedienBez@Vorlauf", "Flow");
    CTranslationManager::GetInstance()->SetLanguage("ENG");
    EXPECT_EQ(model3dLayers::GetDisplayString("MEDIUM_VORLAUF"), CString("Flow"));
    // No English text was added for this one, so the German text remains.
    EXPECT_EQ(model3dLayers::GetDisplayString("MEDIUM_RUECKLAUF"), CString(u"Rücklauf"));
    CTranslationManager::GetInstance()->SetLanguage(CString());
}

} // namespace
