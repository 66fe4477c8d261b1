// The four plug-in libraries as the program loads them: by file, through
// their one export, handing the module object to the project core.

#include "NetTestProject.h"
#include "PluginLoading.h"

#include "netmodules/CZeqNetHeatingImpl.h"

#include "platform/netobjects/NetObjects.h"
#include "platform/arx/AcDbHostApplicationServices.h"
#include "platform/hostbridge/HostbridgeInterface.h"
#include "platform/namedptr/NamedPointers.h"
#include "platform/projectcore/CAllgProdaten.h"
#include "platform/projectcore/CDruckThema.h"
#include "platform/projectcore/CKivExtensionModule.h"
#include "platform/projectcore/CKivModuleItem.h"
#include "platform/projectcore/CProElement.h"
#include "scheme/model/SgSymbol.h"
#include "scheme/model/module/CJozUiModule.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QString>

#include <dlfcn.h>

#include <map>

namespace {

// Carries one row of kPlugins, so a TEST_P below runs once for each plug-in. The module objects,
// print themes and net objects outlive a single test, which is why several tests reset or rebuild
// them.
class EachPlugin : public ::testing::TestWithParam<PluginRow> {};

} // namespace

TEST_P(EachPlugin, ExportsOnlyTheModuleFunction)
{
    const PluginRow& row = GetParam();
    QProcess nm;
    // Lists the dynamic symbols the library defines. The nm tool must be found on the machine that
    // runs the test; otherwise the wait fails and the test stops here.
    nm.start("nm", {"-D", "--defined-only", PluginPath(row.file).ToQString()});
    ASSERT_TRUE(nm.waitForFinished(20000));
    const QStringList lines = QString::fromUtf8(nm.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    QStringList functions;
    for (const QString& line : lines)
        if (line.section(' ', 1, 1) == "T") functions << line.section(' ', 2);
    EXPECT_EQ(functions, QStringList{"hvacdeskFunc10"}) << lines.join('\n').toStdString();
}

TEST_P(EachPlugin, ExportAnswersOneModuleRegisteredWithTheSchemeModule)
{
    const PluginRow& row = GetParam();
    CProjekt prj;
    CKivExtensionModule* module = LoadModule(row);
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(LoadModule(row), module) << "a second call hands out the same module";
    EXPECT_EQ(module->GetModulId(), row.moduleId);
    EXPECT_EQ(module->m_ModuleItem.m_pModule, module);
    // The first add succeeds, so loading the library has not yet put the module into this project.
    // The second must be refused, or the project would hold the module twice.
    EXPECT_TRUE(CProjekt::addModule(&prj, module));
    EXPECT_FALSE(CProjekt::addModule(&prj, module));
    ASSERT_NE(CJozUiModule::GetImplPtr(), nullptr);
    EXPECT_NE(CJozUiModule::GetImplPtr()->GetZeqModule(row.netType), nullptr);
}

TEST_P(EachPlugin, InitModuleDefinesItemFlagsAndExtensions)
{
    const PluginRow& row = GetParam();
    // InitModule takes no project and yet its item is found in this one, so the project has to
    // exist before the call.
    CProjekt prj;
    CKivExtensionModule* module = LoadModule(row);
    ASSERT_NE(module, nullptr);
    module->InitModule();
    EXPECT_EQ(module->m_nModuleFlags, 8196);
    const CKivModuleItem* item = prj.FindKivModule(row.moduleId);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->m_strText, CString(row.itemText));
    EXPECT_EQ(item->m_pRootElement, prj.getGebaeudeRootItem());
    // Building, storey and the net's riser get the module's extension.
    CProElement* building = prj.CreateProElement(PRO_GEBAEUDE);
    CProElement* storey = prj.CreateProElement(PRO_GESCHOSS);
    CProElement* heatingRiser = prj.CreateProElement(PRO_STRANG);
    EXPECT_NE(building->FindElex(row.moduleId), nullptr);
    EXPECT_NE(storey->FindElex(row.moduleId), nullptr);
    // PRO_STRANG is the riser of the heating net, so the other three modules must leave it without
    // an extension.
    EXPECT_EQ(heatingRiser->FindElex(row.moduleId) != nullptr, row.netType == SG::eNetHeating);
    // The elements were not added to a parent, so the test deletes them itself, while the project
    // that created them still exists.
    delete building;
    delete storey;
    delete heatingRiser;
}

