// The start-up order of the modules against a program folder built by the
// tests: the CAD host, the CAD-side modules in their fixed order, then the
// plug-ins (one loads, one has a missing dependency, one lacks the export,
// the others are absent) and their initialisation; and the library search.
#include "app/CadHost.h"
#include "app/ModuleLoader.h"
#include "platform/mfc/ModuleHandles.h"
#include "platform/projectcore/CDruckThema.h"
#include "platform/projectcore/CKivModuleItem.h"
#include "platform/projectcore/CKivExtensionModule.h"
#include "platform/projectcore/CProjekt.h"

#include "PrintCString.h"
#include "FakeCadHost.h"
#include "RecordingUi.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Runs the module loader on a prepared program folder or on temporary ones and compares what it
// did with fixed expectations: the order of loads, the message boxes, the splash texts and the
// modules registered in the project. The recording loader and the fake CAD host append to one
// shared event list, so the order between library loads and host requests is checked as well. A
// full start goes through StartCadHost, LoadCalcModules and InitModules, in that order. Plug-ins
// register in the current CProjekt, so the tests that count modules create one first.
const CString kRoot(HVACAPP_FAKEROOT);

// Runs the real loading code and only notes the disk path of each library on the way.
class RecordingLoader : public ModuleLoader {
public:
    RecordingLoader(const CString& root, ShellUi& ui, Events& events) : ModuleLoader(root, ui, nullptr), m_events(events)
    {
    }

protected:
    QLibrary* LoadLibraryFile(const CString& diskPath, LoadError& error) override
    {
        // Noted before the load is tried, so files that are absent or fail to load appear in the
        // list too.
        m_events.push_back("library " + diskPath);
        return ModuleLoader::LoadLibraryFile(diskPath, error);
    }

private:
    // The caller's list, also written by the fake host; it must outlive the loader.
    Events& m_events;
};

bool contains(const CString& text, const char* part) { return text.Find(CString(part)) >= 0; }