TEST_P(EachPlugin, InitModuleMakesTheModulesOwnDrawingCurrent)
{
    const PluginRow& row = GetParam();
    ASSERT_TRUE(HostbridgeInterface::initHostbridge(TRUE, CString(NETMODULES_PLUGIN_DIR)));
    CProjekt prj;
    CKivExtensionModule* module = LoadModule(row);
    ASSERT_NE(module, nullptr);
    // The library is already loaded here: loading alone must not create the drawing, InitModule
    // does.
    EXPECT_EQ(HostbridgeInterface::getDb(row.key), nullptr);
    module->InitModule();
    AcDbDatabase* db = HostbridgeInterface::getDb(row.key);
    ASSERT_NE(db, nullptr);
    EXPECT_EQ(acdbHostApplicationServices()->workingDatabase(), db);
    // The host bridge serves the whole process, so it is shut down again for the tests that
    // follow.
    HostbridgeInterface::uninitHostbridge();
}

TEST_P(EachPlugin, InterfaceAnswersWithoutAScheme)
{
    const PluginRow& row = GetParam();
    CProjekt prj;
    CKivExtensionModule* module = LoadModule(row);
    ASSERT_NE(module, nullptr);
    // The module object is handed out again on later loads and may still hold a scheme from
    // another test; the answers below are those for an empty one.
    module->ResetData();
    // Filled beforehand to show that a refused GetData leaves the caller's text as it was, for
    // both ids asked.
    CString text = "unverändert";
    EXPECT_FALSE(module->GetData(2365, text)) << "empty scheme";
    EXPECT_FALSE(module->GetData(2364, text));
    EXPECT_EQ(text, CString("unverändert"));
    EXPECT_FALSE(module->ExportMaterials(true));
    EXPECT_FALSE(module->ExportMaterials(false));
    EXPECT_TRUE(module->QueryTrueDefault());
    EXPECT_FALSE(module->QueryFalseDefault());
    EXPECT_FALSE(module->QueryFalseDefault2());
    EXPECT_TRUE(module->GetTextDefault().IsEmpty());
    // -1 is the answer even to names that sound like real actions and to an empty one.
    for (const char* action : {"", "Calculate", "CreateDefHk"}) EXPECT_EQ(module->OnAction(action, "x"), -1);
}

TEST_P(EachPlugin, PrintThemesAreRegisteredUnderTheModuleTitle)
{
    const PluginRow& row = GetParam();
    CKivExtensionModule* module = LoadModule(row);
    ASSERT_NE(module, nullptr);
    const CString title = module->DefinePrintThemes();
    EXPECT_EQ(title, CString(NetModules::FindNetByType(row.netType)->moduleTitle));
    EXPECT_EQ(module->GetModuleTitle(), title);
    // Defining them again replaces the module's tree.
    module->DefinePrintThemes();
    const CDruckThema* root = nullptr;
    int roots = 0;
    // Runs through the whole list instead of stopping at the first hit, since a second definition
    // that added a tree rather than replacing it would show as two roots.
    for (int i = 0; i < CDruckenDlg::GetThemaCount(); ++i)
        if (CDruckenDlg::GetThema(i)->m_nModulId == row.moduleId) {
            root = CDruckenDlg::GetThema(i);
            ++roots;
        }
    ASSERT_EQ(roots, 1);
    EXPECT_EQ(root->m_strTitle, title);
    EXPECT_EQ(root->m_bFlag, 1);
    EXPECT_EQ(root->m_nKind, 13);
    ASSERT_GE(root->m_childs.GetSize(), 1);
    const CDruckThema* calc = root->m_childs[0];
    EXPECT_EQ(calc->m_strTitle, CString("Calc"));
    // Without a scheme the theme prints nothing and answers false, whichever of the two first
    // arguments it gets.
    EXPECT_FALSE(calc->Print(0, 0));
    EXPECT_FALSE(calc->Print(1, 0));
}

namespace {

// Gives the net object that the plug-in of this net fills, so a test can read what arrived there.
// It is a reference to a shared object, whose values last beyond the test. Types not named in the
// switch get the waste-water object.
CJozRnModuleExports& NetObjectOf(int netType)
{
    switch (netType) {
    case SG::eNetHeating: return HeatingNetObject();
    case SG::eNetDrinkingWater: return DrinkingWaterNetObject();
    case SG::eNetGas: return GasNetObject();
    default: return WasteWaterNetObject();
    }
}

} // namespace

namespace {

// The theme takes a plain function pointer, which cannot capture anything, so the callback reports
// the context it received through this variable.
void* g_printedInto = nullptr;
void PrintStrangPage(void* context) { g_printedInto = context; }

} // namespace

// A net object's printable themes come under the module's root, each page
// theme with its id, the module's id and the net object's print callback,
// which a print reaches with its print context.
TEST_P(EachPlugin, TheNetObjectsThemesPrintThroughTheirCallbacks)
{
    const PluginRow& row = GetParam();
    CKivExtensionModule* module = LoadModule(row);
    ASSERT_NE(module, nullptr);
    CJozRnModuleExports& net = NetObjectOf(row.netType);
    CArray<JozRnModule::tMainTheme> themes;
    JozRnModule::tMainTheme main;
    main.Title = "Rohrnetz";
    JozRnModule::tMainTheme::tSubTheme sub;
    sub.Title = "Teilstrecken";
    sub.Id = 7;
    sub.Callback = &PrintStrangPage;
    main.SubThemes.Add(sub);
    themes.Add(main);
    // Must come before DefinePrintThemes, which reads the net object's themes while it builds the
    // tree.
    net.SetPrintThemes(themes);
    module->DefinePrintThemes();
    // Emptied straight after the tree is built. The page still has to print further down, so the
    // tree may not depend on the list kept in the net object.
    net.SetPrintThemes({});

    const CDruckThema* root = nullptr;
    for (int i = 0; i < CDruckenDlg::GetThemaCount(); ++i)
        if (CDruckenDlg::GetThema(i)->m_nModulId == row.moduleId) root = CDruckenDlg::GetThema(i);
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->m_childs.GetSize(), 2); // "Calc" and the net object's theme
    const CDruckThema* theme = root->m_childs[1];
    EXPECT_EQ(theme->m_strTitle, CString("Rohrnetz"));
    EXPECT_FALSE(theme->PrintPage(nullptr)) << "a main theme prints nothing itself";
    ASSERT_EQ(theme->m_childs.GetSize(), 1);
    const CDruckThema* page = theme->m_childs[0];
    EXPECT_EQ(page->m_strTitle, CString("Teilstrecken"));
    EXPECT_EQ(page->m_nId, 7);
    EXPECT_EQ(page->m_nModulId, row.moduleId);
    // The callback merely stores the pointer, so the address of any variable can stand for a print
    // context.
    int context = 0;
    g_printedInto = nullptr;
    EXPECT_TRUE(page->PrintPage(&context));
    EXPECT_EQ(g_printedInto, &context);
    // The theme list is shared by the tests of this process; without this rebuild the added theme
    // would stay under the module's root.
    module->DefinePrintThemes(); // the module's tree without the net object's themes again
}

// The module's scheme data belongs to one project: a project read without
// the module's node, or a new project, shows the net's defaults and not
// what the previous project left.
TEST_P(EachPlugin, AnotherProjectDoesNotKeepThePreviousProjectsSchemeSettings)
{
    const PluginRow& row = GetParam();
    CString written;
    const QByteArray data = WriteNetProject(row.netType, true, written);
    // Makes sure that the written scheme really names KAT7; if it did not, its absence later on
    // would prove nothing.
    ASSERT_NE(written.Find(CString("KAT7")), -1);
    CProjekt prj;
    CKivExtensionModule* module = LoadModule(row);
    ASSERT_NE(module, nullptr);
    module->InitModule();
    ASSERT_TRUE(CProjekt::addModule(&prj, module));
    QByteArray withoutModule;
    {
        // The module defined its extensions for prj, so this second project writes its building,
        // section and storey without the module's node. The block ends its life before prj is used
        // again.
        CProjekt bare; // no element of it carries the module's extension
        CProElement* building = bare.getGebaeudeRootItem()->AddChild(bare.CreateProElement(PRO_GEBAEUDE));
        building->AddChild(bare.CreateProElement(PRO_BAUABSCHNITT))->AddChild(bare.CreateProElement(PRO_GESCHOSS));
        ASSERT_TRUE(bare.WriteToData(withoutModule));
    }
    // The scheme's settings as the module hands them to the net object.
    const auto keptSettings = [&] {
        module->OnProjectUpdate();
        return NetObjectOf(row.netType).CatalogId() == CString("KAT7");
    };
    ASSERT_TRUE(prj.ReadFromData(data, 0));
    ASSERT_TRUE(keptSettings());
    ASSERT_TRUE(prj.ReadFromData(withoutModule, 0)) << prj.GetLastFileError().ToUtf8();
    EXPECT_FALSE(keptSettings()) << "a project without the module's node";

    // Loads the settings once more, since the project read before has replaced them and the reset
    // needs something to discard.
    ASSERT_TRUE(prj.ReadFromData(data, 0));
    ASSERT_TRUE(keptSettings());
    prj.ResetData();
    EXPECT_FALSE(keptSettings()) << "a new project";
}