TEST(ModuleLoader, StartsHostThenCadModulesThenPlugInsInTheirFixedOrder)
{
    CProjekt prj;
    // Constructing a project makes it the current one, and the module count further down relies on
    // that.
    ASSERT_EQ(kivPrj(), &prj);
    RecordingUi ui;
    Events events;
    FakeCadHost host(events);
    RecordingLoader loader(kRoot, ui, events);
    int modulesInitialised = 0;
    // Counts the notifications of kind 2; after InitModules exactly one is expected, for the
    // single plug-in that loaded.
    prj.addDelegate(2, [&](CProElement*, void*) { ++modulesInitialised; });

    ASSERT_TRUE(loader.StartCadHost(host));
    EXPECT_TRUE(loader.IsCadHostStarted());
    const CString cad = kRoot + "CAD/";
    // "library" entries are loads by the loader itself, "host" entries are modules it asks the CAD
    // host to load. Both kinds are interleaved, so moving a module from one way to the other
    // breaks this list just as a changed order does.
    const Events expectedCad = {
        "library " + kRoot + "hostbridge/libhostbridge.so",
        "attach libhostbridge.so",
        "init+solids " + kRoot + "hostbridge/", // no engine folder: the host folder
        "host " + cad + "Enabler/libcadkit.so",
        "host " + cad + "Enabler/libmodel3d.so",
        "host " + cad + "Basis/libframeui.so",
        "library " + kRoot + "Tools/libbasekitext.so",
        "host " + cad + "Basis/libnetkit.so",
        "host " + cad + "Basis/libpipetables.so",
        "library " + cad + "Fenwor/libdesignui.so",
        "host " + cad + "Fenwor/libschemeui.so",
        "host " + cad + "Rererudu Heating/libheatnetui.so",
        "host " + cad + "Rererudu Trinkwasser/libwaternetui.so",
        "host " + cad + "Rererudu Abwasser/libdrainnetui.so",
        "host " + cad + "Rererudu Gas/libgasnetui.so",
        "host " + cad + "Badplanung/libbathroomui.so",
        "host " + cad + "Rererudu Arx/libRererudu.so",
    };
    EXPECT_EQ(events, expectedCad);
    EXPECT_TRUE(ui.messages.empty()); // absent CAD-side modules show nothing

    // Drops the CAD entries so that the next comparison holds the plug-ins alone.
    events.clear();
    loader.LoadCalcModules();
    Events expectedPlugins;
    // Each stem is expected once, directly in the program folder and without a "lib" prefix,
    // whether or not its file exists.
    for (const CString& stem : ModuleLoader::CalcModuleStems()) expectedPlugins.push_back("library " + kRoot + stem + ".so");
    EXPECT_EQ(events, expectedPlugins);

    // Only the plug-ins that are there but cannot load are reported: a
    // missing function by its name, a missing partner library once for the
    // two plug-ins that need it.
    const CString program = GetModuleFilePath(nullptr);
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_EQ(ui.messages[0].caption, "");
    EXPECT_EQ(ui.messages[0].icon, ShellUi::Icon::Error);
    EXPECT_EQ(ui.messages[0].text, "Error in " + program +
                                       "!\nRequired program part netheating.so is not compatible with the current "
                                       "program version.\nMissing function: hvacappFunctionNobodyDefines");
    EXPECT_EQ(ui.messages[1].text,
              "Error in " + program + "!\nRequired program part libfake_missingpartner.so cannot be found.");
    EXPECT_EQ(ui.messages[1].icon, ShellUi::Icon::Error);

    ASSERT_EQ(prj.GetModuleCount(), 1);
    // A single text although each stem was tried: plug-ins that fail or are absent leave nothing
    // on the splash. The name shown is the Windows one, not the .so file that was loaded.
    EXPECT_EQ(ui.splashTexts, std::vector<CString>{"Module werden geladen ...netgas_140x64.dll"});

    POSITION pos = prj.getFirstModule();
    CKivExtensionModule* module = prj.getNextModule(pos);
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(module->GetModulId(), 4242u);

    bool buttonAdded = false;
    // The callback stands for the caller's own step during initialisation; 0 is the result when
    // the module initialises without trouble.
    EXPECT_EQ(loader.InitModules([&] { buttonAdded = true; }), 0);
    EXPECT_TRUE(buttonAdded);
    // InitModule ran once (1); its flags ask for the building structure, whose tab it gets (4).
    EXPECT_EQ(module->m_nTabMask, 1u | CKivExtensionModule::TAB_BUILDING);
    // The project takes over the flags of the one loaded module.
    EXPECT_EQ(prj.m_nModuleFlags, CKivExtensionModule::FLAG_BUILDING | CKivExtensionModule::FLAG_RESULTS);
    EXPECT_EQ(modulesInitialised, 1);
    EXPECT_EQ(ui.splashTexts.back(), "Module werden initialisiert ...Testnetz");
}

TEST(ModuleLoader, APlugInThatIsNoLibraryGetsTheLoadErrorBox)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    QFile garbage(root.filePath("netgas.so"));
    ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
    // The file exists but is no shared library, so the load itself fails. That is reported, unlike
    // an absent plug-in, which stays silent.
    garbage.write("kein Programmteil");
    garbage.close();
    CProjekt prj;
    RecordingUi ui;
    ModuleLoader loader(CString(root.path() + u'/'), ui, nullptr);
    // The Windows name is mapped to the file on disk: netgas_140x64.dll becomes netgas.so in the
    // same folder, and the box quotes that mapped name.
    EXPECT_FALSE(loader.LoadCalcModule(CString(root.path() + "/netgas_140x64.dll")));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].caption, "Error");
    EXPECT_EQ(ui.messages[0].icon, ShellUi::Icon::Information);
    EXPECT_TRUE(contains(ui.messages[0].text, "Error Loading File:\n\n\"")) << ui.messages[0].text;
    EXPECT_TRUE(contains(ui.messages[0].text, "netgas.so\"")) << ui.messages[0].text;
}