TEST_P(EachPlugin, ProjectRoundTripThroughTheLoadedModule)
{
    const PluginRow& row = GetParam();
    CString written;
    // Yields two things to compare with: the bytes of the project file and, in written, the text
    // of the scheme inside it, which GetData(2365) must give back.
    const QByteArray data = WriteNetProject(row.netType, true, written);
    ASSERT_FALSE(written.IsEmpty());

    CProjekt prj;
    CKivExtensionModule* module = LoadModule(row);
    ASSERT_NE(module, nullptr);
    module->InitModule();
    ASSERT_TRUE(prj.ReadFromData(data, 0)) << prj.GetLastFileError().ToUtf8();
    module->OnProjectUpdate();
    CString read;
    ASSERT_TRUE(module->GetData(2365, read));
    EXPECT_EQ(read, written);
    // A second update upgrades nothing again.
    module->OnProjectUpdate();
    CString again;
    ASSERT_TRUE(module->GetData(2365, again));
    EXPECT_EQ(again, written);
    QByteArray rewritten;
    ASSERT_TRUE(prj.WriteToData(rewritten));
    // Compares the bytes: after reading and two updates the project must write the same file, so
    // nothing may be added, dropped or reordered on the way.
    EXPECT_EQ(rewritten, data);

    // The scheme's settings reached the net object.
    const CJozRnModuleExports& net = NetObjectOf(row.netType);
    EXPECT_EQ(net.MaterialList(), CString("Benutzerdefiniert#Gas#Benutzerdefiniert#Stahl"));
    // Index 1 and index 0 hold different values, 3 and 4, so a mix-up of the two would show.
    EXPECT_EQ(net.MaterialIndex(1), 3);
    EXPECT_EQ(net.MaterialIndex(0), 4);
    EXPECT_EQ(net.CatalogId(), CString("KAT7"));
    EXPECT_EQ(net.CatalogManufacturer(), CString("Hersteller"));
    EXPECT_EQ(net.ModuleConfig(), CString("cfg:1"));

    // The same call answers false while the scheme is empty. With true a scheme is enough for it,
    // whereas with false it needs calculated results.
    EXPECT_TRUE(module->ExportMaterials(true));
    EXPECT_FALSE(module->ExportMaterials(false)) << "nothing was calculated";
}