TEST(ModuleLoader, MissingHostLibraryEndsStartUpWithItsMessage)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    CProjekt prj;
    RecordingUi ui;
    Events events;
    FakeCadHost host(events);
    ModuleLoader loader(CString(root.path() + u'/'), ui, nullptr);

    EXPECT_FALSE(loader.StartCadHost(host));
    EXPECT_FALSE(loader.IsCadHostStarted());
    EXPECT_TRUE(events.empty()); // neither started nor asked for a module
    ASSERT_EQ(ui.messages.size(), 1u);
    const CString expectedStart = "Failed to load module:\n" + CString(root.path()) + "/hostbridge/libhostbridge.so\n\nError 2\n";
    // Only the beginning is compared, so the wording after the error number is left open.
    EXPECT_EQ(ui.messages[0].text.Left(expectedStart.GetLength()), expectedStart);
    EXPECT_EQ(ui.messages[0].icon, ShellUi::Icon::Error);
}

TEST(ModuleLoader, EngineFolderIsUsedWhenPresent)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    // An empty folder is enough: its presence alone decides which path the host is initialised
    // with.
    ASSERT_TRUE(QDir(root.path()).mkpath("hostbridge/RealDwg_2k7x64"));
    ASSERT_TRUE(QFile::copy(kRoot.ToQString() + "hostbridge/libhostbridge.so", root.path() + "/hostbridge/libhostbridge.so"));
    RecordingUi ui;
    Events events;
    FakeCadHost host(events);
    ModuleLoader loader(CString(root.path() + u'/'), ui, nullptr);
    const QString cwd = QDir::currentPath();

    ASSERT_TRUE(loader.StartCadHost(host));
    ASSERT_GE(events.size(), 2u);
    // The plain loader records no "library" entries, so entry 0 is the attach and entry 1 the
    // initialisation.
    EXPECT_EQ(events[1], "init+solids " + CString(root.path()) + "/hostbridge/RealDwg_2k7x64/");
    EXPECT_EQ(QDir::currentPath(), cwd); // the working directory stays
}

TEST(ModuleLoader, CadFolderChoice)
{
    QTemporaryDir base;
    ASSERT_TRUE(base.isValid());
    // The folders are created from the lowest priority to the highest, so each new one has to win
    // over those already there.
    QDir dir(base.path());
    ASSERT_TRUE(dir.mkpath("bin"));
    const CString root(base.path() + "/bin/");
    RecordingUi ui;
    ModuleLoader loader(root, ui, nullptr);

    // Neither folder: "..\\ProgCS\\", whether it exists or not.
    EXPECT_EQ(loader.CadFolder(), CString(base.path()) + "/ProgCS/");
    ASSERT_TRUE(dir.mkpath("bin/CAD"));
    EXPECT_EQ(loader.CadFolder(), root + "CAD/");
    // Now bin/CAD and the CAD folder beside bin both exist, and the one beside bin wins.
    ASSERT_TRUE(dir.mkpath("CAD"));
    EXPECT_EQ(loader.CadFolder(), CString(base.path()) + "/CAD/");
}

TEST(ModuleLoader, LibrarySearchCandidates)
{
    QTemporaryDir base;
    ASSERT_TRUE(base.isValid());
    QDir dir(base.path());
    // Seen from a/b/bin/, two levels up is a/, where "Common Files/Dll" lies.
    ASSERT_TRUE(dir.mkpath("a/b/bin") && dir.mkpath("a/Common Files/Dll"));
    // A real library is copied, because the test also loads what the search finds.
    ASSERT_TRUE(QFile::copy(kRoot.ToQString() + "Tools/libbasekitext.so", base.path() + "/a/Common Files/Dll/libbasekitext.so"));
    const CString root(base.path() + "/a/b/bin/");
    RecordingUi ui;
    ModuleLoader loader(root, ui, nullptr);

    // Two levels up in "Common Files\\Dll" is found and loads.
    EXPECT_EQ(loader.FindModuleFile(root, "basekitext_140x64.dll"),
              CString(base.path()) + "/a/Common Files/Dll/libbasekitext.so");
    EXPECT_NE(loader.LoadModuleLibrary("basekitext_140x64.dll", "", false), nullptr);
    EXPECT_TRUE(ui.messages.empty());

    // Nowhere: the "Tools" candidate, which fails to load there.
    EXPECT_EQ(loader.FindModuleFile(root, "basekit_140x64.dll"), root + "Tools/libbasekit.so");
    EXPECT_EQ(loader.LoadModuleLibrary("basekit_140x64.dll", "", false), nullptr);
    ASSERT_EQ(ui.messages.size(), 1u);
    // The message names the module as it was asked for, not the path that was tried.
    EXPECT_EQ(ui.messages[0].text, "\nError loading module: basekit_140x64.dll\n2");
    // The last argument suppresses the box; the result is still null.
    EXPECT_EQ(loader.LoadModuleLibrary("basekit_140x64.dll", "", true), nullptr);
    EXPECT_EQ(ui.messages.size(), 1u); // quiet
}