// An old drinking-water project (scheme version 0) is upgraded once: its
// house connection is added and its lengths scaled on the first update, and
// a second update changes nothing.
TEST(DrinkingWaterPlugin, OldSchemeIsUpgradedOnceAcrossTwoUpdates)
{
    // Relies on the order of kPlugins, where the second row has to be drinking water.
    const PluginRow& row = kPlugins[1];
    CString written;
    QByteArray data = WriteNetProject(row.netType, false, written);
    const QByteArray current = "+netdrinkwater\n            .Version:3\n";
    // The replacement below changes nothing when the text is not found, and the test would then
    // run on a version 3 scheme. The line break and the indentation belong to the match.
    ASSERT_TRUE(data.contains(current));
    data.replace(current, "+netdrinkwater\n            .Version:0\n");

    CProjekt prj;
    CKivExtensionModule* module = LoadModule(row);
    ASSERT_NE(module, nullptr);
    module->InitModule();
    ASSERT_TRUE(prj.ReadFromData(data, 0)) << prj.GetLastFileError().ToUtf8();
    CString before;
    ASSERT_TRUE(module->GetData(2365, before));
    // Find answers a negative number when the text is missing. Reading alone must not upgrade the
    // scheme; that is left to the first update.
    EXPECT_LT(before.Find(CString("HouseConnection")), 0);
    module->OnProjectUpdate();
    CString once;
    ASSERT_TRUE(module->GetData(2365, once));
    const int first = once.Find(CString("HouseConnection"));
    ASSERT_GE(first, 0) << once.ToUtf8();
    // Searches on from one character behind the first hit: finding nothing there means that the
    // connection was added exactly once.
    EXPECT_LT(once.Find(CString("HouseConnection"), first + 1), 0);
    module->OnProjectUpdate();
    CString twice;
    ASSERT_TRUE(module->GetData(2365, twice));
    EXPECT_EQ(twice, once);
}

// A radiator placed in the heating scheme counts as placed in the project
// after the update, once the scheme module (with its drawing) is loaded.
TEST(HeatingPlugin, ProjectUpdateMarksTheSchemesRadiatorsPlaced)
{
    // Relies on the order of kPlugins, where the first row has to be heating.
    const PluginRow& row = kPlugins[0];
    ASSERT_TRUE(HostbridgeInterface::initHostbridge(TRUE, CString(NETMODULES_PLUGIN_DIR)));
    // The scheme module brings the drawing through which the radiators are found, so it is loaded
    // before any are collected.
    ASSERT_TRUE(HostbridgeInterface::loadCadModule(CString(NETMODULES_PLUGIN_DIR) + "/libschemeui.so"))
        << HostbridgeInterface::lastError().ToUtf8();
    QByteArray data;
    int pin = 0;
    {
        // The helper project lives in this block alone. The written bytes and the radiator's pin
        // are what goes on to the loaded module.
        NetTestProject p(row.netType);
        p.BuildStandard();
        CProElement* unit = p.Add(p.storeys[1], PRO_WOHNUNG, "W1");
        CProElement* room = p.Add(unit, PRO_RAUM, "Bad", 7);
        CProElement* radiator = p.Add(room, PRO_HEIZKOERPER, "HK 1");
        // Starts as not placed, so that the 1 expected at the end can come from the update alone.
        radiator->SetIntProp(CZeqNetHeatingImpl::PropPlaced, 0);
        pin = radiator->GetPin();
        // The position begins with storey 1, matching the element's place in storeys[1]. The pin
        // set below is the link from the symbol to the radiator element.
        SG::tSymbol& symbol = NetModules::SchemeDocument().GetSymbol(SG::tSymbolPos(1, 0, SG::eSideRight, 0));
        symbol.BlockName = "Radiator";
        symbol.Type = SG::eSymRadiator;
        symbol.Pin = pin;
        ASSERT_TRUE(symbol.Is(SG::eSymRadiator));
        ASSERT_TRUE(p.prj->WriteToData(data));
        // The radiators are found through the scheme's drawing.
        CArrayEx<SG::tSymbol*> radiators;
        CJozUiModule::GetImplPtr()->CollectRadiatorSymbols(&NetModules::SchemeDocument(), radiators, -1);
        if (radiators.IsEmpty()) {
            // GTEST_SKIP leaves the test at once, so the bridge has to be shut down before it.
            HostbridgeInterface::uninitHostbridge();
            GTEST_SKIP() << "the scheme module has no drawing of the heating net yet";
        }
    }
    CProjekt prj;
    CKivExtensionModule* module = LoadModule(row);
    ASSERT_NE(module, nullptr);
    module->InitModule();
    ASSERT_TRUE(prj.ReadFromData(data, 0));
    ASSERT_NE(prj.GetPinel(pin), nullptr);
    // Still 0 after reading: the mark is set by OnProjectUpdate and not by loading the file.
    EXPECT_EQ(prj.GetPinel(pin)->GetIntProp(CZeqNetHeatingImpl::PropPlaced), 0);
    module->OnProjectUpdate();
    EXPECT_EQ(prj.GetPinel(pin)->GetIntProp(CZeqNetHeatingImpl::PropPlaced), 1);
    HostbridgeInterface::uninitHostbridge();
}

TEST_P(EachPlugin, SchemeWithoutMaterialSettingsGivesTheNetsDefaults)
{
    const PluginRow& row = GetParam();
    CString written;
    // With false the scheme is written without material settings, so the values below have to come
    // from the net's row of constants and the module's defaults.
    const QByteArray data = WriteNetProject(row.netType, false, written);
    CProjekt prj;
    CKivExtensionModule* module = LoadModule(row);
    ASSERT_NE(module, nullptr);
    module->InitModule();
    ASSERT_TRUE(prj.ReadFromData(data, 0));
    module->OnProjectUpdate();
    const CJozRnModuleExports& net = NetObjectOf(row.netType);
    EXPECT_EQ(net.MaterialList(), CString(NetModules::FindNetByType(row.netType)->defaultMaterialList));
    EXPECT_TRUE(net.DeactivatedList().IsEmpty());
    // The defaults differ for the two arguments, 0 for index 1 and 1 for index 0, and also from
    // the 3 and 4 that a scheme with settings gives.
    EXPECT_EQ(net.MaterialIndex(1), 0);
    EXPECT_EQ(net.MaterialIndex(0), 1);
    EXPECT_EQ(net.CatalogId(), CString("USER"));
    EXPECT_EQ(net.CatalogManufacturer(), CString("Benutzerdefiniert"));
}

TEST_P(EachPlugin, GeneralDataChangeTakesTheAltitudeIntoTheGasNetOnly)
{
    const PluginRow& row = GetParam();
    CProjekt prj;
    CKivExtensionModule* module = LoadModule(row);
    ASSERT_NE(module, nullptr);
    // The gas net object is shared and may hold an altitude from an earlier test, so the starting
    // value is read rather than assumed.
    const double before = GasNetObject().GetAltitude();
    prj.getAllgProdaten()->setHoeheNN(412);
    // A change with another number must leave the altitude alone even in the gas module. With 333
    // the gas module takes over the 412, while the other three leave the value read before.
    module->OnProjectDataChanged(334);
    EXPECT_EQ(GasNetObject().GetAltitude(), before);
    module->OnProjectDataChanged(333);
    EXPECT_EQ(GasNetObject().GetAltitude(), row.netType == SG::eNetGas ? 412.0 : before);
}

// Unloading a plug-in ends its application object, which withdraws its
// export object from the scheme module.
TEST(GasPlugin, UnloadingWithdrawsTheExportObject)
{
    CJozUiModule* ui = CJozUiModule::GetImplPtr();
    ASSERT_NE(ui, nullptr);
    PublishNetObjects();
    // Opened directly so that the test holds the handle and can close it. The loader counts open
    // handles, so closing this one unloads the library only if no other is left.
    void* handle = dlopen(PluginPath("netgas.so").ToUtf8().c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(handle, nullptr) << dlerror();
    {
        // The project ends with this block, before dlclose, because it holds objects whose code
        // lies in the library and could not be destroyed after the unloading.
        CProjekt prj;
        auto entry = reinterpret_cast<ModuleExport>(dlsym(handle, "hvacdeskFunc10"));
        ASSERT_NE(entry, nullptr);
        CKivExtensionModule* module = entry();
        ASSERT_NE(module, nullptr);
        module->InitModule();
        module->DefinePrintThemes();
        EXPECT_NE(ui->GetZeqModule(SG::eNetGas), nullptr);
    }
    // Counted after the module has defined its themes and before the library goes, so the
    // difference of one is the module's own root.
    const int themes = CDruckenDlg::GetThemaCount();
    ASSERT_GE(themes, 1);
    ASSERT_EQ(dlclose(handle), 0);
    EXPECT_EQ(ui->GetZeqModule(SG::eNetGas), nullptr);
    EXPECT_EQ(CDruckenDlg::GetThemaCount(), themes - 1) << "the module took its print themes back";
}

// Names each run after the plug-in's key, for example "netgas", instead of a bare index. The keys
// must therefore be distinct and made of characters that are allowed in test names.
INSTANTIATE_TEST_SUITE_P(Plugins, EachPlugin, ::testing::ValuesIn(kPlugins),
                         [](const auto& info) { return std::string(info.param.key); });