TEST(ModuleLoader, NeverLoadsFromTheWorkingDirectory)
{
    QTemporaryDir cwd;
    ASSERT_TRUE(cwd.isValid());
    // A loadable plug-in is put in the working directory, so a refusal cannot be explained by a
    // missing or broken file.
    ASSERT_TRUE(QFile::copy(kRoot.ToQString() + "netgas.so", cwd.path() + "/netgas.so"));
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(cwd.path()));
    CProjekt prj;
    RecordingUi ui;
    // With an empty program folder the mapped name would be the relative "netgas.so", which would
    // resolve against the working directory.
    ModuleLoader loader("", ui, nullptr); // no program folder known
    const BOOL loaded = loader.LoadCalcModule("netgas_140x64.dll");
    // Goes back before the temporary folder is removed, as later tests in this process would
    // otherwise run in a deleted directory.
    QDir::setCurrent(previous);
    EXPECT_FALSE(loaded);
    EXPECT_EQ(prj.GetModuleCount(), 0);
}

} // namespace

// The four pipe-network plug-ins of the build, beside the program, load
// through the loader in their fixed order and initialise as modules.
TEST(ModuleLoader, PipeNetworkPlugInsLoadBesideTheProgram)
{
    CProjekt prj;
    RecordingUi ui;
    ModuleLoader loader(CString(HVACAPP_PLUGIN_ROOT), ui, nullptr);
    loader.LoadCalcModules();
    ASSERT_EQ(prj.GetModuleCount(), 4);
    std::vector<UINT> ids;
    POSITION pos = prj.getFirstModule();
    while (pos) ids.push_back(prj.getNextModule(pos)->GetModulId());
    // The ids come in load order, matching the order of the splash texts below.
    EXPECT_EQ(ids, (std::vector<UINT>{800, 816, 832, 848}));
    EXPECT_TRUE(ui.messages.empty());
    const std::vector<CString> loaded(ui.splashTexts.begin(), ui.splashTexts.end());
    EXPECT_EQ(loaded, (std::vector<CString>{"Module werden geladen ...netheating_140x64.dll",
                                            "Module werden geladen ...netdrinkwater_140x64.dll",
                                            "Module werden geladen ...netwastewater_140x64.dll",
                                            "Module werden geladen ...netgas_140x64.dll"}));

    // An empty callback is accepted.
    loader.InitModules({});
    // 8196 is 8192 + 4, so two flag bits are set in the project after all four modules have
    // initialised.
    EXPECT_EQ(prj.m_nModuleFlags, 8196);
    for (UINT id : ids) {
        const CKivModuleItem* item = prj.FindKivModule(id);
        ASSERT_NE(item, nullptr) << id;
        // The project's item for an id and its module lookup must lead to the same object.
        EXPECT_EQ(item->m_pModule, prj.FindModule(id));
    }
    EXPECT_EQ(prj.FindKivModule(848)->m_strText, CString("Gas\nRohrnetzberechnung"));

    // No CAD host published the net objects: the modules still answer
    // their titles, but register no print themes.
    const int themes = CDruckenDlg::GetThemaCount();
    EXPECT_EQ(prj.FindModule(816)->DefinePrintThemes(), CString("Rererudu Trinkwasser"));
    EXPECT_EQ(prj.FindModule(816)->GetModuleTitle(), CString("Rererudu Trinkwasser"));
    // Compared with the count taken before and not with zero, since the theme list is static and
    // may already hold entries.
    EXPECT_EQ(CDruckenDlg::GetThemaCount(), themes);
}
